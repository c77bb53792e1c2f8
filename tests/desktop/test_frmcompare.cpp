// The compare window: designs added from files and from the main window's
// runs, solved off the window's thread, their figures and differences in the
// table, failed designs listed with their outcomes, and the stop.

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <deque>

#include "core/drawing/drawingfigures.h"
#include "core/study/compare.h"
#include "desktop/frmcompare.h"
#include "desktop/support/filedialogs.h"
#include "support/windowtest.h"

namespace {

const FieldTexts ReferenceFields = {"1800", "0", "0", "0", "12", "6", "0", "20"};
const FieldTexts PracticalFields = practicalFields();

class CompareTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        previous_ = filedialogs::setOpenChooser([this](QWidget*, const filedialogs::OpenRequest& r) {
            asked.push_back(r);
            if (answers.empty())
                return QString();
            const QString path = answers.front();
            answers.pop_front();
            return path;
        });
    }
    void TearDown() override { filedialogs::setOpenChooser(previous_); }

    // Writes a design file into the scratch directory and returns its path.
    static QString designFile(const char* name, const FieldTexts& fields) {
        DesignFile design;
        design.fields = fields;
        writeFile(name, DesignText(design).c_str());
        return QDir::current().absoluteFilePath(QString::fromLatin1(name));
    }

    FrmCompare* open() {
        widget<QAction>("mnucompare")->trigger();
        FrmCompare* c = window->compare();
        EXPECT_NE(c, nullptr);
        waitForSolve(c);
        return c;
    }
    static void waitForSolve(FrmCompare* c) {
        EXPECT_TRUE(QTest::qWaitFor([c] { return !c->busy(); }, 20000));
    }
    void addFile(FrmCompare* c, const QString& path) {
        answers.push_back(path);
        QTest::mouseClick(part<QPushButton>(c, "CmdAddFile"), Qt::LeftButton);
        waitForSolve(c);
    }
    template <class T = QWidget> static T* part(FrmCompare* c, const char* name) {
        return c->findChild<T*>(QString::fromLatin1(name));
    }
    static QString cell(FrmCompare* c, int row, int column) {
        const QTableWidgetItem* item = part<QTableWidget>(c, "TblCompare")->item(row, column);
        return item ? item->text() : QString();
    }
    // The headings' first lines: the current design's second names its
    // source and time.
    static QStringList headings(FrmCompare* c) {
        auto* table = part<QTableWidget>(c, "TblCompare");
        QStringList out;
        for (int k = 0; k < table->columnCount(); ++k)
            out << table->horizontalHeaderItem(k)->text().section(QLatin1Char('\n'), 0, 0);
        return out;
    }
    static QString currentHeading(FrmCompare* c) {
        return part<QTableWidget>(c, "TblCompare")->horizontalHeaderItem(0)->text();
    }

    std::deque<QString> answers;
    std::vector<filedialogs::OpenRequest> asked;

private:
    filedialogs::OpenChooser previous_;
};

} // namespace

// Two design files beside the current design: each column holds the figures
// of that design's own run, and each difference column the design less the
// current design. No file of a run is written.
TEST_F(CompareTest, TableHoldsTheFiguresOfTwoSolvedDesigns) {
    typeFields(PracticalFields);
    FrmCompare* c = open();
    EXPECT_EQ(c->windowTitle(), "Gorecraft Compare");
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isModal());
    const QString reference = designFile("reference.gorecraft", ReferenceFields);
    FieldTexts small = PracticalFields;
    small[4] = "8"; // gores
    small[0] = "600";
    addFile(c, reference);
    addFile(c, designFile("small.gorecraft", small));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.front().filter, "Gorecraft design (*.gorecraft)");
    EXPECT_EQ(asked.back().directory, QDir::current().absolutePath()); // where the last one came from

    EXPECT_EQ(headings(c), QStringList({"Current design", "reference.gorecraft", "vs current",
                                        "small.gorecraft", "vs current"}));
    const std::vector<SummaryRow> current = [] {
        const Calculation& calc = practical();
        return SummaryRows(calc.inputs, calc.summary);
    }();
    auto* table = part<QTableWidget>(c, "TblCompare");
    ASSERT_EQ(table->rowCount(), static_cast<int>(current.size()) + 1);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Outcome");
    const FieldTexts* others[] = {&ReferenceFields, &small};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Calculation calc = solvedCalculation(*others[k]);
        const std::vector<SummaryRow> rows = SummaryRows(calc.inputs, calc.summary);
        const int column = 1 + 2 * k;
        EXPECT_EQ(cell(c, 0, 0), "Completed");
        EXPECT_EQ(cell(c, 0, column), "Completed");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(rows[r].label);
            const int row = static_cast<int>(r) + 1;
            EXPECT_EQ(table->verticalHeaderItem(row)->text(), rows[r].label);
            EXPECT_EQ(cell(c, row, 0),
                      QString::fromStdString(DrawingFigure(current[r], DrawingUnit::Inches)));
            EXPECT_EQ(cell(c, row, column),
                      QString::fromStdString(DrawingFigure(rows[r], DrawingUnit::Inches)));
            const std::optional<FigureDifference> d = Difference(rows[r], current[r], DrawingUnit::Inches);
            ASSERT_TRUE(d);
            EXPECT_EQ(cell(c, row, column + 1), QString::fromStdString(DifferenceText(rows[r], *d)));
        }
    }
    // Rows worked by hand from the two designs' entries: 8 gores against 12,
    // 600 lb against 1000 lb.
    EXPECT_EQ(cell(c, 11, 4), "-4 (-33.33%)");
    EXPECT_EQ(cell(c, 7, 4), "-400 pounds (-40%)");
    EXPECT_EQ(cell(c, 9, 2), "-120.00 in (-100%)"); // the reference has no 10 ft parachute hole

    ASSERT_EQ(c->compared().size(), 3u);
    for (const FrmCompare::Compared& d : c->compared())
        EXPECT_TRUE(d.outline.has_value()) << d.result.name;
    EXPECT_NE(c->compared()[0].colour, c->compared()[1].colour);
    EXPECT_NE(c->compared()[1].colour, c->compared()[2].colour);
    EXPECT_EQ(part<QLabel>(c, "LblStatus")->text(), "3 of 3 designs solved.");
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");

    // A third design fills the comparison; removing the selected one frees a place.
    addFile(c, reference);
    EXPECT_FALSE(part<QPushButton>(c, "CmdAddFile")->isEnabled());
    table->selectColumn(4); // small.gorecraft's difference
    ASSERT_TRUE(part<QPushButton>(c, "CmdRemove")->isEnabled());
    EXPECT_EQ(part<QLabel>(c, "LblStatus")->text(), "4 of 4 designs solved.");
    QTest::mouseClick(part<QPushButton>(c, "CmdRemove"), Qt::LeftButton);
    EXPECT_EQ(headings(c), QStringList({"Current design", "reference.gorecraft", "vs current",
                                        "reference.gorecraft", "vs current"}));
    EXPECT_EQ(part<QLabel>(c, "LblStatus")->text(), "3 of 3 designs solved."); // the count follows
    EXPECT_TRUE(part<QPushButton>(c, "CmdAddFile")->isEnabled());
}

// A design that is refused, that fails or whose search freezes is listed
// with its outcome and drawn nowhere; with the current design unsolved there
// are no differences, and the status says why.
TEST_F(CompareTest, FailedDesignsShowTheirOutcome) {
    FrmCompare* c = open(); // a fresh window: the current design is refused
    FieldTexts refused = PracticalFields;
    refused[4] = "none";
    addFile(c, designFile("frozen.gorecraft", {"100", "40", "0", "0", "4", "6", "0", "20"}));
    addFile(c, designFile("refused.gorecraft", refused));
    addFile(c, designFile("practical.gorecraft", PracticalFields));
    EXPECT_EQ(headings(c), QStringList({"Current design", "frozen.gorecraft", "refused.gorecraft",
                                        "practical.gorecraft"}));
    EXPECT_EQ(cell(c, 0, 0), "Invalid Entry: Payload Weight must be a positive number");
    EXPECT_TRUE(cell(c, 0, 1).startsWith("No Convergence: The search for the mouth angle settled at "))
        << cell(c, 0, 1).toStdString();
    EXPECT_EQ(cell(c, 0, 2), "Invalid Entry: Number of Gores must be a positive number");
    EXPECT_EQ(cell(c, 0, 3), "Completed");
    EXPECT_EQ(cell(c, 1, 1), "");
    EXPECT_FALSE(cell(c, 1, 3).isEmpty());
    const bool drawn[] = {false, false, false, true};
    ASSERT_EQ(c->compared().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(c->compared()[k].outline.has_value(), drawn[k]) << c->compared()[k].result.name;
    EXPECT_EQ(
        part<QLabel>(c, "LblStatus")->text(),
        "1 of 4 designs solved. The current design did not solve, so there are no differences to show.");

    // A file that is no design is refused through the message seam and not added.
    writeFile("broken.gorecraft", "{");
    recorder.seen.clear();
    part<QTableWidget>(c, "TblCompare")->selectColumn(1);
    QTest::mouseClick(part<QPushButton>(c, "CmdRemove"), Qt::LeftButton);
    addFile(c, QDir::current().absoluteFilePath("broken.gorecraft"));
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Add Design");
    EXPECT_TRUE(
        recorder.seen[0].message.text().startsWith(QDir::current().absoluteFilePath("broken.gorecraft")))
        << recorder.seen[0].message.text().toStdString();
    EXPECT_EQ(headings(c), QStringList({"Current design", "refused.gorecraft", "practical.gorecraft"}));
}

// The main window's runs, failed ones too, are offered newest first; one
// added is solved again from the texts it ran with, whatever the fields hold
// now, and the current design is read afresh each time.
TEST_F(CompareTest, RunsOfTheMainWindowCanBeAdded) {
    typeFields(PracticalFields);
    QTest::mouseClick(calculate, Qt::LeftButton);
    window->field(Field::NumGores)->setText(QStringLiteral("none"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    window->field(Field::NumGores)->setText(QStringLiteral("16"));
    FrmCompare* c = open();
    auto* runs = part<QComboBox>(c, "CboRuns");
    ASSERT_EQ(runs->count(), 2);
    EXPECT_EQ(runs->itemText(0), "Run 2: 1000 lb, 15 ft mouth, none gores (refused)");
    EXPECT_EQ(runs->itemText(1), "Run 1: 1000 lb, 15 ft mouth, 12 gores (completed)");
    runs->setCurrentIndex(1);
    QTest::mouseClick(part<QPushButton>(c, "CmdAddRun"), Qt::LeftButton);
    waitForSolve(c);
    runs->setCurrentIndex(0);
    QTest::mouseClick(part<QPushButton>(c, "CmdAddRun"), Qt::LeftButton);
    waitForSolve(c);
    EXPECT_EQ(headings(c), QStringList({"Current design", "Run 1", "vs current", "Run 2", "vs current"}));
    EXPECT_EQ(cell(c, 11, 0), "16");
    EXPECT_EQ(cell(c, 11, 1), "12");
    EXPECT_EQ(cell(c, 11, 2), "-4 (-25%)");
    EXPECT_EQ(cell(c, 0, 3), "Invalid Entry: Number of Gores must be a positive number");
    EXPECT_EQ(cell(c, 11, 4), "");

    // A later run is offered at once.
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(runs->itemText(0), "Run 3: 1000 lb, 15 ft mouth, 16 gores (completed)");
}

// The current design's column follows every completed run of the main
// window, named with its time, without a solve of its own; a refused run
// leaves it. The other designs stay as they were solved, their differences
// now against the run.
TEST_F(CompareTest, CurrentDesignFollowsEveryCompletedRun) {
    typeFields(PracticalFields);
    FrmCompare* c = open();
    EXPECT_TRUE(currentHeading(c).startsWith("Current design\n(fields at "))
        << currentHeading(c).toStdString();
    addFile(c, designFile("practical.gorecraft", PracticalFields));
    EXPECT_EQ(cell(c, 11, 2), "0 (0%)");

    window->field(Field::NumGores)->setText(QStringLiteral("16"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_FALSE(c->busy());
    const QRegularExpression run(QStringLiteral("^Current design\n\\(run at \\d\\d:\\d\\d:\\d\\d\\)$"));
    EXPECT_TRUE(run.match(currentHeading(c)).hasMatch()) << currentHeading(c).toStdString();
    EXPECT_EQ(cell(c, 11, 0), "16");
    EXPECT_EQ(cell(c, 11, 1), "12");
    EXPECT_EQ(cell(c, 11, 2), "-4 (-25%)");
    FieldTexts sixteen = PracticalFields;
    sixteen[4] = "16";
    const Calculation calc = solvedCalculation(sixteen);
    EXPECT_EQ(cell(c, 1, 0), QString::fromStdString(DrawingFigure(SummaryRows(calc.inputs, calc.summary)[0],
                                                                  DrawingUnit::Inches)));
    ASSERT_TRUE(c->compared().front().outline.has_value());

    window->field(Field::NumGores)->setText(QStringLiteral("none"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(cell(c, 11, 0), "16");
}

// Centimetres as in the drawings: every figure and difference metric; Copy
// puts the table on the clipboard as tab-separated text in the unit shown.
TEST_F(CompareTest, UnitsLikeTheDrawingsAndACopyOfTheTable) {
    typeFields(PracticalFields);
    FrmCompare* c = open();
    FieldTexts small = PracticalFields;
    small[4] = "8";
    addFile(c, designFile("small.gorecraft", small));
    part<QComboBox>(c, "CboUnits")->setCurrentIndex(1);
    const Calculation& calc = practical();
    const std::vector<SummaryRow> rows = SummaryRows(calc.inputs, calc.summary);
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(cell(c, static_cast<int>(r) + 1, 0),
                  QString::fromStdString(DrawingFigure(rows[r], DrawingUnit::Centimetres)));
    EXPECT_TRUE(cell(c, 1, 0).endsWith(QString::fromUtf8(" m\u00b3"))) << cell(c, 1, 0).toStdString();
    EXPECT_TRUE(cell(c, 8, 0).endsWith(" cm")); // the mouth
    EXPECT_TRUE(cell(c, 8, 2).startsWith("0.00 cm")) << cell(c, 8, 2).toStdString();

    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(part<QPushButton>(c, "CmdCopyTable"), Qt::LeftButton);
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), part<QTableWidget>(c, "TblCompare")->rowCount() + 1);
    EXPECT_EQ(lines[0], "\tCurrent design\tsmall.gorecraft\tvs current");
    EXPECT_EQ(lines[1], "Outcome\tCompleted\tCompleted\t");
    EXPECT_EQ(lines[12], "Number of Gores\t12\t8\t-4 (-33.33%)");
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).value(1), cell(c, 1, 0));
    EXPECT_TRUE(part<QLabel>(c, "LblStatus")->text().startsWith("Table copied: 2 designs"));
}

// As the window opens, the table holds three designs and their two
// differences without a scroll across.
TEST_F(CompareTest, TableFitsThreeDesignsAtTheOpeningSize) {
    typeFields(PracticalFields);
    FrmCompare* c = open();
    addFile(c, designFile("reference-design.gorecraft", ReferenceFields));
    addFile(c, designFile("practical-design.gorecraft", PracticalFields));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    auto* table = part<QTableWidget>(c, "TblCompare");
    ASSERT_EQ(table->columnCount(), 5);
    int width = 0;
    for (int k = 0; k < table->columnCount(); ++k)
        width += table->columnWidth(k);
    EXPECT_LE(width, table->viewport()->width());
}

// A design that solves for seconds: the window keeps serving events while it
// solves, with its buttons in the busy state, and the main window stays
// free; Stop ends the solve and lists the design as stopped. A window
// closed mid-solve ends its solve first.
TEST_F(CompareTest, SolvesOffTheWindowsThreadUntilStopped) {
    typeLongRun();
    widget<QAction>("mnucompare")->trigger();
    FrmCompare* c = window->compare();
    ASSERT_NE(c, nullptr);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, c, [&ticks] { ++ticks; });
    timer.start(10);
    QTest::qWait(200);
    EXPECT_TRUE(c->busy());
    EXPECT_GE(ticks, 5); // the event loop ran meanwhile
    EXPECT_TRUE(part<QPushButton>(c, "CmdStop")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(c, "CmdAddFile")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(c, "CmdCompare")->isEnabled());
    EXPECT_EQ(part<QLabel>(c, "LblStatus")->text(), "Solving the current design ...");
    EXPECT_TRUE(calculate->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QTest::mouseClick(part<QPushButton>(c, "CmdStop"), Qt::LeftButton);
    waitForSolve(c);
    EXPECT_EQ(cell(c, 0, 0), "Stopped before its solve ended.");
    EXPECT_FALSE(c->compared().front().outline.has_value());
    EXPECT_TRUE(part<QPushButton>(c, "CmdCompare")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(c, "CmdStop")->isEnabled());

    QTest::mouseClick(part<QPushButton>(c, "CmdCompare"), Qt::LeftButton);
    EXPECT_TRUE(c->busy());
    delete c;
    EXPECT_EQ(window->compare(), nullptr);
}
