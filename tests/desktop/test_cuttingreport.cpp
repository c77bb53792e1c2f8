// The cutting report read back as a printer reads it, and the batch
// command's panel exports against the panels window's.

#include <QComboBox>
#include <QFile>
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
