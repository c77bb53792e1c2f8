#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>

#include "core/design/summaryrow.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/drawingscale.h"
#include "core/drawing/stationtable.h"
#include "desktop/frmdrawings.h"
#include "desktop/printtiles.h"
#include "desktop/support/printdialogs.h"
#include "support/pdfread.h"
#include "support/windowtest.h"

namespace {

// Pixels per inch of the rendered pages. PDF boxes are in points, 72 to the inch, so a point value
// becomes pixels by / 72 * Dpi: 36 points are half an inch, or 75 pixels.
constexpr int Dpi = 150;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Answers every print dialog by sending the print to a PDF file on the given
// page layout, and records the dialogs' captions.
class PrinterRecorder {
public:
    // Installs both hooks and keeps the ones they replace. The hooks capture this, so the recorder
    // has to outlive every print made through them.
    explicit PrinterRecorder(QPageLayout layout) : layout_(std::move(layout)) {
        previous_ = printdialogs::setChooser([this](QWidget*, QPrinter& printer, const QString& caption) {
            captions << caption;
            configure(printer);
            return true;
        });
        // Paints at once instead of opening a preview window, so the preview's file is complete
        // when the action returns. It adds to previews and leaves captions alone.
        previousPreview_ = printdialogs::setPreviewer(
            [this](QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
                ++previews;
                configure(printer);
                paint(printer);
            });
    }
    // Puts the earlier hooks back, so that no later print calls into a destroyed recorder.
    ~PrinterRecorder() {
        printdialogs::setChooser(previous_);
        printdialogs::setPreviewer(previousPreview_);
    }
    // A copy would restore the hooks a second time, while the installed ones still pointed at the
    // first object.
    PrinterRecorder(const PrinterRecorder&) = delete;
    PrinterRecorder& operator=(const PrinterRecorder&) = delete;

    QString file = QStringLiteral("print.pdf");
    QStringList captions;
    int previews = 0;

private:
    // Runs before any painting starts, because a QPrinter does not take a new format or output
    // file while a print job is active.
    void configure(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageLayout(layout_);
    }
    QPageLayout layout_;
    printdialogs::Chooser previous_;
    printdialogs::Previewer previousPreview_;
};

// ExactMatch keeps the size as given; the default fuzzy match may replace it with a standard paper
// size that lies within a few points.
QPageLayout inchLayout(QSizeF size, QMarginsF margins) {
    return QPageLayout(QPageSize(size, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, margins, QPageLayout::Inch);
}

// A station row as pdftotext lays it out: the cells in order, blanks between.
QRegularExpression rowPattern(const StationRow& row, DrawingUnit unit) {
    QStringList cells;
    // escape() turns a blank inside a cell into a backslash and a blank, which is swapped here for
    // \s+, so that a cell of several words matches however widely they are spaced.
    for (const std::string& cell : StationCells(row, unit))
        cells << QRegularExpression::escape(q(cell)).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    // The row must begin and end at a blank or at an end of the text, so a first cell of 24 is not
    // found in the tail of 124.
    return QRegularExpression(QStringLiteral("(^|\\s)") + cells.join(QStringLiteral("\\s+")) +
                              QStringLiteral("(\\s|$)"));
}

struct ReportCase {
    const char* name;
    QPageLayout layout;
    DrawingUnit unit;
};

// GoogleTest finds this by its name and shows the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class PrintReport : public MainWindowFixture, public ::testing::WithParamInterface<ReportCase> {};

class Printing : public MainWindowFixture {};

} // namespace

// File > Print waits for a completed run, then prints the report on the
// printer's page: the eight entries and the summary as the Results message
// words them, both drawings at a stated round scale that the printed profile
// measures true to, and every station row in the drawings' unit, the column
// titles on every page the table reaches.
TEST_P(PrintReport, PrintsTheLastDesignOnThePrintersPage) {
    const ReportCase& c = GetParam();
    PrinterRecorder printer(c.layout);
    auto* print = widget<QAction>("mnuprint");
    auto* preview = widget<QAction>("mnuprintpreview");
    ASSERT_NE(print, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(print->text(), "&Print ...");
    EXPECT_EQ(preview->text(), "Print Pre&view ...");
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(preview->isEnabled());

    typePractical();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "Results");
    EXPECT_TRUE(print->isEnabled());
    if (c.unit == DrawingUnit::Centimetres) {
        widget<QAction>("mnudrawings")->trigger();
        window->drawings()->findChild<QComboBox*>(QStringLiteral("CboUnits"))->setCurrentIndex(1);
        backToMain();
    }
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printer.captions, QStringList{"Print Design Report"});

    const Calculation& calc = window->calculateCommand().calculation();
    const int pages = pdfread::pageCount(printer.file);
    ASSERT_GE(pages, 2) << "pdfinfo at " << GORECRAFT_PDFINFO;
    const QSizeF paper = c.layout.fullRectPoints().size();
    for (const QSizeF& size : pdfread::pageSizes(printer.file)) {
        EXPECT_NEAR(size.width(), paper.width(), 0.5);
        EXPECT_NEAR(size.height(), paper.height(), 0.5);
    }
    const QString all = pdfread::text(printer.file);
    // pdftotext keeps the words, not the blanks between them.
    QString words = all;
    words.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(words.contains(QStringLiteral("Gorecraft design report")));
    int entries = 0;
    for (const SummaryRow& row : SummaryRows(calc.inputs, calc.summary)) {
        // In the drawings' unit, whole numbers without their point.
        const std::string figure =
            c.unit == DrawingUnit::Centimetres ? DrawingFigure(row, c.unit) : row.WindowText();
        EXPECT_TRUE(words.contains(q(row.label) + QStringLiteral(" ") + q(figure).trimmed())) << row.label;
        entries += row.StandsIn(InResults) ? 0 : 1;
    }
    EXPECT_EQ(entries, 8);
    // The design's line and both blocks in one set of units.
    EXPECT_TRUE(words.contains(q(DesignLine(calc.inputs, c.unit)))) << words.toStdString();
    if (c.unit == DrawingUnit::Centimetres) {
        for (const char* imperial : {" pounds", " feet", " lb ", " oz/yd", " ft "})
            EXPECT_FALSE(words.contains(QLatin1String(imperial))) << imperial;
    }
    const QRegularExpressionMatch profileScale =
        QRegularExpression(QStringLiteral("Profile of the envelope, Scale 1:([0-9]+)")).match(words);
    ASSERT_TRUE(profileScale.hasMatch());
    const QRegularExpressionMatch patternScale =
        QRegularExpression(QStringLiteral("mouth at the left, Scale 1:([0-9]+)")).match(words);
    ASSERT_TRUE(patternScale.hasMatch());
    // The pattern fits the printable width at its scale.
    const double printableWidth = c.layout.paintRect(QPageLayout::Inch).width();
    EXPECT_LE(BuildGorePattern(calc, false).bounds.width() / patternScale.captured(1).toInt(),
              printableWidth);

    // The profile's width on the rendered page, between its heading and its
    // caption, is the envelope's widest diameter at the stated scale.
    const int n = profileScale.captured(1).toInt();
    for (int page = 1; page <= pages; ++page) {
        const QList<pdfread::Word> boxes = pdfread::words(printer.file, page);
        auto find = [&](const char* text) {
            auto it = std::find_if(boxes.begin(), boxes.end(),
                                   [&](const pdfread::Word& w) { return w.text == QLatin1String(text); });
            return it == boxes.end() ? QRectF() : it->box;
        };
        const QRectF heading = find("Profile"), caption = find("Height");
        if (heading.isNull())
            continue;
        ASSERT_FALSE(caption.isNull());
        const QImage img = pdfread::render(printer.file, page, Dpi);
        ASSERT_FALSE(img.isNull()) << "pdftoppm at " << GORECRAFT_PDFTOPPM;
        const int top = static_cast<int>(heading.bottom() / 72 * Dpi) + 3;
        const int bottom = static_cast<int>(caption.top() / 72 * Dpi) - 3;
        int left = img.width(), right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (pdfread::dark(img, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const double expected = 2 * BuildEnvelopeOutline(calc).widestRadius / n * Dpi;
        EXPECT_NEAR(right - left + 1, expected, expected * 0.01 + 3) << "1:" << n;
        break;
    }

    for (const StationRow& row : StationRows(calc))
        EXPECT_TRUE(all.contains(rowPattern(row, c.unit))) << row.name;
    bool inTable = false;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfread::text(printer.file, page);
        inTable = inTable || text.contains(QStringLiteral("Station table"));
        if (inTable) {
            EXPECT_TRUE(text.contains(QStringLiteral("Along seam"))) << "page " << page;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Gorecraft design report, page %1").arg(page))) << page;
    }
    EXPECT_TRUE(inTable);

    // The preview paints the same report.
    QFile::remove(printer.file);
    preview->trigger();
    EXPECT_EQ(printer.previews, 1);
    EXPECT_EQ(pdfread::pageCount(printer.file), pages);
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintReport,
    ::testing::Values(ReportCase{"LetterInches", inchLayout({8.5, 11}, {0.5, 0.5, 0.5, 0.5}),
                                 DrawingUnit::Inches},
                      ReportCase{"A6Centimetres",
                                 QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, {6, 6, 6, 6},
                                             QPageLayout::Millimeter),
                                 DrawingUnit::Centimetres}),
    [](const auto& info) { return std::string(info.param.name); });

// Print Tiles sends the full-size tiles to the printer tiled for its own
// paper and printable area, at 100 %: the pages the layout of that page
// gives, each of the printer's size; the first page's square measures 4 in
// and each tile's trim frame stands on the printer's margins.
TEST_F(Printing, TilesAtFullSizeOnThePrintersPaper) {
    const PrinterPage page = {8, 10, 0.3, 0.4, 0.5, 0.6};
    PrinterRecorder printer(
        inchLayout({page.width, page.height}, {page.left, page.top, page.right, page.bottom}));
    typePractical();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "Results");
    widget<QAction>("mnudrawings")->trigger();
    FrmDrawings* d = window->drawings();
    auto* button = d->findChild<QPushButton*>(QStringLiteral("CmdPrintTiles"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Print &Tiles ...");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(printer.captions, QStringList{"Print Tiles at Full Size"});
    EXPECT_TRUE(
        d->findChild<QLabel*>(QStringLiteral("LblStatus"))->text().startsWith(QStringLiteral("Printed")));

    const FullSizeLayout layout = LayOutFullSizeOnPage(d->pattern(), page);
    ASSERT_GT(layout.pageCount, 2);
    EXPECT_EQ(pdfread::pageCount(printer.file), layout.pageCount) << "pdfinfo at " << GORECRAFT_PDFINFO;
    const QList<QSizeF> sizes = pdfread::pageSizes(printer.file);
    ASSERT_EQ(sizes.size(), layout.pageCount);
    for (const QSizeF& size : sizes)
        EXPECT_EQ(size, QSizeF(page.width * 72, page.height * 72));

    // 150 dpi puts an edge within a pixel; 0.5 % of 4 in is 3 pixels.
    const QImage cover = pdfread::render(printer.file, 1, Dpi);
    ASSERT_FALSE(cover.isNull()) << "pdftoppm at " << GORECRAFT_PDFTOPPM;
    const Bounds s = CoverSquare(layout);
    for (double f : {0.3, 0.7}) {
        EXPECT_NEAR(pdfread::across(cover, Dpi, s.minX, s.maxX, s.minY + f * s.height(), true), 4 * Dpi, 3);
        EXPECT_NEAR(pdfread::across(cover, Dpi, s.minY, s.maxY, s.minX + f * s.width(), false), 4 * Dpi, 3);
    }
    const QString coverText = pdfread::text(printer.file, 1);
    EXPECT_TRUE(coverText.contains(QStringLiteral("Full-size gore pattern: %1 pages").arg(layout.pageCount)));
    EXPECT_TRUE(coverText.contains(QStringLiteral("4 in")));

    const QImage tile = pdfread::render(printer.file, 2, Dpi);
    ASSERT_FALSE(tile.isNull());
    const double midX = page.width / 2, midY = page.height / 2;
    EXPECT_NEAR(pdfread::firstDark(tile, 0, static_cast<int>(midY * Dpi), 1, 0), page.left * Dpi, 1.5);
    EXPECT_NEAR(pdfread::firstDark(tile, static_cast<int>(midX * Dpi), 0, 0, 1), page.top * Dpi, 1.5);
    EXPECT_NEAR(pdfread::across(tile, Dpi, page.left, page.width - page.right, midY, true),
                (page.width - page.left - page.right) * Dpi, 3);
    EXPECT_NEAR(pdfread::across(tile, Dpi, page.top, page.height - page.bottom, midX, false),
                (page.height - page.top - page.bottom) * Dpi, 3);
    EXPECT_TRUE(
        pdfread::text(printer.file, 2).contains(QStringLiteral("Page 2 of %1").arg(layout.pageCount)));
}

// A run stopped after a completed one leaves the report as it was: the
// completed design, with the settings it was calculated with.
TEST_F(Printing, ReportKeepsTheLastCompletedDesign) {
    PrinterRecorder printer(inchLayout({8.5, 11}, {0.5, 0.5, 0.5, 0.5}));
    typePractical();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "Results");
    for (int i = 0; i < FieldCount; ++i)
        window->field(static_cast<Field>(i))->clear();
    typeLongRun();
    QTimer::singleShot(300, window.get(), [&] { QTest::mouseClick(stop, Qt::LeftButton); });
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_TRUE(idle());
    ASSERT_FALSE(window->calculateCommand().lastRunCompleted());

    ASSERT_TRUE(widget<QAction>("mnuprint")->isEnabled());
    widget<QAction>("mnuprint")->trigger();
    QString words = pdfread::text(printer.file, 1);
    words.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(words.contains(QStringLiteral("Design of 1000 lb under a 15 ft mouth, 12 gores.")))
        << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("variable")));
}

// On a printer that reaches within 0.14 in of the paper's edge the report
// still keeps half an inch clear on every side: no word and no mark nearer.
TEST_F(Printing, ReportKeepsHalfAnInchMargins) {
    PrinterRecorder printer(inchLayout({8.5, 11}, {0.14, 0.14, 0.14, 0.14}));
    typePractical();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "Results");
    widget<QAction>("mnuprint")->trigger();
    const int pages = pdfread::pageCount(printer.file);
    ASSERT_GE(pages, 2);
    constexpr int Low = 40;         // dpi
    const int margin = Low / 2 - 1; // a pixel's antialiasing spared
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        for (const pdfread::Word& w : pdfread::words(printer.file, page))
            EXPECT_TRUE(QRectF(36, 36, 612 - 72, 792 - 72).contains(w.box))
                << w.text.toStdString() << " " << w.box.left() << "," << w.box.top() << "," << w.box.right()
                << "," << w.box.bottom();
        const QImage img = pdfread::render(printer.file, page, Low);
        ASSERT_FALSE(img.isNull());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (x < margin || y < margin || x >= img.width() - margin || y >= img.height() - margin) {
                    ASSERT_GT(qGray(img.pixel(x, y)), 250) << x << ", " << y;
                }
    }
}

// The variable lift's figure, longer than its column of the design block,
// wraps inside the column instead of being cut at its edge.
TEST_F(Printing, ReportWrapsALongFigureInsideItsColumn) {
    PrinterRecorder printer(inchLayout({8.5, 11}, {0.5, 0.5, 0.5, 0.5}));
    typePractical();
    widget<QCheckBox>("Check1")->setChecked(true);
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "Results");
    widget<QAction>("mnuprint")->trigger();
    QString words = pdfread::text(printer.file, 1);
    words.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(words.contains(QStringLiteral("maximum (variable temperature)"))) << words.toStdString();
    // The design block is the left half of the 7.5 in the margins leave.
    const double columnRight = (0.5 + 7.5 / 2) * 72;
    bool found = false;
    for (const pdfread::Word& w : pdfread::words(printer.file, 1))
        if (w.text == QLatin1String("temperature)")) {
            found = true;
            EXPECT_LE(w.box.right(), columnRight + 1);
        }
    EXPECT_TRUE(found);
}
