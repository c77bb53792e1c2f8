#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "core/base/numberformat.h"
#include "core/engineering/engineering.h"
#include "core/engineering/engineeringunits.h"
#include "core/files/designfile.h"
#include "desktop/designsession.h"
#include "desktop/engineeringfigures.h"
#include "desktop/export/qtext.h"
#include "desktop/frmengineering.h"
#include "desktop/frmliftcalc.h"
#include "desktop/printreport.h"
#include "desktop/support/filedialogs.h"
#include "desktop/support/printdialogs.h"
#include "support/pdfread.h"
#include "support/windowtest.h"

namespace {

class EngineeringTest : public MainWindowFixture {
protected:
    FrmEngineering* open() {
        widget<QAction>("mnuengineering")->trigger();
        FrmEngineering* e = window->engineering();
        EXPECT_NE(e, nullptr);
        return e;
    }
    template <class T = QWidget> T* part(FrmEngineering* e, const char* name) {
        T* w = e->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void calculateDesign(const FieldTexts& fields) {
        typeFields(fields);
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_FALSE(recorder.seen.empty());
        ASSERT_EQ(recorder.seen.back().message.title, "Results");
        recorder.seen.clear();
    }
    // The reference design: constant lift, closed at mouth and crown.
    static FieldTexts reference() { return {"1800", "0", "0", "0", "12", "6", "0", "20"}; }
    // Replaces a field's text by typing, as a user selects it and types over.
    void retype(FrmEngineering* e, const char* name, const QString& text) {
        auto* edit = part<QLineEdit>(e, name);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QString shown(FrmEngineering* e, const char* label) { return part<QLabel>(e, label)->text(); }
    // The core's figures for the last run, the settings and the calculator
    // as the window reads them.
    Engineering core(const EngineeringSettings& s) {
        EngineeringAir air;
        EXPECT_EQ(ReadCalculatorAir(window->calculatorConditions(), air), std::nullopt);
        return ComputeEngineering(window->calculateCommand().calculation(), s, air);
    }
    QTableWidget* table(FrmEngineering* e, const char* name) { return part<QTableWidget>(e, name); }
    static QString header(QTableWidget* t, int column) { return t->horizontalHeaderItem(column)->text(); }
};

TEST_F(EngineeringTest, OpensFromToolsBesidePanelsCaptionedModelessResizable) {
    QAction* item = widget<QAction>("mnuengineering");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Engineering ...");
    const QList<QAction*> tools = widget<QMenu>("mnutools")->actions();
    EXPECT_EQ(tools.indexOf(item) + 1, tools.indexOf(widget<QAction>("mnupanels")));
    EXPECT_EQ(window->engineering(), nullptr); // created on first use
    FrmEngineering* e = open();
    EXPECT_EQ(e->windowTitle(), "Gorecraft Engineering");
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->isModal());
    EXPECT_NE(e->minimumSize(), e->maximumSize());
    EXPECT_FALSE(e->hasDesign());
    // Before any run: a line saying to calculate first, and no figures.
    EXPECT_TRUE(shown(e, "LblCaption").contains("Calculate a design first"))
        << shown(e, "LblCaption").toStdString();
    EXPECT_TRUE(shown(e, "LblTapeAtMouth").isEmpty());
    EXPECT_EQ(table(e, "TblLoads")->rowCount(), 0);
    EXPECT_TRUE(e->problem().isEmpty());
    item->trigger();
    EXPECT_EQ(window->engineering(), e);
}

// The window takes the last completed run when it opens and follows the
// next, and every keystroke of its settings: its figures are the core's.
TEST_F(EngineeringTest, FollowsRunsAndKeystrokesWithTheCoresFigures) {
    calculateDesign(reference());
    FrmEngineering* e = open();
    ASSERT_TRUE(e->hasDesign());
    const Calculation& calc = window->calculateCommand().calculation();
    const int n = static_cast<int>(calc.solver.ElementIndex);
    ASSERT_GT(n, 10);
    // No hole: columns 0 to n.
    EXPECT_EQ(table(e, "TblLoads")->rowCount(), n + 1);
    EXPECT_EQ(table(e, "TblLoads")->verticalHeaderItem(0)->text(), "Mouth");
    EXPECT_EQ(table(e, "TblLoads")->verticalHeaderItem(n)->text(), "Crown");
    Engineering expected = core(EngineeringSettings{});
    EXPECT_EQ(shown(e, "LblTapeAtMouth"),
              ShownValue(Quantity::Force, expected.loads.tapeTensionAtMouth, DrawingUnit::Inches));
    EXPECT_EQ(shown(e, "LblPeakLobe"),
              ShownValue(Quantity::LineTension, expected.loads.peakLobeHoopTension, DrawingUnit::Inches));
    EXPECT_TRUE(shown(e, "LblCrownPressure").endsWith(QStringLiteral(" in H\u2082O)")));
    EXPECT_EQ(shown(e, "LblParachuteUpLoad"), "none: no parachute hole");
    EXPECT_EQ(shown(e, "LblDesignFactor"), "7.00");
    EXPECT_EQ(shown(e, "LblGrossLift"),
              ShownValue(Quantity::Weight, expected.grossLift, DrawingUnit::Inches));
    EXPECT_TRUE(e->problem().isEmpty()) << e->problem().toStdString();

    // A keystroke: the lobe's bulge angle.
    retype(e, "TxtBulgeAngle", QStringLiteral("45"));
    EngineeringSettings s;
    s.bulgeAngle = 45;
    EXPECT_EQ(window->Engineering, s);
    expected = core(s);
    EXPECT_EQ(shown(e, "LblPeakLobe"),
              ShownValue(Quantity::LineTension, expected.loads.peakLobeHoopTension, DrawingUnit::Inches));

    // A run with a parachute hole and more gores: followed, the hole edge
    // among the rows, the rows over the parachute greyed.
    calculateDesign(practicalFields());
    expected = core(s);
    ASSERT_GE(expected.loads.holeEdgeRow, 0);
    QTableWidget* loads = table(e, "TblLoads");
    ASSERT_EQ(loads->rowCount(), static_cast<int>(expected.loads.rows.size()));
    EXPECT_EQ(loads->verticalHeaderItem(expected.loads.holeEdgeRow)->text(), "Hole edge");
    // The boundaries keep their columns' numbers past the inserted edge.
    EXPECT_EQ(loads->verticalHeaderItem(expected.loads.holeEdgeRow - 1)->text().toInt(),
              expected.loads.holeEdgeRow - 1);
    EXPECT_EQ(loads->verticalHeaderItem(expected.loads.holeEdgeRow + 1)->text().toInt(),
              expected.loads.holeEdgeRow);
    const QColor edge = loads->item(expected.loads.holeEdgeRow, 0)->foreground().color();
    const QColor over = loads->item(loads->rowCount() - 1, 0)->foreground().color();
    EXPECT_TRUE(expected.loads.rows.back().beyondHoleEdge);
    EXPECT_NE(edge, over);
    EXPECT_EQ(shown(e, "LblParachuteUpLoad"),
              ShownValue(Quantity::Weight, *expected.loads.parachuteUpLoad, DrawingUnit::Inches));
    EXPECT_EQ(shown(e, "LblCrownRing"),
              ShownValue(Quantity::Force, *expected.loads.crownRingTension, DrawingUnit::Inches));
}

// The calculator's ambient temperature, altitude and gas feed the chart,
// the inverse and the fuel, as it is edited; the loads do not read them.
TEST_F(EngineeringTest, FollowsTheLiftCalculatorsFields) {
    calculateDesign(reference());
    FrmEngineering* e = open();
    const QString loadsBefore = shown(e, "LblTapeAtMouth");
    const QString fuelBefore = shown(e, "LblFuel");
    EXPECT_TRUE(fuelBefore.contains("Burner Power = ")) << fuelBefore.toStdString();
    EXPECT_TRUE(fuelBefore.contains("100 % efficient"));
    EXPECT_TRUE(fuelBefore.contains("46.35 MJ/kg"));
    FrmLiftCalc& calc = window->liftCalc();
    auto* ambient = calc.findChild<QLineEdit*>(QStringLiteral("TxtAmbientTemp"));
    ambient->setText(QStringLiteral("90"));
    EXPECT_EQ(shown(e, "LblTapeAtMouth"), loadsBefore);
    EXPECT_NE(shown(e, "LblFuel"), fuelBefore);
    EXPECT_TRUE(shown(e, "LblAir").contains(QStringLiteral("90.0 \u00b0F")))
        << shown(e, "LblAir").toStdString();
    const Engineering expected = core(EngineeringSettings{});
    QTableWidget* chart = table(e, "TblChart");
    ASSERT_EQ(chart->rowCount(), ChartAltitudes);
    ASSERT_EQ(chart->columnCount(), ChartTemperatures);
    EXPECT_EQ(chart->item(3, 4)->text(),
              ChartCellText(expected.chart.cells[3 * ChartTemperatures + 4], DrawingUnit::Inches));
    EXPECT_EQ(header(chart, 0), QStringLiteral("14.0 \u00b0F"));
    // A gas other than hot air: no fuel estimate, said so.
    calc.findChild<QRadioButton*>(QStringLiteral("OptGas1"))->click();
    EXPECT_TRUE(shown(e, "LblFuel").startsWith("The fuel estimate is for hot air"))
        << shown(e, "LblFuel").toStdString();
    // A temperature that describes no gas: named, the chart left out, the
    // loads shown.
    ambient->setText(QStringLiteral("-500"));
    EXPECT_TRUE(e->problem().contains("Ambient Temperature")) << e->problem().toStdString();
    EXPECT_EQ(chart->rowCount(), 0);
    EXPECT_EQ(shown(e, "LblTapeAtMouth"), loadsBefore);
    EXPECT_TRUE(recorder.seen.empty());
}

// A rated strength just above what the part needs passes, in green; just
// below, it fails, in red, its margin rounded down so it never reads 1.00.
TEST_F(EngineeringTest, PassAndFailInGreenAndRedAroundAMarginOfOne) {
    calculateDesign(reference());
    FrmEngineering* e = open();
    const double required = core(EngineeringSettings{}).tape.required;
    ASSERT_GT(required, 0);
    struct Case {
        const char* name;
        double factor;
        const char* check;
        const char* margin;
        QColor colour;
    };
    const Case cases[] = {
        {"margin 1.001", 1.001, "PASS", "1.00", QColor(0, 128, 0)},
        {"margin 0.999", 0.999, "FAIL", "0.99", QColor(192, 0, 0)},
        {"margin 2.5", 2.5, "PASS", "2.50", QColor(0, 128, 0)},
    };
    QTableWidget* strength = table(e, "TblStrength");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(e, "TxtTapeStrength", q(numberformat::plain(required * c.factor)));
        ASSERT_GE(strength->rowCount(), 2);
        EXPECT_EQ(strength->item(0, 0)->text(), "Load tape");
        EXPECT_EQ(strength->item(0, 7)->text(), c.check);
        EXPECT_EQ(strength->item(0, 6)->text(), c.margin);
        EXPECT_EQ(strength->item(0, 7)->foreground().color(), c.colour);
        EXPECT_TRUE(strength->item(0, 3)->text().contains("14 CFR 31.23"));
        // The fabric, with no strength typed, is not checked.
        EXPECT_EQ(strength->item(1, 7)->text(), "not checked");
    }
    // Fibrous lines under the EASA rules: the suspension's factor 2.25.
    retype(e, "TxtCables", QStringLiteral("4"));
    part<QComboBox>(e, "CboSuspension")->setCurrentIndex(1);
    part<QComboBox>(e, "CboRules")->setCurrentIndex(1);
    ASSERT_EQ(strength->rowCount(), 3);
    EXPECT_EQ(strength->item(2, 0)->text(), "Suspension line");
    EXPECT_TRUE(strength->item(2, 2)->text().endsWith(QStringLiteral("\u00d7 2.25")))
        << strength->item(2, 2)->text().toStdString();
    EXPECT_EQ(window->Engineering.rules, StrengthRules::Easa);
    EXPECT_EQ(window->Engineering.cables, 4);
    EXPECT_TRUE(part<QLineEdit>(e, "TxtSuspensionFactor")->placeholderText().startsWith("2.25"));
    EXPECT_TRUE(recorder.seen.empty());
}

// A setting that cannot be used is named in the window in red while typing,
// with no message box; only the figures it feeds are left out.
TEST_F(EngineeringTest, UnusableSettingNamedInTheWindowNotABox) {
    calculateDesign(reference());
    FrmEngineering* e = open();
    const QString tape = shown(e, "LblTapeAtMouth");
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        const char* named; // in the red line
        const char* blank; // a figure left out
        const char* kept;  // a figure still shown
    };
    const Case cases[] = {
        {"bulge angle of 0", "TxtBulgeAngle", "0", "Bulge", "LblPeakLobe", "LblTapeAtMouth"},
        {"bulge angle of 90", "TxtBulgeAngle", "90", "Bulge", "LblPeakLobe", "LblCrownPressure"},
        {"negative limit factor", "TxtLimitFactor", "-1", "Limit", "LblDesignFactor", "LblPeakLobe"},
        {"emissivity above 1", "TxtEmissivity", "1.5", "Emissivity", "LblFuel", "LblNeeded"},
        {"figure too large", "TxtMeanTemperature", "1e999", "Mean", "LblFuel", "LblPeakLobe"},
    };
    auto* label = part<QLabel>(e, "LblProblem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = part<QLineEdit>(e, c.field)->text();
        retype(e, c.field, QString::fromLatin1(c.text));
        EXPECT_FALSE(label->isHidden());
        EXPECT_TRUE(label->text().contains(QString::fromLatin1(c.named))) << label->text().toStdString();
        EXPECT_EQ(e->problem(), label->text());
        EXPECT_TRUE(shown(e, c.blank).isEmpty()) << shown(e, c.blank).toStdString();
        EXPECT_FALSE(shown(e, c.kept).isEmpty());
        EXPECT_EQ(shown(e, "LblTapeAtMouth"), tape);
        EXPECT_TRUE(recorder.seen.empty());
        retype(e, c.field, before);
        EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
        EXPECT_FALSE(shown(e, c.blank).isEmpty());
    }
    // A fuel load below 0: the flight time goes, the estimate stays.
    retype(e, "TxtFuel", QStringLiteral("40"));
    EXPECT_TRUE(shown(e, "LblFuel").contains("Flight Time = "));
    retype(e, "TxtFuel", QStringLiteral("-1"));
    EXPECT_TRUE(e->problem().contains("Fuel"));
    EXPECT_FALSE(shown(e, "LblFuel").contains("Flight Time"));
    EXPECT_TRUE(shown(e, "LblFuel").contains("Burner Power"));
    EXPECT_TRUE(recorder.seen.empty());
}

// The drawings' unit choice: imperial or metric names and figures; the
// settings stay as they are, temperatures in deg C in metric.
TEST_F(EngineeringTest, UnitSwitchChangesTheUnitNames) {
    calculateDesign(reference());
    FrmEngineering* e = open();
    auto* units = part<QComboBox>(e, "CboUnits");
    QTableWidget* loads = table(e, "TblLoads");
    struct Case {
        const char* name;
        DrawingUnit unit;
        QString tape, pressure; // column titles of the loads
        QString mean;           // the mean temperature's text and unit
        QString meanUnit;
        QString weightEnd;
        QString coldest; // the chart's first column
    };
    const Case cases[] = {
        {"metric", DrawingUnit::Centimetres, "Tape Tension (N)", "Pressure (Pa)", "100", "\u00b0C", " kg",
         "-10.0 \u00b0C"},
        {"imperial", DrawingUnit::Inches, "Tape Tension (lbf)", "Pressure (lbf/ft\u00b2)", "212", "\u00b0F",
         " lb", "14.0 \u00b0F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units->setCurrentIndex(c.unit == DrawingUnit::Centimetres ? 1 : 0);
        EXPECT_EQ(header(loads, 3), c.tape);
        EXPECT_EQ(header(loads, 5), c.pressure);
        EXPECT_EQ(part<QLineEdit>(e, "TxtMeanTemperature")->text(), c.mean);
        EXPECT_EQ(part<QLabel>(e, "LblUnitMeanTemperature")->text(), c.meanUnit);
        EXPECT_TRUE(shown(e, "LblGrossLift").endsWith(c.weightEnd));
        EXPECT_EQ(shown(e, "LblTapeAtMouth"),
                  ShownValue(Quantity::Force, core(EngineeringSettings{}).loads.tapeTensionAtMouth, c.unit));
        EXPECT_EQ(header(table(e, "TblChart"), 0), c.coldest);
        EXPECT_EQ(window->Engineering, EngineeringSettings{});
    }
    // In metric a temperature is typed in deg C and kept in deg F.
    units->setCurrentIndex(1);
    retype(e, "TxtMaxTemperature", QStringLiteral("125"));
    EXPECT_DOUBLE_EQ(window->Engineering.maxTemperature, 257);
    units->setCurrentIndex(0);
    EXPECT_EQ(part<QLineEdit>(e, "TxtMaxTemperature")->text(), "257");
}

// The settings are the design's: saved with it, opened with it, reset by
// New, and an edit marks the design changed; a design with the defaults
// keeps no engineering key.
TEST_F(EngineeringTest, SettingsSavedIntoAndOpenedFromADesignFile) {
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("e.gorecraft"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&](QWidget*, const filedialogs::SaveRequest&) { return path; });
    const filedialogs::OpenChooser previousOpen =
        filedialogs::setOpenChooser([&](QWidget*, const filedialogs::OpenRequest&) { return path; });
    typeFields(reference());
    widget<QAction>("mnusaveas")->trigger();
    EXPECT_FALSE(QString::fromStdString(readFile("e.gorecraft")).contains("engineering"));

    FrmEngineering* e = open();
    retype(e, "TxtTapeStrength", QStringLiteral("500"));
    EXPECT_TRUE(window->isWindowModified());
    part<QComboBox>(e, "CboRules")->setCurrentIndex(1);
    retype(e, "TxtMeanTemperature", QStringLiteral("220"));
    EngineeringSettings typed;
    typed.tapeStrength = 500;
    typed.rules = StrengthRules::Easa;
    typed.meanTemperature = 220;
    ASSERT_EQ(window->Engineering, typed);
    widget<QAction>("mnusave")->trigger();
    EXPECT_FALSE(window->isWindowModified());
    const DesignReading saved = ReadDesignFile("e.gorecraft");
    ASSERT_TRUE(std::holds_alternative<DesignFile>(saved));
    EXPECT_EQ(std::get<DesignFile>(saved).engineering, typed);

    widget<QAction>("mnunew")->trigger();
    EXPECT_EQ(window->Engineering, EngineeringSettings{});
    EXPECT_TRUE(part<QLineEdit>(e, "TxtTapeStrength")->text().isEmpty());
    EXPECT_EQ(part<QLineEdit>(e, "TxtMeanTemperature")->text(), "212");
    EXPECT_EQ(part<QComboBox>(e, "CboRules")->currentIndex(), 0);

    widget<QAction>("mnuopen")->trigger();
    EXPECT_EQ(window->Engineering, typed);
    EXPECT_EQ(part<QLineEdit>(e, "TxtTapeStrength")->text(), "500");
    EXPECT_EQ(part<QLineEdit>(e, "TxtMeanTemperature")->text(), "220");
    EXPECT_EQ(part<QComboBox>(e, "CboRules")->currentIndex(), 1);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(recorder.seen.empty());
    filedialogs::setChooser(previous);
    filedialogs::setOpenChooser(previousOpen);
}

// File > Print adds the engineering page once engineering is in use, in
// the report's unit: the loads, the strength table with its verdicts, the
// chart and the fuel estimate. Without it the report is as it was.
TEST_F(EngineeringTest, PrintedReportGainsTheEngineeringPage) {
    const QString file = QStringLiteral("report.pdf");
    const printdialogs::Chooser previous =
        printdialogs::setChooser([&](QWidget*, QPrinter& printer, const QString&) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                              QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
            return true;
        });
    calculateDesign(practicalFields());
    widget<QAction>("mnuprint")->trigger();
    const int plain = pdfread::pageCount(file);
    ASSERT_GE(plain, 2) << "pdfinfo at " << GORECRAFT_PDFINFO;
    EXPECT_FALSE(pdfread::text(file).contains("Loading chart"));

    FrmEngineering* e = open();
    const Engineering figures = core(EngineeringSettings{});
    retype(e, "TxtTapeStrength", q(numberformat::plain(figures.tape.required * 2)));
    retype(e, "TxtFabricStrength", q(numberformat::plain(figures.fabric.required / 2)));
    retype(e, "TxtFuel", QStringLiteral("40"));
    widget<QAction>("mnuprint")->trigger();
    const int pages = pdfread::pageCount(file);
    ASSERT_GT(pages, plain);
    QString text;
    for (int page = plain + 1; page <= pages; ++page)
        text += pdfread::text(file, page);
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QString& expected :
         {QStringLiteral("Engineering"), QStringLiteral("Tape Tension At Mouth"),
          ShownValue(Quantity::Force, figures.loads.tapeTensionAtMouth, DrawingUnit::Inches),
          QStringLiteral("Load tape"), QStringLiteral("PASS"), QStringLiteral("FAIL"),
          QStringLiteral("Loading chart"), QStringLiteral("Envelope Temperature Needed"),
          QStringLiteral("Fuel estimate"), QStringLiteral("Flight Time = "),
          QStringLiteral("Gorecraft design report, page %1").arg(pages)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    const QImage img = pdfread::render(file, plain + 1, 100);
    ASSERT_FALSE(img.isNull()) << "pdftoppm at " << GORECRAFT_PDFTOPPM;
    printdialogs::setChooser(previous);
}

} // namespace
