// The cutting report read back as a printer reads it, and the batch
// command's panel exports against the panels window's.

#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "desktop/export/cuttingreport.h"
#include "desktop/export/drawingpaint.h"
#include "desktop/frmpanels.h"
#include "desktop/support/filedialogs.h"
#include "support/batchdesign.h"
#include "support/pdfdate.h"
#include "support/pdfread.h"
#include "support/process.h"
#include "support/testsupport.h"

namespace {} // namespace

// The summary page holds the settings and the totals in the report's unit,
// the totals as the core words them; the corner tables every panel's four
// corners; the roll plan runs in stretches of a page's width at the stated
// scale until every roll's last piece, over as many pages as that takes.
TEST(CuttingReport, TotalsCornersAndTheRollPlanAtItsScale) {
    const struct {
        const char* name;
        DrawingUnit unit;
        // Worked by hand: a 60 in roll, 20 yd long (18.288 m), 1 in seams.
        const char* settingsLine;
    } cases[] = {
        {"inches", DrawingUnit::Inches,
         "Roll 60.00 in wide, 20.00 yd long; panel seams 1.00 in; panels fill the roll; whole-gore pieces"},
        {"centimetres", DrawingUnit::Centimetres,
         "Roll 152.40 cm wide, 18.29 m long; panel seams 2.54 cm; panels fill the roll; whole-gore pieces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDirectory dir(ScratchDirectory::Stay);
        PanelSettings settings;
        settings.rollLength = 20 * InchesPerYard; // several rolls
        const PanelPlan panels = BuildPanels(practical(), settings);
        const RollPlan rolls = PlanRolls(panels, settings);
        const QString path = QString::fromStdString((dir / "cutting.pdf").string());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        ASSERT_TRUE(writeCuttingReport(file, practical(), panels, rolls, settings, c.unit, &error))
            << error.toStdString();
        file.close();

        const int pages = pdfread::pageCount(path);
        ASSERT_GT(pages, 2);
        const QString summary = pdfread::text(path, 1);
        EXPECT_TRUE(summary.contains(QString::fromLatin1(c.settingsLine))) << summary.toStdString();
        for (const std::string& line :
             PanelTotalsLines(panels, rolls, settings, c.unit, TotalsReader::Window))
            EXPECT_TRUE(summary.contains(QString::fromStdString(line))) << line;

        const QString all = pdfread::text(path);
        EXPECT_EQ(all.count(QStringLiteral("cut bottom")), static_cast<qsizetype>(panels.panels.size()));
        // The cut list: its heading, and its first and last pieces as the
        // window's table gives them.
        EXPECT_TRUE(all.contains(QStringLiteral("Cut list, every piece where the roll plan places it")));
        const std::vector<std::vector<std::string>> cutList = CutListTable(panels, rolls, c.unit);
        for (const std::vector<std::string>& row : {cutList[1], cutList.back()}) {
            QStringList cells;
            for (const std::string& cell : row)
                cells << QRegularExpression::escape(QString::fromStdString(cell));
            EXPECT_TRUE(all.contains(QRegularExpression(cells.join(QStringLiteral("\\s+")))))
                << cells.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(CuttingReportScale(settings.rollWidth), 50);
        // A page of 10 in across at 1:50 holds 500 in of roll.
        qsizetype stretches = 0;
        for (double used : rolls.rollUsed)
            stretches += static_cast<qsizetype>(std::ceil(used / 500));
        qsizetype found = 0;
        for (auto it = QRegularExpression(QStringLiteral("Roll [0-9]+, from ")).globalMatch(all);
             it.hasNext(); it.next())
            ++found;
        EXPECT_EQ(found, stretches);
        int rollPages = 0;
        for (int page = 1; page <= pages; ++page)
            rollPages += pdfread::text(path, page).contains(QStringLiteral("Roll plan, scale 1:50")) ? 1 : 0;
        EXPECT_GT(rollPages, 1);
        EXPECT_EQ(pdfread::text(path, pages).contains(QStringLiteral("Roll plan, scale 1:50")), true);
    }
}

// --panels-dxf and --cutting-report write what the window's Save DXF and Save
// Cutting Report write for the same settings (the PDF apart from its date),
// in centimetres and R2000 too; a setting that cannot be used writes neither.
TEST(CuttingReport, BatchWritesTheWindowsFiles) {
    const ScratchDirectory dir(ScratchDirectory::Stay);
    const std::string folder = dir.path().string();
    PanelSettings settings;
    settings.rollWidth = 54;
    settings.span = PanelSpan::Half;
    FrmPanels window(nullptr, settings);
    window.showDesign(practical());
    window.findChild<QComboBox*>(QStringLiteral("CboUnits"))->setCurrentIndex(1);
    ASSERT_TRUE(window.plan().has_value());

    // The DXF's dialog answered with its second type, R2000.
    QString target;
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&](QWidget*, const filedialogs::SaveRequest& r) {
            if (r.selectedFilter)
                *r.selectedFilter = r.filter.split(QStringLiteral(";;")).last();
            return target;
        });
    target = QString::fromStdString(folder + "/window.dxf");
    window.saveDxf();
    target = QString::fromStdString(folder + "/window.pdf");
    window.saveCuttingReport();
    // One piece at full size, through the drawings' print.
    window.findChild<QComboBox*>(QStringLiteral("CboPiece"))->setCurrentIndex(2);
    target = QString::fromStdString(folder + "/piece.pdf");
    window.printPieceFullSize();
    filedialogs::setChooser(previous);
    EXPECT_EQ(
        pdfread::pageCount(target),
        FullSizePageCount(PanelPattern(*window.plan(), 2, practical().inputs.StationLength), Paper::Letter));

    const FieldTexts fields = practicalFields();
    std::vector<std::string> command{GORECRAFT_BATCH};
    for (int i = 0; i < FieldCount; ++i)
        command.insert(command.end(),
                       {FieldFlags[static_cast<std::size_t>(i)], fields[static_cast<std::size_t>(i)]});
    auto batch = [&](const std::vector<std::string>& more) {
        std::vector<std::string> argv = command;
        argv.insert(argv.end(), more.begin(), more.end());
        process::Options options;
        options.directory = dir.path();
        return process::run(argv, options);
    };
    const process::Outcome saved =
        batch({"--units", "cm", "--roll-width", "137.16", "--span", "half", "--dxf-version", "r2000",
               "--panels-dxf", "batch.dxf", "--cutting-report", "batch.pdf"});
    ASSERT_EQ(saved.exitCode, 0) << saved;
    auto read = [&](const char* name) { return readFile((folder + "/" + name).c_str()); };
    ASSERT_NE(read("window.dxf"), "<missing>");
    EXPECT_NE(read("window.dxf").find("AC1015"), std::string::npos);
    EXPECT_EQ(read("batch.dxf"), read("window.dxf"));
    ASSERT_NE(read("window.pdf"), "<missing>");
    EXPECT_EQ(MaskedPdfDate(read("batch.pdf")), MaskedPdfDate(read("window.pdf")));

    const process::Outcome refused =
        batch({"--panel-seam", "40", "--panels-dxf", "refused.dxf", "--cutting-report", "refused.pdf"});
    EXPECT_EQ(refused.exitCode, 2) << refused;
    EXPECT_EQ(read("refused.dxf"), "<missing>");
    EXPECT_EQ(read("refused.pdf"), "<missing>");
}

namespace {

// The report's type as it sets it: 0.12 in on a device of 300 units an inch.
ReportTextWidth reportWidth(bool bold) {
    static QPdfWriter device(QStringLiteral("/dev/null"));
    device.setResolution(300);
    QFont font = exportFont();
    font.setPixelSize(36);
    font.setBold(bold);
    const QFontMetricsF metrics(font, &device);
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text) / 300; };
}

} // namespace

// The piece table's headings in words, and the corner table, each within its
// column on a landscape page's 10 in: every heading line and every figure
// inside the column's width less its padding, the columns within the page,
// and the corner tables set side by side as often as the page holds them.
TEST(CuttingReport, HeadingsFitTheirColumns) {
    const PanelPlan panels = BuildPanels(practical(), PanelSettings{});
    std::vector<QStringList> pieces;
    for (const QString& line :
         QString::fromStdString(PanelsCsv(panels)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        pieces.push_back(line.split(QLatin1Char(',')));
    pieces.front() = {QStringLiteral("Panel"),
                      QStringLiteral("Pieces"),
                      QStringLiteral("Bottom along seam (in)"),
                      QStringLiteral("Top along seam (in)"),
                      QStringLiteral("Sewn half width at bottom (in)"),
                      QStringLiteral("Sewn half width at top (in)"),
                      QStringLiteral("Cut height across the roll (in)"),
                      QStringLiteral("Widest cut width (in)"),
                      QStringLiteral("Sewn area of a piece (in\u00b2)"),
                      QStringLiteral("Cut area of a piece (in\u00b2)")};
    std::vector<QStringList> corners;
    for (const std::vector<std::string>& row : CornerTable(panels, DrawingUnit::Centimetres)) {
        QStringList cells;
        for (const std::string& cell : row)
            cells << QString::fromStdString(cell);
        corners.push_back(cells);
    }
    const ReportTextWidth plain = reportWidth(false), bold = reportWidth(true);
    const struct {
        const char* name;
        const std::vector<QStringList>& rows;
        bool sideBySide;
    } cases[] = {{"Pieces", pieces, false}, {"Corners", corners, true}};
    constexpr double Page = 10; // in, inside the margins
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportTableLayout t = layOutReportTable(c.rows, plain, bold, Page, c.sideBySide);
        ASSERT_EQ(t.widths.size(), static_cast<std::size_t>(c.rows.front().size()));
        EXPECT_EQ(t.scale, 1);
        double total = 0;
        for (std::size_t col = 0; col < t.widths.size(); ++col) {
            // The width less its padding, given back to the rounding of the sum.
            const double room = t.widths[col] - t.padding + 1e-9;
            EXPECT_EQ(t.headings[col].join(QLatin1Char(' ')), c.rows.front()[static_cast<qsizetype>(col)]);
            EXPECT_LE(static_cast<int>(t.headings[col].size()), t.headingLines);
            for (const QString& line : t.headings[col])
                EXPECT_LE(bold(line), room) << line.toStdString();
            for (std::size_t r = 1; r < c.rows.size(); ++r)
                EXPECT_LE(plain(c.rows[r][static_cast<qsizetype>(col)]), room);
            total += t.widths[col];
        }
        EXPECT_NEAR(total, t.tableWidth, 1e-9);
        EXPECT_LE(t.blocks * t.tableWidth, Page);
        if (c.sideBySide) {
            EXPECT_GE(t.blocks, 2);
        }
        EXPECT_LE(t.headingLines, 3);
    }
}

// Nothing of the report comes nearer than half an inch to the paper's edge:
// no word, and no mark on the rendered pages; no two words overlap.
TEST(CuttingReport, KeepsHalfAnInchMargins) {
    ScratchDirectory scratch;
    PanelSettings settings;
    settings.rollLength = 20 * InchesPerYard;
    const PanelPlan panels = BuildPanels(practical(), settings);
    const RollPlan rolls = PlanRolls(panels, settings);
    const QString path = QStringLiteral("cutting.pdf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeCuttingReport(file, practical(), panels, rolls, settings, DrawingUnit::Centimetres,
                                       nullptr));
    }
    const int pages = pdfread::pageCount(path);
    ASSERT_GT(pages, 2);
    constexpr int Dpi = 40;
    const int margin = Dpi / 2 - 1; // a pixel's antialiasing spared
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QList<pdfread::Word> words = pdfread::words(path, page);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QRectF& b = words[i].box;
            EXPECT_TRUE(QRectF(36, 36, 792 - 72, 612 - 72).contains(b)) << words[i].text.toStdString();
            for (qsizetype j = i + 1; j < words.size(); ++j)
                EXPECT_FALSE(b.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[j].box))
                    << words[i].text.toStdString() << " over " << words[j].text.toStdString();
        }
        const QImage img = pdfread::render(path, page, Dpi);
        ASSERT_FALSE(img.isNull());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (x < margin || y < margin || x >= img.width() - margin || y >= img.height() - margin) {
                    ASSERT_GT(qGray(img.pixel(x, y)), 250) << x << ", " << y;
                }
    }
}
