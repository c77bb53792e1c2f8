#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/numberformat.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/overviewmap.h"
#include "core/drawing/rollplandrawing.h"
#include "core/drawing/stationnumbers.h"
#include "core/fabric/panels.h"
#include "desktop/export/fullsizeprint.h"
#include "support/pdfread.h"
#include "support/testsupport.h"

namespace {

// 150 dpi puts the squares' edges within a pixel; 0.5 % of 4 in is 3 pixels.
constexpr int Dpi = 150;
constexpr double ScaleTolerance = 0.005;

QString q(const std::string& s) { return QString::fromStdString(s); }

struct PrintCase {
    const char* name;
    Paper paper;
    DrawingUnit unit;
    QSizeF tilePage; // pts, as pdfinfo shows it
    bool outlineOnly = false;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class FullSizePdf : public ::testing::TestWithParam<PrintCase> {};

} // namespace

// The PDF has the pages the window announces, tile pages of the paper's
// size, and an overview page whose reference squares measure 4 in and 10 cm
// on the rendered pixels, with the design's figures in the chosen unit.
TEST_P(FullSizePdf, PagesAndReferenceSquaresMeasureTrue) {
    const PrintCase& c = GetParam();
    ScratchDirectory scratch;
    const GorePattern pattern = BuildGorePattern(practical(), false);
    const QString pdf = QStringLiteral("pattern.pdf");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(writeFullSizePdf(file, pattern, practical(), c.paper, c.unit, &error, c.outlineOnly))
            << error.toStdString();
    }
    const FullSizeLayout layout = LayOutFullSize(pattern, c.paper, c.outlineOnly);
    const int pages = FullSizePageCount(pattern, c.paper, c.outlineOnly);

    ASSERT_EQ(pdfread::pageCount(pdf), pages) << "pdfinfo at " << GORECRAFT_PDFINFO;
    EXPECT_EQ(pages, layout.pageCount);
    // Qt writes the page box in whole points, so A4 comes out 0.3 pt larger
    // at most; the drawing's scale does not depend on it.
    const OverviewLayout overview = LayOutOverview(layout);
    const QList<QSizeF> sizes = pdfread::pageSizes(pdf);
    ASSERT_GE(sizes.size(), 2);
    const QSizeF first = sizes[0], tile = sizes[1];
    EXPECT_NEAR(first.width(), overview.pageWidth * 72, 0.5);
    EXPECT_NEAR(first.height(), overview.pageHeight * 72, 0.5);
    EXPECT_NEAR(tile.width(), c.tilePage.width(), 0.5);
    EXPECT_NEAR(tile.height(), c.tilePage.height(), 0.5);

    const QImage page1 = pdfread::render(pdf, 1, Dpi);
    ASSERT_FALSE(page1.isNull()) << "pdftoppm at " << GORECRAFT_PDFTOPPM;
    struct Square {
        const char* name;
        Bounds at;
        double side;
    };
    for (const Square& s :
         {Square{"4 in", overview.inchSquare, 4}, Square{"10 cm", overview.centimetreSquare, 10 / 2.54}}) {
        SCOPED_TRACE(s.name);
        const double expected = s.side * Dpi;
        for (double f : {0.3, 0.7}) {
            const double y = s.at.minY + f * s.at.height(), x = s.at.minX + f * s.at.width();
            EXPECT_NEAR(pdfread::across(page1, Dpi, s.at.minX, s.at.maxX, y, true), expected,
                        expected * ScaleTolerance);
            EXPECT_NEAR(pdfread::across(page1, Dpi, s.at.minY, s.at.maxY, x, false), expected,
                        expected * ScaleTolerance);
        }
    }

    const QString overviewText = pdfread::text(pdf, 1);
    ASSERT_FALSE(overviewText.isEmpty()) << "pdftotext at " << GORECRAFT_PDFTOTEXT;
    const QString words = overviewText + pdfread::text(pdf, 2);
    const Summary& sum = practical().summary;
    for (const QString& expected :
         {QStringLiteral("4 in"), QStringLiteral("10 cm"), q(PaperName(c.paper)),
          q(DrawingFigure(SummaryRows(practical().inputs, sum)[0], c.unit)),
          q(LengthFigure(sum.TotalGoreLength, c.unit)),
          q(LengthFigure(practical().inputs.MouthDiameter * 12, c.unit)),
          QStringLiteral("Row %1, Column %2")
              .arg(q(RowLetters(layout.tiles[0].row)))
              .arg(layout.tiles[0].column + 1),
          QStringLiteral("Page 2 of %1").arg(pages),
          c.unit == DrawingUnit::Inches ? QStringLiteral("inches along the seam")
                                        : QStringLiteral("centimetres along the seam")})
        EXPECT_TRUE(words.contains(expected)) << expected.toStdString();
    EXPECT_EQ(words.contains(QStringLiteral("outline only")), c.outlineOnly);

    // In centimetres no figure of the overview page keeps a customary unit;
    // the paper's name and the inch square, a measure, say "in".
    if (c.unit == DrawingUnit::Centimetres) {
        QString overviewWords = overviewText;
        overviewWords.remove(q(PaperName(c.paper))).remove(QStringLiteral("4 in"));
        const QRegularExpression customary(
            QStringLiteral("\\b(in|inches|ft|feet|lb|pounds|oz/yd2|ft3|cubic|square)\\b"));
        EXPECT_FALSE(overviewWords.contains(customary))
            << customary.match(overviewWords).captured(0).toStdString();
        for (const char* metric : {"m\u00b3", "m\u00b2", " kg", "g/m\u00b2", "g/m\u00b3", "4 in = 10.16 cm"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(metric))) << metric;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paper, FullSizePdf,
    ::testing::Values(
        PrintCase{"Letter", Paper::Letter, DrawingUnit::Inches, {792, 612}},
        PrintCase{"A4", Paper::A4, DrawingUnit::Centimetres, {841.89, 595.28}},
        PrintCase{"Roll42", Paper::Roll42, DrawingUnit::Inches, {42 * 72, 109 * 72}},
        PrintCase{"LetterOutlineOnly", Paper::Letter, DrawingUnit::Inches, {792, 612}, true},
        PrintCase{"Roll44OutlineOnly", Paper::Roll44, DrawingUnit::Centimetres, {44 * 72, 109 * 72}, true},
        PrintCase{"Roll60", Paper::Roll60, DrawingUnit::Inches, {60 * 72, 109 * 72}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a tile page the mouth's cut edge, a straight line across the roll, is
// as long on the pixels as the cut width of station 0 and stands where the
// layout puts it.
TEST(FullSizePdfTile, MouthEdgeMeasuresTheCutWidth) {
    ScratchDirectory scratch;
    const GorePattern pattern = BuildGorePattern(practical(), false);
    const Paper paper = Paper::Roll42;
    const QString pdf = QStringLiteral("pattern.pdf");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeFullSizePdf(file, pattern, practical(), paper, DrawingUnit::Inches, nullptr));
    }
    const StationMark& mouth = pattern.pieces[0].stations[0];
    const FullSizeLayout layout = LayOutFullSize(pattern, paper);
    int page = 0;
    for (std::size_t i = 0; i < layout.tiles.size() && !page; ++i) {
        const Bounds& a = layout.tiles[i].area;
        // A roll's rows start half an inch outside the straight side.
        if (a.minX < -0.5 && a.minY < mouth.from.y - 0.25 && a.maxY > mouth.to.y + 0.5)
            page = static_cast<int>(i) + 2;
    }
    ASSERT_NE(page, 0) << "no tile holds the whole mouth edge";
    const Tile& tile = layout.tiles[static_cast<std::size_t>(page - 2)];
    const Point2 from = PagePosition(layout, tile, mouth.from), to = PagePosition(layout, tile, mouth.to);
    ASSERT_NEAR(from.y, to.y, 1e-9) << "the edge runs across the page";

    const int row = static_cast<int>(from.y * Dpi);
    const QImage band =
        pdfread::render(pdf, page, Dpi, QRect(0, row - 10, static_cast<int>(layout.pageWidth * Dpi), 20));
    ASSERT_FALSE(band.isNull()) << "pdftoppm at " << GORECRAFT_PDFTOPPM;
    // The longest dark run of any row of the band.
    int longest = 0, start = 0;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0, run = 0; x < band.width(); ++x) {
            run = pdfread::dark(band, x, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                start = x - run + 1;
            }
        }
    // The line's ends carry half the width of the cut lines meeting them.
    const double expected = (mouth.to.y - mouth.from.y + 0.01) * Dpi;
    EXPECT_NEAR(longest, expected, expected * ScaleTolerance);
    EXPECT_NEAR(start, from.x * Dpi, 2);
}

// A page from the middle of a panel shows neither end of its station lines,
// and still names them by their distance along the seam in the print's unit.
TEST(FullSizePdfTile, MiddleOfAPanelCarriesStationNumbers) {
    for (const DrawingUnit unit : {DrawingUnit::Inches, DrawingUnit::Centimetres}) {
        const double perInch = unit == DrawingUnit::Inches ? 1 : 2.54;
        SCOPED_TRACE(perInch);
        ScratchDirectory scratch;
        const GorePattern pattern = BuildGorePattern(practical(), false);
        const QString pdf = QStringLiteral("pattern.pdf");
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(writeFullSizePdf(file, pattern, practical(), Paper::Letter, unit, nullptr));
        }
        const FullSizeLayout layout = LayOutFullSize(pattern, Paper::Letter);
        const std::vector<StationMark>& stations = pattern.pieces[0].stations;
        int page = 0;
        QStringList numbers;
        for (std::size_t i = 0; i < layout.tiles.size() && !page; ++i) {
            const Bounds& a = layout.tiles[i].area;
            QStringList crossing;
            bool inside = a.minY > stations[0].from.y + 1;
            // At 1:1 the 12 in stations leave room for every number.
            for (const StationMark& m : stations)
                if (m.from.x > a.minX + 0.5 && m.from.x < a.maxX - 0.5) {
                    crossing << QString::fromStdString(StationNumberText(m.distance * perInch));
                    inside = inside && m.to.y > a.maxY + 1;
                }
            if (inside && !crossing.isEmpty()) {
                page = static_cast<int>(i) + 2;
                numbers = crossing;
            }
        }
        ASSERT_NE(page, 0) << "no page lies inside the panel";
        const QString text = pdfread::text(pdf, page);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext at " << GORECRAFT_PDFTOTEXT;
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
        for (const QString& n : numbers)
            EXPECT_TRUE(words.contains(n)) << "station " << n.toStdString() << " on page " << page;
    }
}

// The assembly map as the PDF sets it: with roomy cells every printed tile's
// label stands in its cell; with hundreds of small cells no cell carries one
// and the edges name the rows and columns.
TEST(FullSizePdfMap, LabelsCellsOnlyWhileTheyHaveRoom) {
    const struct {
        const char* name;
        Paper paper;
        bool inCells;
    } cases[] = {{"Roll42", Paper::Roll42, true}, {"Letter", Paper::Letter, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory scratch;
        const GorePattern pattern = BuildGorePattern(practical(), false);
        const QString pdf = QStringLiteral("pattern.pdf");
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(writeFullSizePdf(file, pattern, practical(), c.paper, DrawingUnit::Inches, nullptr));
        }
        const FullSizeLayout layout = LayOutFullSize(pattern, c.paper);
        const QString text = pdfread::text(pdf, 1);
        ASSERT_FALSE(text.isEmpty()) << "pdftotext at " << GORECRAFT_PDFTOTEXT;
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QRegularExpression tileLabel(QStringLiteral("^[A-Z]+[0-9]+$"));
        const int labelled = static_cast<int>(words.filter(tileLabel).size());
        EXPECT_EQ(labelled, c.inCells ? static_cast<int>(layout.tiles.size()) : 0);
        for (const char* edge : {"A", "1"})
            EXPECT_TRUE(words.contains(QString::fromLatin1(edge))) << edge;
    }
}

TEST(FullSizePdfTile, RefusesADeviceNotOpenForWriting) {
    QBuffer closed;
    QString error;
    EXPECT_FALSE(writeFullSizePdf(closed, BuildGorePattern(practical(), false), practical(), Paper::Letter,
                                  DrawingUnit::Inches, &error));
    EXPECT_EQ(error, QStringLiteral("The file is not open for writing."));
}

// A panel's piece printed at full size names itself on its cover, on every
// tile and in the document's title, with a real multiplication sign, and the
// cover names the lines as they are drawn.
TEST(FullSizePiecePdf, NamesThePieceOnEveryPage) {
    const struct {
        const char* name;
        PanelSpan span;
        Paper paper;
        DrawingUnit unit;
    } cases[] = {{"GoreLetter", PanelSpan::Gore, Paper::Letter, DrawingUnit::Inches},
                 {"HalfRoll24Centimetres", PanelSpan::Half, Paper::Roll24, DrawingUnit::Centimetres}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory scratch;
        PanelSettings settings;
        settings.span = c.span;
        const PanelPlan plan = BuildPanels(practical(), settings);
        const GorePattern pattern = PanelPattern(plan, 7, practical().inputs.StationLength);
        const QString pdf = QStringLiteral("piece.pdf");
        {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(writeFullSizePdf(file, pattern, practical(), c.paper, c.unit, nullptr, false, {},
                                         nullptr, pieceSubject(plan, 7, c.unit)));
        }
        const QString line = q(NameOfPanelPiece(plan, 7, c.unit).line);
        ASSERT_TRUE(line.contains(QChar(0x00d7)));
        const int pages = pdfread::pageCount(pdf);
        ASSERT_GT(pages, 2) << "pdfinfo at " << GORECRAFT_PDFINFO;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfread::text(pdf, page).simplified();
            EXPECT_TRUE(text.contains(line)) << "page " << page << ": " << text.toStdString();
        }
        const QString cover = pdfread::text(pdf, 1).simplified();
        const QString label = c.span == PanelSpan::Gore ? QStringLiteral("P8") : QStringLiteral("P8R");
        EXPECT_TRUE(cover.contains(QStringLiteral("Full-size piece %1 on").arg(label)));
        EXPECT_FALSE(cover.contains(QStringLiteral("half gore")));
        EXPECT_TRUE(cover.contains(
            QStringLiteral("Lines: solid black: cut line, dashed blue: sewing line, thin grey: station line, "
                           "shaded with a dash-dot edge: the strip two pages share")));
        const QString info = QString::fromUtf8(pdfread::run(GORECRAFT_PDFINFO, {pdf}).out);
        EXPECT_TRUE(info.simplified().contains(QStringLiteral("Title: Full-size piece ") + line))
            << info.toStdString();
    }
}

// The gore pattern's tiles name the design. No station number stands in a
// tile's header, on a pattern whose station lines cross every header: a
// strip 20 in long with a station every inch along it.
TEST(FullSizePdfTile, TilesNameTheDesignClearOfTheStationNumbers) {
    ScratchDirectory scratch;
    GorePattern strip;
    strip.stationLength = 1;
    strip.seamAllowance = 0.5;
    strip.length = 20;
    PatternPiece piece;
    piece.cutLine = {{0, -0.5}, {20, -0.5}, {20, 7.5}, {0, 7.5}};
    piece.centreLine = {{0, 0}, {20, 0}};
    piece.sewingEdge = {{0, 7}, {20, 7}};
    for (int x = 1; x < 20; ++x) {
        StationMark m;
        m.row = x;
        m.distance = x;
        m.from = {double(x), -0.5};
        m.to = {double(x), 7.5};
        piece.stations.push_back(m);
    }
    strip.pieces.push_back(piece);
    strip.bounds = {0, -0.5, 20, 7.5};
    const QString pdf = QStringLiteral("pattern.pdf");
    {
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeFullSizePdf(file, strip, practical(), Paper::Letter, DrawingUnit::Inches, nullptr));
    }
    const QString design =
        QStringLiteral("Half-gore pattern, ") + q(DesignName(practical().inputs, DrawingUnit::Inches));
    const FullSizeLayout layout = LayOutFullSize(strip, Paper::Letter);
    ASSERT_EQ(pdfread::pageCount(pdf), layout.pageCount);
    const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    int numbers = 0;
    for (int page = 2; page <= layout.pageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pdfread::text(pdf, page).simplified().contains(design));
        // The header: the words of the page's name, then of the design's
        // line below it, each the next such word along its line.
        const QList<pdfread::Word> words = pdfread::words(pdf, page);
        const Tile& tile = layout.tiles[static_cast<std::size_t>(page - 2)];
        const QStringList lines[] = {QStringLiteral("%1 Row %2, Column %3 Page %4 of %5")
                                         .arg(q(tile.label), q(RowLetters(tile.row)))
                                         .arg(tile.column + 1)
                                         .arg(page)
                                         .arg(layout.pageCount)
                                         .split(QLatin1Char(' ')),
                                     design.split(QLatin1Char(' '))};
        std::vector<bool> inHeader(static_cast<std::size_t>(words.size()), false);
        QRectF header;
        double lineTop = -1, left = 0;
        for (const QStringList& tokens : lines) {
            for (const QString& token : tokens) {
                qsizetype best = -1;
                for (qsizetype k = 0; k < words.size(); ++k) {
                    const QRectF& b = words[k].box;
                    const bool onLine = lineTop < 0 ? true : std::fabs(b.top() - lineTop) < 1;
                    if (!inHeader[static_cast<std::size_t>(k)] && words[k].text == token && onLine &&
                        b.left() >= left - 1 && (lineTop >= 0 || b.top() > header.bottom() - 1) &&
                        (best < 0 || b.left() < words[best].box.left() ||
                         (lineTop < 0 && b.top() < words[best].box.top())))
                        best = k;
                }
                ASSERT_GE(best, 0) << token.toStdString();
                inHeader[static_cast<std::size_t>(best)] = true;
                header = header.isNull() ? words[best].box : header.united(words[best].box);
                lineTop = words[best].box.top();
                left = words[best].box.right();
            }
            lineTop = -1;
            left = header.left();
        }
        for (qsizetype k = 0; k < words.size(); ++k)
            if (!inHeader[static_cast<std::size_t>(k)] && number.match(words[k].text).hasMatch()) {
                ++numbers;
                const QRectF& b = words[k].box;
                EXPECT_FALSE(b.intersects(header))
                    << words[k].text.toStdString() << " at " << b.left() << ", " << b.top();
            }
    }
    EXPECT_GT(numbers, 0);
}
