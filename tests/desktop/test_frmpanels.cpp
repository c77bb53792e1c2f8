#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "core/base/units.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "desktop/designsession.h"
#include "desktop/frmpanels.h"
#include "desktop/support/filedialogs.h"
#include "support/windowtest.h"

namespace {

class PanelsTest : public MainWindowFixture {
protected:
    FrmPanels* open() {
        widget<QAction>("mnupanels")->trigger();
        FrmPanels* p = window->panels();
        EXPECT_NE(p, nullptr);
        return p;
    }
    template <class T = QWidget> T* part(FrmPanels* p, const char* name) {
        return p->findChild<T*>(QString::fromLatin1(name));
    }
    // Replaces a field's text by typing, as a user selects it and types over.
    void retype(FrmPanels* p, const char* name, const char* text) {
        auto* edit = part<QLineEdit>(p, name);
        ASSERT_NE(edit, nullptr) << name;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QString totals(FrmPanels* p) { return part<QLabel>(p, "LblTotals")->text(); }
    // What the core makes of these settings for the run's design.
    QString coreTotals(const PanelSettings& s, DrawingUnit unit = DrawingUnit::Inches) {
        const PanelPlan plan = BuildPanels(window->calculateCommand().calculation(), s);
        QStringList out;
        for (const std::string& line :
             PanelTotalsLines(plan, PlanRolls(plan, s), s, unit, TotalsReader::Window))
            out << QString::fromStdString(line);
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(PanelsTest, OpensFromToolsBeforeDrawingsCaptionedAndModeless) {
    QAction* item = widget<QAction>("mnupanels");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Panels ...");
    const QList<QAction*> tools = widget<QMenu>("mnutools")->actions();
    EXPECT_EQ(tools.indexOf(item) + 1, tools.indexOf(widget<QAction>("mnudrawings")));
    FrmPanels* p = open();
    EXPECT_EQ(p->windowTitle(), "Gorecraft Panels");
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->isModal());
    EXPECT_FALSE(p->hasDesign());
    // Opened again: the same window.
    item->trigger();
    EXPECT_EQ(window->panels(), p);
}

// The window takes the last completed run when it opens, follows the next
// one, and every keystroke in a setting: the totals are the core's for the
// settings as typed, in the window's unit.
TEST_F(PanelsTest, FollowsRunsAndKeystrokesWithTheCoresTotals) {
    calculatePractical();
    FrmPanels* p = open();
    ASSERT_TRUE(p->hasDesign());
    ASSERT_TRUE(p->plan().has_value());
    EXPECT_EQ(totals(p), coreTotals(PanelSettings{}));
    EXPECT_TRUE(part<QLabel>(p, "LblProblem")->isHidden());

    retype(p, "TxtRollWidth", "4");
    PanelSettings narrow;
    narrow.rollWidth = 4;
    EXPECT_EQ(window->Panels, narrow);
    EXPECT_EQ(totals(p), coreTotals(narrow));
    // One more keystroke: a 48 in roll.
    QTest::keyClicks(part<QLineEdit>(p, "TxtRollWidth"), QStringLiteral("8"));
    narrow.rollWidth = 48;
    EXPECT_EQ(totals(p), coreTotals(narrow));
    const int panels48 = static_cast<int>(p->plan()->panels.size());

    part<QComboBox>(p, "CboSpan")->setCurrentIndex(1);
    narrow.span = PanelSpan::Half;
    EXPECT_EQ(window->Panels, narrow);
    EXPECT_EQ(totals(p), coreTotals(narrow));
    // Centimetres: the fields and the totals change unit, the settings stay.
    part<QComboBox>(p, "CboUnits")->setCurrentIndex(1);
    EXPECT_EQ(part<QLineEdit>(p, "TxtRollWidth")->text(), "121.92");
    EXPECT_EQ(window->Panels, narrow);
    EXPECT_EQ(totals(p), coreTotals(narrow, DrawingUnit::Centimetres));
    part<QComboBox>(p, "CboUnits")->setCurrentIndex(0);

    // A new run with more gores: the window follows it.
    window->field(Field::NumGores)->setText(QStringLiteral("16"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(p->plan()->panels.size(), static_cast<std::size_t>(panels48));
    EXPECT_EQ(p->plan()->panels.front().count, 32);
    EXPECT_EQ(totals(p), coreTotals(narrow));

    // In centimetres a field is typed and shown in the window's unit: lengths
    // in cm, the roll's in m (1 yd = 0.9144 m), the weight in g/m2 (1 oz/yd2
    // = 28.349523125 g / 0.83612736 m2). The setting is kept in inches and
    // lb/in2; shown in inches it reads in in, yd and oz/yd2, and back in
    // centimetres as it was typed.
    auto* units = part<QComboBox>(p, "CboUnits");
    const struct {
        const char* name;
        const char* field;
        const char* typed; // in centimetres
        const char* shownInInches;
        double setting; // in inches, the roll length too; the weight in lb/in2
        double (*read)(const PanelSettings&);
    } metric[] = {
        {"roll width", "TxtRollWidth", "121.92", "48", 48,
         [](const PanelSettings& s) { return s.rollWidth; }},
        {"roll length in metres", "TxtRollLength", "91.44", "100", 100 * InchesPerYard,
         [](const PanelSettings& s) { return s.rollLength; }},
        {"panel seam", "TxtPanelSeam", "2.54", "1", 1, [](const PanelSettings& s) { return s.panelSeam; }},
        {"fabric weight in g/m2", "TxtFabricWeight", "67.8115", "2", 2 / OzPerYd2PerLbPerIn2,
         [](const PanelSettings& s) { return s.fabricWeight.value_or(0); }},
    };
    for (const auto& c : metric) {
        SCOPED_TRACE(c.name);
        units->setCurrentIndex(1);
        retype(p, c.field, c.typed);
        // The shown figures have four decimals: 67.8115 g/m2 is 2 oz/yd2 to
        // within a millionth.
        EXPECT_NEAR(c.read(window->Panels), c.setting, c.setting * 1e-6);
        units->setCurrentIndex(0);
        EXPECT_EQ(part<QLineEdit>(p, c.field)->text().toStdString(), c.shownInInches);
        units->setCurrentIndex(1);
        EXPECT_EQ(part<QLineEdit>(p, c.field)->text().toStdString(), c.typed);
    }
    units->setCurrentIndex(0);
}

// The selvedge, the hems and the least top panel are typed like the other
// settings; the usable width stands beside the roll width, a merged top
// panel is said in the window as the core words it, and "Equal panels"
// starts at the count that fills the roll.
TEST_F(PanelsTest, SelvedgeHemsAndTheTopPanelRule) {
    calculatePractical();
    FrmPanels* p = open();
    const Calculation& calc = window->calculateCommand().calculation();
    EXPECT_EQ(part<QLabel>(p, "LblUsableWidth")->text(), "usable 60 in");
    EXPECT_FALSE(part<QLabel>(p, "LblFabricWeightNote")->text().isEmpty());
    retype(p, "TxtSelvedge", "1.5");
    retype(p, "TxtMouthHem", "2");
    retype(p, "TxtMinTopPanel", "40");
    PanelSettings expected;
    expected.selvedge = 1.5;
    expected.mouthHem = 2;
    expected.minTopPanel = 0.4;
    EXPECT_EQ(window->Panels, expected);
    EXPECT_EQ(part<QLabel>(p, "LblUsableWidth")->text(), "usable 57 in");
    EXPECT_EQ(totals(p), coreTotals(expected));
    // A blank hem is the panel seam again.
    retype(p, "TxtMouthHem", "");
    expected.mouthHem.reset();
    EXPECT_EQ(window->Panels, expected);

    // A roll width whose top panel the rule merges, found by the core.
    int width = 30;
    for (; width < 80; ++width) {
        PanelSettings s = expected;
        s.rollWidth = width;
        if (BuildPanels(calc, s).mergedTop)
            break;
    }
    ASSERT_LT(width, 80) << "no roll width leaves a sliver";
    retype(p, "TxtRollWidth", std::to_string(width).c_str());
    expected.rollWidth = width;
    auto* note = part<QLabel>(p, "LblPanelNote");
    const std::optional<std::string> words = MergedTopNote(BuildPanels(calc, expected), expected, p->unit());
    ASSERT_TRUE(words);
    EXPECT_EQ(note->text().toStdString(), *words);
    EXPECT_FALSE(note->isHidden());
    retype(p, "TxtMinTopPanel", "0");
    EXPECT_TRUE(note->isHidden());

    part<QComboBox>(p, "CboBoundaryMode")->setCurrentIndex(1);
    expected.minTopPanel = 0;
    EXPECT_EQ(window->Panels.mode, BoundaryMode::Count);
    EXPECT_EQ(window->Panels.count, FillPanelCount(expected, calc.geometry));
    EXPECT_GT(window->Panels.count, 1);
    EXPECT_TRUE(part<QLabel>(p, "LblProblem")->isHidden());
}

// A setting that cannot be used is named in the window in red while typing,
// with no message box, and the exports wait; mending it brings the plan back.
TEST_F(PanelsTest, UnusableSettingNamedInTheWindowNotABox) {
    calculatePractical();
    FrmPanels* p = open();
    part<QComboBox>(p, "CboBoundaryMode")->setCurrentIndex(2);
    const double end = p->plan()->patternEnd;
    // Mended: boundaries every 50 in, each panel short enough for a 60 in
    // roll, so that every piece is placed.
    std::string mended;
    std::vector<double> mendedBoundaries;
    for (int b = 50; b < end; b += 50) {
        mended += (mended.empty() ? "" : ", ") + std::to_string(b);
        mendedBoundaries.push_back(b);
    }
    struct Case {
        const char* name;
        const char* field;
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"boundary beyond the end", "TxtBoundaries", "100, " + std::to_string(static_cast<int>(end) + 5),
         "Panel boundary"},
        {"roll no wider than two seams", "TxtRollWidth", "2", "Roll Width must be more than twice"},
        {"figure too large", "TxtPanelSeam", "1e999", "Panel Seam Allowance is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(p, c.field, c.text.c_str());
        auto* label = part<QLabel>(p, "LblProblem");
        EXPECT_FALSE(label->isHidden());
        EXPECT_TRUE(label->text().startsWith(QString::fromLatin1(c.problem))) << label->text().toStdString();
        EXPECT_EQ(p->problem(), label->text());
        EXPECT_FALSE(p->plan().has_value());
        EXPECT_FALSE(part<QPushButton>(p, "CmdSaveDxf")->isEnabled());
        EXPECT_TRUE(recorder.seen.empty());
        // Mended.
        retype(p, "TxtBoundaries", mended.c_str());
        retype(p, "TxtRollWidth", "60");
        retype(p, "TxtPanelSeam", "1");
        EXPECT_TRUE(label->isHidden()) << label->text().toStdString();
        ASSERT_TRUE(p->plan().has_value());
        EXPECT_EQ(p->plan()->panels.size(), mendedBoundaries.size() + 1);
    }
    EXPECT_EQ(window->Panels.boundaries, mendedBoundaries);
}

// A plan that leaves pieces uncut (a roll too short, too few panels): the
// panels and why named in red as the core names them, in the window's unit,
// the plan drawn without them, no totals and every export waiting; a roll
// long enough brings the totals and the exports back.
TEST_F(PanelsTest, UnplacedPiecesNamedInRedAndTheExportsWait) {
    calculatePractical();
    FrmPanels* p = open();
    auto* label = part<QLabel>(p, "LblProblem");
    const char* exports[] = {"CmdSavePanelsCsv", "CmdSaveCornersCsv",    "CmdSaveCutListCsv",
                             "CmdSaveDxf",       "CmdSaveCuttingReport", "CmdPrintPiece"};
    auto coreProblem = [&](DrawingUnit unit) {
        const PanelPlan plan = BuildPanels(window->calculateCommand().calculation(), window->Panels);
        const std::optional<std::string> problem =
            UnplacedPiecesProblem(plan, PlanRolls(plan, window->Panels), window->Panels, unit);
        return QString::fromStdString(problem.value_or("(none)"));
    };
    const struct {
        const char* name;
        int mode; // the boundary mode's index
        const char* field;
        const char* text;
        const char* start;
    } cases[] = {
        {"roll of a yard", 0, "TxtRollLength", "1", "Panels 1 to "},
        {"one panel", 1, "TxtPanelCount", "1",
         "Panel 1 is not placed: it is cut taller than the roll is wide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        part<QComboBox>(p, "CboBoundaryMode")->setCurrentIndex(c.mode);
        retype(p, c.field, c.text);
        EXPECT_FALSE(label->isHidden());
        EXPECT_TRUE(label->text().startsWith(QString::fromLatin1(c.start))) << label->text().toStdString();
        EXPECT_EQ(label->text(), coreProblem(DrawingUnit::Inches));
        EXPECT_EQ(p->problem(), label->text());
        ASSERT_TRUE(p->plan().has_value());
        EXPECT_FALSE(p->rolls().tooTall.empty() && p->rolls().tooLong.empty());
        EXPECT_EQ(totals(p), "");
        EXPECT_EQ(part<QTableWidget>(p, "TblCutList")->rowCount(), 0);
        for (const char* name : exports)
            EXPECT_FALSE(part<QPushButton>(p, name)->isEnabled()) << name;
        EXPECT_TRUE(recorder.seen.empty());
        // In centimetres the roll's figures change unit.
        part<QComboBox>(p, "CboUnits")->setCurrentIndex(1);
        EXPECT_EQ(label->text(), coreProblem(DrawingUnit::Centimetres));
        part<QComboBox>(p, "CboUnits")->setCurrentIndex(0);
        // Mended.
        retype(p, "TxtRollLength", "100");
        part<QComboBox>(p, "CboBoundaryMode")->setCurrentIndex(0);
        EXPECT_TRUE(label->isHidden());
        EXPECT_EQ(totals(p), coreTotals(window->Panels));
        for (const char* name : exports)
            EXPECT_TRUE(part<QPushButton>(p, name)->isEnabled()) << name;
    }
}

// Beside the plan, every placed piece as the core's cut list gives it, in
// the window's unit, and saved as its CSV; the order by whole rolls or by
// the yard is a choice whose totals are the core's.
TEST_F(PanelsTest, CutListBesideThePlanAndTheOrderChoice) {
    calculatePractical();
    FrmPanels* p = open();
    auto* table = part<QTableWidget>(p, "TblCutList");
    ASSERT_NE(table, nullptr);
    for (DrawingUnit unit : {DrawingUnit::Inches, DrawingUnit::Centimetres}) {
        part<QComboBox>(p, "CboUnits")->setCurrentIndex(unit == DrawingUnit::Inches ? 0 : 1);
        const std::vector<std::vector<std::string>> rows = CutListTable(*p->plan(), p->rolls(), unit);
        ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size() - 1));
        ASSERT_EQ(table->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(table->horizontalHeaderItem(c)->text().toStdString(),
                      rows[0][static_cast<std::size_t>(c)]);
            for (int r : {0, table->rowCount() - 1})
                EXPECT_EQ(table->item(r, c)->text().toStdString(),
                          rows[static_cast<std::size_t>(r) + 1][static_cast<std::size_t>(c)]);
        }
    }
    part<QComboBox>(p, "CboUnits")->setCurrentIndex(0);

    const QString path = QDir::current().filePath(QStringLiteral("CUTLIST.csv"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&path](QWidget*, const filedialogs::SaveRequest&) { return path; });
    QTest::mouseClick(part<QPushButton>(p, "CmdSaveCutListCsv"), Qt::LeftButton);
    filedialogs::setChooser(previous);
    EXPECT_EQ(readFile(path.toStdString().c_str()), CutListCsv(*p->plan(), p->rolls()));

    auto* orderBy = part<QComboBox>(p, "CboOrderBy");
    ASSERT_NE(orderBy, nullptr);
    EXPECT_EQ(orderBy->currentIndex(), 0);
    EXPECT_TRUE(totals(p).contains(QStringLiteral("\nRolls To Order = ")));
    orderBy->setCurrentIndex(1);
    EXPECT_EQ(window->Panels.orderBy, OrderBy::Yards);
    EXPECT_EQ(totals(p), coreTotals(window->Panels));
    EXPECT_FALSE(totals(p).contains(QStringLiteral("Rolls To Order")));
    orderBy->setCurrentIndex(0);
    EXPECT_EQ(window->Panels, PanelSettings{});
}

// The window's settings go into the design file and come back with it; an
// edit in the window marks the design modified.
TEST_F(PanelsTest, SettingsKeptInTheDesignFile) {
    calculatePractical();
    FrmPanels* p = open();
    const QString path = QDir::current().filePath(QStringLiteral("cut.gorecraft"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&path](QWidget*, const filedialogs::SaveRequest&) { return path; });
    widget<QAction>("mnusaveas")->trigger();
    filedialogs::setChooser(previous);
    ASSERT_FALSE(window->session().modified());

    retype(p, "TxtRollWidth", "54");
    part<QComboBox>(p, "CboBoundaryMode")->setCurrentIndex(1);
    retype(p, "TxtPanelCount", "9");
    retype(p, "TxtFabricWeight", "1.1");
    retype(p, "TxtOrderMargin", "20");
    EXPECT_TRUE(window->session().modified());
    const PanelSettings edited = window->Panels;
    EXPECT_EQ(edited.rollWidth, 54);
    EXPECT_EQ(edited.mode, BoundaryMode::Count);
    EXPECT_EQ(edited.count, 9);
    EXPECT_DOUBLE_EQ(*edited.fabricWeight, 1.1 / OzPerYd2PerLbPerIn2);
    EXPECT_DOUBLE_EQ(edited.orderMargin, 0.2);
    widget<QAction>("mnusave")->trigger();
    EXPECT_FALSE(window->session().modified());

    // A fresh design puts the defaults in the fields; opening the file brings
    // the saved settings back into the window.
    widget<QAction>("mnunew")->trigger();
    EXPECT_EQ(window->Panels, PanelSettings{});
    EXPECT_EQ(part<QLineEdit>(p, "TxtRollWidth")->text(), "60");
    ASSERT_TRUE(window->session().openFile(path));
    EXPECT_EQ(window->Panels, edited);
    EXPECT_EQ(part<QLineEdit>(p, "TxtRollWidth")->text(), "54");
    EXPECT_EQ(part<QLineEdit>(p, "TxtPanelCount")->text(), "9");
    EXPECT_EQ(part<QComboBox>(p, "CboBoundaryMode")->currentIndex(), 1);
    EXPECT_EQ(part<QLineEdit>(p, "TxtFabricWeight")->text(), "1.1");
    EXPECT_FALSE(window->session().modified());
}

} // namespace

// In centimetres the totals are metric throughout: lengths in m, areas in
// m², weights in kg, no yards, pounds or metres twins; in inches yards, yd²
// and lb, each length once.
TEST_F(PanelsTest, TotalsInOneSetOfUnits) {
    calculatePractical();
    FrmPanels* p = open();
    part<QComboBox>(p, "CboUnits")->setCurrentIndex(1);
    const QString cm = totals(p);
    for (const char* customary : {" yd", " lb", "in Metres", " m2"})
        EXPECT_FALSE(cm.contains(QLatin1String(customary))) << customary << "\n" << cm.toStdString();
    EXPECT_TRUE(cm.contains(QStringLiteral("Fabric Area Bought = "))) << cm.toStdString();
    EXPECT_TRUE(cm.contains(QString::fromUtf8(" m\u00b2\n")));
    EXPECT_TRUE(
        cm.contains(QRegularExpression(QStringLiteral("\nFabric To Order = [0-9]+\\.[0-9][0-9] m\n"))));
    EXPECT_TRUE(
        cm.contains(QRegularExpression(QStringLiteral("\nFabric Weight = [0-9]+\\.[0-9][0-9] kg\n"))));
    EXPECT_EQ(part<QLabel>(p, "LblStatus")->text(), "");
    part<QComboBox>(p, "CboUnits")->setCurrentIndex(0);
    const QString in = totals(p);
    for (const char* metric : {" m\n", " kg", "in Metres", " yd2"})
        EXPECT_FALSE(in.contains(QLatin1String(metric))) << metric;
    EXPECT_TRUE(in.contains(QString::fromUtf8(" yd\u00b2\n")));
    EXPECT_TRUE(
        in.contains(QRegularExpression(QStringLiteral("\nFabric To Order = [0-9]+\\.[0-9][0-9] yd\n"))));
}
