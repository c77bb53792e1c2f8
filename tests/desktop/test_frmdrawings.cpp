#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <cerrno>

#include "core/drawing/fullsizelayout.h"
#include "core/drawing/livesearch.h"
#include "desktop/frmdrawings.h"
#include "desktop/fullsizeexport.h"
#include "desktop/support/filedialogs.h"
#include "support/windowtest.h"

namespace {

// Answers every save dialog with the next prepared path (empty: Cancel) and
// file type (empty: the one offered first), and records what it was asked.
class ChooserRecorder {
public:
    ChooserRecorder() {
        previous_ = filedialogs::setChooser([this](QWidget*, const filedialogs::SaveRequest& r) {
            asked.push_back(r);
            offeredFirst.push_back(r.selectedFilter ? *r.selectedFilter : QString());
            if (r.selectedFilter && !answerFilter.isEmpty())
                *r.selectedFilter = answerFilter;
            return answer;
        });
    }
    ~ChooserRecorder() { filedialogs::setChooser(previous_); }
    ChooserRecorder(const ChooserRecorder&) = delete;
    ChooserRecorder& operator=(const ChooserRecorder&) = delete;

    QString answer;
    QString answerFilter;
    std::vector<filedialogs::SaveRequest> asked;
    std::vector<QString> offeredFirst; // the type each dialog showed first

private:
    filedialogs::Chooser previous_;
};

class DrawingsTest : public MainWindowFixture {
protected:
    FrmDrawings* open() {
        widget<QAction>("mnudrawings")->trigger();
        FrmDrawings* d = window->drawings();
        EXPECT_NE(d, nullptr);
        return d;
    }
    template <class T = QWidget> T* part(FrmDrawings* d, const char* name) {
        return d->findChild<T*>(QString::fromLatin1(name));
    }
    void calculateAndCloseResults() {
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_FALSE(recorder.seen.empty());
        ASSERT_EQ(recorder.seen.back().message.title, "Results");
    }
    void clearFields() {
        for (int i = 0; i < FieldCount; ++i)
            window->field(static_cast<Field>(i))->clear();
    }
    // The full-size print is written on a thread of its own.
    void waitForPrint(FrmDrawings* d) {
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->writingFullSize(); }, 120000));
    }
    // Every file of the scratch directory.
    QStringList files() const { return QDir::current().entryList(QDir::Files | QDir::Hidden); }

    ChooserRecorder chooser;
};

} // namespace

TEST_F(DrawingsTest, TheLastToolsItemOpensOneWindow) {
    QMenu* tools = widget<QMenu>("mnutools");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->actions().back()->text(), "&Drawings ...");
    EXPECT_EQ(window->drawings(), nullptr); // created on first use
    FrmDrawings* d = open();
    EXPECT_EQ(d->windowTitle(), "Gorecraft Drawings");
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_NE(d->minimumSize(), d->maximumSize()); // resizable
    EXPECT_FALSE(d->hasDesign());
    for (const char* button : {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"})
        EXPECT_FALSE(part(d, button)->isEnabled()) << button;
    EXPECT_EQ(open(), d);
    EXPECT_EQ(part<QComboBox>(d, "CboUnits")->itemText(1), "Centimetres");
    EXPECT_EQ(part<QComboBox>(d, "CboPaper")->count(), static_cast<int>(std::size(AllPapers)));
    EXPECT_FALSE(part<QCheckBox>(d, "ChkOutlineOnly")->isChecked());
}

// Every successful run is drawn; a window opened afterwards shows the last
// one; a failed run leaves the last good design.
TEST_F(DrawingsTest, ShowsEverySuccessfulRun) {
    typeReference();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    ASSERT_TRUE(d->hasDesign());
    EXPECT_EQ(d->pattern().pieces[0].stations.size(),
              static_cast<std::size_t>(window->calculateCommand().calculation().geometry.LastPatternRow + 1));
    EXPECT_EQ(d->pattern().length, window->calculateCommand().calculation().geometry.TotalGoreLength);
    for (const char* button : {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"})
        EXPECT_TRUE(part(d, button)->isEnabled()) << button;
    EXPECT_EQ(part<QLabel>(d, "LblPages")->text(),
              QStringLiteral("%1 pages").arg(FullSizePageCount(d->pattern(), d->paper())));

    clearFields();
    typePractical();
    calculateAndCloseResults();
    EXPECT_TRUE(d->pattern().holeEdge);
    const double practicalLength = d->pattern().length;

    // Rights and lefts double the pieces; the page count follows.
    const QString single = part<QLabel>(d, "LblPages")->text();
    part<QCheckBox>(d, "ChkRightsAndLefts")->setChecked(true);
    EXPECT_EQ(d->pattern().pieces.size(), 2u);
    EXPECT_EQ(part<QLabel>(d, "LblPages")->text(),
              QStringLiteral("%1 pages").arg(FullSizePageCount(d->pattern(), d->paper())));
    EXPECT_NE(part<QLabel>(d, "LblPages")->text(), single);

    // Outline only leaves out the plain inside of the pieces; the count
    // follows, and again on a copy-shop sheet.
    const QString whole = part<QLabel>(d, "LblPages")->text();
    part<QCheckBox>(d, "ChkOutlineOnly")->setChecked(true);
    EXPECT_TRUE(d->outlineOnly());
    EXPECT_EQ(part<QLabel>(d, "LblPages")->text(),
              QStringLiteral("%1 pages").arg(FullSizePageCount(d->pattern(), d->paper(), true)));
    EXPECT_NE(part<QLabel>(d, "LblPages")->text(), whole);
    auto* paper = part<QComboBox>(d, "CboPaper");
    paper->setCurrentIndex(paper->findText(QStringLiteral("36 x 48 in")));
    EXPECT_EQ(d->paper(), Paper::Sheet36x48);
    EXPECT_EQ(part<QLabel>(d, "LblPages")->text(),
              QStringLiteral("%1 pages").arg(FullSizePageCount(d->pattern(), Paper::Sheet36x48, true)));
    part<QCheckBox>(d, "ChkOutlineOnly")->setChecked(false);
    paper->setCurrentIndex(0);

    // A refused run changes nothing.
    window->field(Field::NumGores)->setText(QStringLiteral("0"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(recorder.seen.back().message.title, "Invalid Entry");
    EXPECT_EQ(d->pattern().length, practicalLength);
}

TEST_F(DrawingsTest, LiveSolveFollowsTheSearchAndStops) {
    FrmDrawings* d = open();
    typeLongRun();
    LiveSearch seen;
    QElapsedTimer clock;
    QTimer::singleShot(600, window.get(), [&] {
        seen = d->live();
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    clock.start();
    QTest::mouseClick(calculate, Qt::LeftButton);
    const qint64 ms = clock.elapsed();
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(idle());

    EXPECT_TRUE(seen.active());
    EXPECT_GE(seen.attempt(), 2);
    // The ended attempts, up to the last 16.
    EXPECT_EQ(seen.earlier().size(), std::min<std::size_t>(16, static_cast<std::size_t>(seen.attempt() - 1)));
    EXPECT_TRUE(seen.hasMiss());
    EXPECT_GT(seen.refreshes(), 0);
    EXPECT_LE(seen.refreshes(), ms / 33 + 1); // at most 30 refreshes a second
    EXPECT_FALSE(d->live().active());
    EXPECT_FALSE(d->hasDesign());
    // The stopped search stays; there is no earlier design to go back to.
    EXPECT_EQ(d->live().ending(), LiveSearch::Ending::Stopped);
    EXPECT_FALSE(part(d, "CmdShowLastGood")->isEnabled());
    EXPECT_EQ(part<QLabel>(d, "LblPatternCaption")->text(), "Pattern: no design yet");
}

// During a run each view says whose it is: the profile follows the design
// being solved, the pattern stays the one from before the run and cannot be
// saved until the run ends, and a "Saved" line from before goes. After the
// stop the attempts stay, with how the run ended, until the user asks for
// the last good design; a design that closes is shown as usual.
TEST_F(DrawingsTest, TheViewsNameTheirDesignDuringAndAfterARun) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    auto* profileCaption = part<QLabel>(d, "LblProfileCaption");
    auto* patternCaption = part<QLabel>(d, "LblPatternCaption");
    auto* status = part<QLabel>(d, "LblStatus");
    auto* lastGood = part(d, "CmdShowLastGood");
    const QString practical = QStringLiteral("1000 lb payload, 15 ft mouth, 12 gores");
    EXPECT_EQ(profileCaption->text(), "Profile: " + practical);
    EXPECT_EQ(patternCaption->text(), "Pattern: " + practical);
    EXPECT_FALSE(lastGood->isEnabled());
    chooser.answer = QDir::current().filePath(QStringLiteral("gore.svg"));
    QTest::mouseClick(part(d, "CmdSaveSvg"), Qt::LeftButton);
    ASSERT_TRUE(status->text().startsWith(QStringLiteral("Saved "))) << status->text().toStdString();
    const double practicalLength = d->pattern().length;

    clearFields();
    typeLongRun();
    struct {
        bool seen = false;
        QString profile, pattern, status, headline;
        std::vector<bool> enabled; // the exports, then Show Last Good Design
        std::size_t dialogs = 0;
    } during;
    const std::vector<const char*> exports = {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"};
    QTimer::singleShot(400, window.get(), [&] {
        // As a shortcut key would: past the buttons, straight to the exports.
        d->saveSvg();
        d->saveDxf();
        d->printFullSize();
        during.seen = true;
        during.profile = profileCaption->text();
        during.pattern = patternCaption->text();
        during.status = status->text();
        during.headline = QString::fromStdString(LiveSearchHeadlines(d->live(), d->unit()).at(0));
        for (const char* button : exports)
            during.enabled.push_back(part(d, button)->isEnabled());
        during.enabled.push_back(lastGood->isEnabled());
        during.dialogs = chooser.asked.size();
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_TRUE(during.seen);
    const QString longRun = QStringLiteral("1800 lb payload, 8 ft mouth, 4 gores");
    EXPECT_EQ(during.profile, "Profile: solving " + longRun + " (this run)");
    EXPECT_EQ(during.pattern, "Pattern: last good design, " + practical + " (before this run)");
    EXPECT_EQ(during.status, "Solving " + longRun + ". Saving waits until the run ends.");
    EXPECT_TRUE(during.headline.startsWith(QStringLiteral("Solving: attempt ")))
        << during.headline.toStdString();
    EXPECT_EQ(during.enabled, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(during.dialogs, 1u); // nothing saved mid-run

    const LiveSearch& live = d->live();
    EXPECT_TRUE(live.kept());
    EXPECT_EQ(live.ending(), LiveSearch::Ending::Stopped);
    EXPECT_EQ(profileCaption->text(),
              "Profile: the attempts at " + longRun + " (the last run, not completed)");
    EXPECT_EQ(patternCaption->text(), "Pattern: last good design, " + practical + " (before the last run)");
    EXPECT_EQ(status->text(), QStringLiteral("Stopped by you at attempt %1.\nThe pattern below is the last "
                                             "design that closed.")
                                  .arg(live.attempt()));
    for (const char* button : exports)
        EXPECT_TRUE(part(d, button)->isEnabled()) << button;
    EXPECT_EQ(d->pattern().length, practicalLength);

    ASSERT_TRUE(lastGood->isEnabled());
    QTest::mouseClick(lastGood, Qt::LeftButton);
    EXPECT_FALSE(d->live().kept());
    EXPECT_EQ(profileCaption->text(), "Profile: last good design, " + practical + " (before the last run)");
    EXPECT_EQ(patternCaption->text(),
              profileCaption->text().replace(QStringLiteral("Profile"), QStringLiteral("Pattern")));
    EXPECT_FALSE(lastGood->isEnabled());

    QTest::mouseClick(widget<QCheckBox>("Check1"), Qt::LeftButton);
    typeFields({"1800", "0", "0", "0", "12", "6", "0", "20"});
    calculateAndCloseResults();
    const QString reference = QStringLiteral("1800 lb payload, 0 ft mouth, 12 gores");
    EXPECT_EQ(profileCaption->text(), "Profile: " + reference);
    EXPECT_EQ(patternCaption->text(), "Pattern: " + reference);
    EXPECT_EQ(status->text(), "Design of 1800 lb under a 0 ft mouth, 12 gores.");
    EXPECT_FALSE(lastGood->isEnabled());
}

// A run error and a search that froze leave their attempts and their
// explanation the same way as a stop, until asked for the last good design.
TEST_F(DrawingsTest, FailedRunsLeaveTheirAttemptsUntilAsked) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    const QString practical = QStringLiteral("1000 lb payload, 15 ft mouth, 12 gores");
    struct Case {
        const char* name;
        FieldTexts fields;
        bool refuseFiles;
        const char* box;
        LiveSearch::Ending ending;
        const char* status; // its first line
        const char* searched;
    };
    const Case cases[] = {
        {"files_refused",
         {"1800", "0", "0", "0", "12", "6", "0", "20"},
         true,
         "Program Error",
         LiveSearch::Ending::Failed,
         "The run failed with error 70 (BALLOON.TXT: Permission denied).",
         "1800 lb payload, 0 ft mouth, 12 gores"},
        {"no_convergence", FrozenDesigns[0], false, "No Convergence", LiveSearch::Ending::NoConvergence,
         "The search for the mouth angle settled at 0.00 degrees without closing the envelope:",
         "100 lb payload, 40 ft mouth, 4 gores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileLayer files = SystemFiles();
        if (c.refuseFiles)
            files.create = [](const char*) {
                errno = EACCES;
                return -1;
            };
        window->calculateCommand().setFileLayer(files);
        typeFields(c.fields);
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_EQ(recorder.seen.back().message.title, c.box);
        EXPECT_EQ(d->live().ending(), c.ending);
        EXPECT_TRUE(d->live().kept());
        const QStringList status = part<QLabel>(d, "LblStatus")->text().split(QLatin1Char('\n'));
        EXPECT_EQ(status.front(), c.status) << status.front().toStdString();
        EXPECT_EQ(status.back(), "The pattern below is the last design that closed.");
        EXPECT_EQ(
            part<QLabel>(d, "LblProfileCaption")->text(),
            QStringLiteral("Profile: the attempts at %1 (the last run, not completed)").arg(c.searched));
        EXPECT_EQ(part<QLabel>(d, "LblPatternCaption")->text(),
                  "Pattern: last good design, " + practical + " (before the last run)");
        EXPECT_TRUE(part(d, "CmdSaveDxf")->isEnabled());

        QTest::mouseClick(part(d, "CmdShowLastGood"), Qt::LeftButton);
        EXPECT_FALSE(d->live().kept());
        EXPECT_EQ(part<QLabel>(d, "LblProfileCaption")->text(),
                  "Profile: last good design, " + practical + " (before the last run)");
        EXPECT_FALSE(part(d, "CmdShowLastGood")->isEnabled());
    }
}

TEST_F(DrawingsTest, FrozenSearchStaysOnScreenWithTheExplanation) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    const double practicalLength = d->pattern().length;

    typeFields(FrozenDesigns[0]);
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.back().message.title, "No Convergence");
    const LiveSearch& live = d->live();
    EXPECT_FALSE(live.active());
    EXPECT_TRUE(live.kept());
    EXPECT_FALSE(live.earlier().empty());
    // The last attempt whole, from the 40 ft mouth's rim to where it turned
    // horizontal; the core's tests check the traces point by point.
    EXPECT_NEAR(live.current().back().x, 41.41, 0.005);
    const QString status = part<QLabel>(d, "LblStatus")->text();
    EXPECT_TRUE(status.startsWith(recorder.seen.back().message.lines.join(QStringLiteral("\n"))))
        << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral("The pattern below is the last design that closed.")));
    // The pattern and its exports stay those of the design that closed.
    EXPECT_TRUE(d->hasDesign());
    EXPECT_EQ(d->pattern().length, practicalLength);
    EXPECT_FALSE(part(d, "ProfileView")->grab().isNull());

    // The next design that closes takes the profile back.
    typeFields({"1800", "0", "0", "0", "12", "6", "0", "20"});
    calculateAndCloseResults();
    EXPECT_FALSE(d->live().kept());
    EXPECT_NE(d->pattern().length, practicalLength);
}

TEST_F(DrawingsTest, ExportsWriteTheChosenFiles) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    const std::size_t messagesBefore = recorder.seen.size();

    chooser.answer = QDir::current().filePath(QStringLiteral("gore.svg"));
    QTest::mouseClick(part(d, "CmdSaveSvg"), Qt::LeftButton);
    chooser.answer = QDir::current().filePath(QStringLiteral("gore.dxf"));
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    chooser.answer = QDir::current().filePath(QStringLiteral("gore.pdf"));
    QTest::mouseClick(part(d, "CmdPrintFullSize"), Qt::LeftButton);
    waitForPrint(d);
    EXPECT_EQ(recorder.seen.size(), messagesBefore);
    ASSERT_EQ(chooser.asked.size(), 3u);
    EXPECT_EQ(chooser.asked[0].caption, "Save SVG");
    // The DXF's unit in the caption, the name and both types; R12 first.
    EXPECT_EQ(chooser.asked[1].caption, "Save DXF in inches");
    EXPECT_EQ(QFileInfo(chooser.asked[1].suggested).fileName(), "GORE-in.dxf");
    EXPECT_EQ(chooser.asked[1].filter, "DXF R12 in inches, for any cutter (*.dxf);;"
                                       "DXF R2000 in inches, unit in the header (*.dxf)");
    EXPECT_EQ(chooser.offeredFirst[1], "DXF R12 in inches, for any cutter (*.dxf)");
    // The page count is shown before saving.
    EXPECT_TRUE(chooser.asked[2].caption.contains(part<QLabel>(d, "LblPages")->text()));

    // The SVG is the pattern at 1:1 with a half-inch margin, sized in mm.
    const std::string svg = readFile("gore.svg");
    const QRegularExpression size(QStringLiteral("<svg[^>]* width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const auto match = size.match(QString::fromStdString(svg));
    ASSERT_TRUE(match.hasMatch()) << svg.substr(0, 400);
    const Bounds& b = d->pattern().bounds;
    // The size is whole thousandths of an inch, written to six significant
    // digits: within 0.05 mm up to 10 m.
    EXPECT_NEAR(match.captured(1).toDouble(), (b.width() + 1) * 25.4, 0.0254 + 0.05);
    EXPECT_NEAR(match.captured(2).toDouble(), (b.height() + 1) * 25.4, 0.0254 + 0.05);
    EXPECT_EQ(readFile("gore.dxf").substr(0, 5), "999\r\n");
    EXPECT_EQ(readFile("gore.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(files(), lines({"BALLOON.TXT", "BALLSTEP.TXT", "gore.dxf", "gore.pdf", "gore.svg"}));

    // Centimetres on screen give millimetres in the DXF.
    part<QComboBox>(d, "CboUnits")->setCurrentIndex(1);
    EXPECT_EQ(d->unit(), DrawingUnit::Centimetres);
    chooser.answer = QDir::current().filePath(QStringLiteral("gore-mm.dxf"));
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    EXPECT_EQ(readFile("gore-mm.dxf").substr(0, 49), "999\r\nGorecraft gore pattern, units: millimetres\r\n");
    EXPECT_EQ(chooser.asked.back().caption, "Save DXF in millimetres");
    EXPECT_EQ(QFileInfo(chooser.asked.back().suggested).fileName(), "GORE-mm.dxf");
    EXPECT_NE(readFile("gore-mm.dxf").find("$ACADVER\r\n  1\r\nAC1009\r\n"), std::string::npos);

    // The R2000 type writes R2000, its unit in $INSUNITS, and is offered
    // first, in the name too, the next time.
    chooser.answer = QDir::current().filePath(QStringLiteral("gore-r2000.dxf"));
    chooser.answerFilter = QStringLiteral("DXF R2000 in millimetres, unit in the header (*.dxf)");
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    chooser.answerFilter.clear();
    const std::string r2000 = readFile("gore-r2000.dxf");
    EXPECT_NE(r2000.find("$ACADVER\r\n  1\r\nAC1015\r\n"), std::string::npos);
    EXPECT_NE(r2000.find("$INSUNITS\r\n 70\r\n     4\r\n"), std::string::npos);
    chooser.answer.clear();
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    EXPECT_EQ(QFileInfo(chooser.asked.back().suggested).fileName(), "GORE-mm-r2000.dxf");
    EXPECT_EQ(chooser.offeredFirst.back(), "DXF R2000 in millimetres, unit in the header (*.dxf)");

    // Cancel writes nothing and says nothing.
    chooser.answer.clear();
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    EXPECT_EQ(recorder.seen.size(), messagesBefore);
}

// The unit turns the window's own figures too: the status line follows it
// at once and back, and a DXF saved in centimetres weighs the payload in
// kilograms; a save's report is not overwritten by a later change of unit.
TEST_F(DrawingsTest, CentimetresMakeTheStatusAndTheDxfTitleMetric) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    QLabel* status = part<QLabel>(d, "LblStatus");
    auto* units = part<QComboBox>(d, "CboUnits");
    EXPECT_EQ(status->text(), "Design of 1000 lb under a 15 ft mouth, 12 gores.");
    units->setCurrentIndex(1);
    EXPECT_EQ(status->text(), "Design of 453.59 kg under a 4.57 m mouth, 12 gores.");
    units->setCurrentIndex(0);
    EXPECT_EQ(status->text(), "Design of 1000 lb under a 15 ft mouth, 12 gores.");

    units->setCurrentIndex(1);
    chooser.answer = QDir::current().filePath(QStringLiteral("metric.dxf"));
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    EXPECT_NE(readFile("metric.dxf").find("\r\nHalf-gore pattern: 453.59 kg payload, 12 gores\r\n"),
              std::string::npos);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved ")));
    units->setCurrentIndex(0);
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved ")));
}

// With rights and lefts the exports say so: the SVG's title and description
// and the DXF's title name the panels, not a half gore.
TEST_F(DrawingsTest, RightsAndLeftsAreNamedInTheExports) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    part<QCheckBox>(d, "ChkRightsAndLefts")->setChecked(true);
    chooser.answer = QDir::current().filePath(QStringLiteral("pair.svg"));
    QTest::mouseClick(part(d, "CmdSaveSvg"), Qt::LeftButton);
    chooser.answer = QDir::current().filePath(QStringLiteral("pair.dxf"));
    QTest::mouseClick(part(d, "CmdSaveDxf"), Qt::LeftButton);
    const std::string svg = readFile("pair.svg");
    EXPECT_NE(svg.find("<title>Gorecraft right and left panels</title>"), std::string::npos)
        << svg.substr(0, 600);
    // The description names the lines as they are drawn.
    EXPECT_NE(svg.find("<desc>Right and left panels at full size; solid black: cut line, dashed blue: "
                       "sewing line, thin grey: station line</desc>"),
              std::string::npos);
    EXPECT_EQ(svg.find("alf-gore"), std::string::npos);
    EXPECT_NE(readFile("pair.dxf").find("Right and left panels: 1000 lb payload, 12 gores"),
              std::string::npos);
}

// A save that cannot be done says so and leaves nothing behind: no new file,
// no temporary one, an earlier file of that name untouched.
TEST_F(DrawingsTest, ARefusedSaveLeavesNothingBehind) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    const QStringList before = files();

    struct Case {
        const char* name;
        QString path;
    };
    QDir().mkdir(QStringLiteral("taken.dxf")); // a directory where the file should go
    const Case cases[] = {
        {"no such folder", QDir::current().filePath(QStringLiteral("missing/gore.dxf"))},
        {"a folder of that name", QDir::current().filePath(QStringLiteral("taken.dxf"))},
    };
    for (const Case& c : cases)
        for (const char* button : {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"}) {
            SCOPED_TRACE(std::string(c.name) + " " + button);
            const std::size_t count = recorder.seen.size();
            chooser.answer = c.path;
            QTest::mouseClick(part(d, button), Qt::LeftButton);
            waitForPrint(d);
            ASSERT_EQ(recorder.seen.size(), count + 1);
            const messages::Message& m = recorder.seen.back().message;
            EXPECT_EQ(m.title, "Gorecraft Drawings");
            EXPECT_EQ(m.lines.value(0), "The file could not be saved:");
            EXPECT_EQ(m.lines.value(1), c.path);
            EXPECT_EQ(m.icon, messages::Icon::Exclamation);
            EXPECT_EQ(files(), before);
            EXPECT_TRUE(QFileInfo(QStringLiteral("taken.dxf")).isDir());
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("missing")));
        }
}

// The full-size print is written while the window goes on serving events:
// a timer fires throughout, the progress dialog counts the pages, and the
// exports wait until the file is written.
TEST_F(DrawingsTest, FullSizePrintIsWrittenWhileTheWindowServesEvents) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    part<QCheckBox>(d, "ChkRightsAndLefts")->setChecked(true); // over a thousand Letter pages
    const int pages = FullSizePageCount(d->pattern(), d->paper());
    const std::size_t messagesBefore = recorder.seen.size();

    int ticks = 0;
    QStringList labels;
    bool exportsWaited = true;
    QTimer timer;
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, d, [&] {
        if (!d->writingFullSize())
            return;
        ++ticks;
        for (const char* button : {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"})
            exportsWaited = exportsWaited && !part(d, button)->isEnabled();
        if (auto* dialog = part<QProgressDialog>(d, "DlgFullSizeProgress"))
            labels << dialog->labelText();
    });
    timer.start();
    chooser.answer = QDir::current().filePath(QStringLiteral("gore.pdf"));
    QTest::mouseClick(part(d, "CmdPrintFullSize"), Qt::LeftButton);
    EXPECT_TRUE(d->writingFullSize()); // the click returned with the print under way
    waitForPrint(d);
    timer.stop();

    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(exportsWaited);
    labels.removeDuplicates();
    EXPECT_GE(labels.size(), 2) << labels.join(QStringLiteral(" | ")).toStdString();
    const QRegularExpression label(QStringLiteral("^Writing page ([0-9]+) of %1$").arg(pages));
    for (const QString& l : labels)
        EXPECT_TRUE(label.match(l).hasMatch()) << l.toStdString();
    EXPECT_EQ(recorder.seen.size(), messagesBefore);
    EXPECT_EQ(part<QLabel>(d, "LblStatus")->text(),
              QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(chooser.answer)));
    EXPECT_EQ(readFile("gore.pdf").substr(0, 5), "%PDF-");
    for (const char* button : {"CmdSaveSvg", "CmdSaveDxf", "CmdPrintFullSize"})
        EXPECT_TRUE(part(d, button)->isEnabled()) << button;
    EXPECT_EQ(part<QProgressDialog>(d, "DlgFullSizeProgress"), nullptr);
}

// Cancel in the progress dialog half way through stops the print: no file
// at the chosen name, no temporary beside it, an earlier file of that name
// as it was, and nothing to answer.
TEST_F(DrawingsTest, CancelledFullSizePrintLeavesNoFile) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    part<QCheckBox>(d, "ChkRightsAndLefts")->setChecked(true);
    const int pages = FullSizePageCount(d->pattern(), d->paper());
    const struct {
        const char* name;
        const char* earlier; // the file already at the name, or null
    } cases[] = {{"a new name", nullptr}, {"the name of an earlier file", "an earlier print"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QStringLiteral("gore.pdf"));
        if (c.earlier)
            writeFile("gore.pdf", c.earlier);
        const QStringList before = files();
        const std::size_t messagesBefore = recorder.seen.size();

        chooser.answer = QDir::current().filePath(QStringLiteral("gore.pdf"));
        QTest::mouseClick(part(d, "CmdPrintFullSize"), Qt::LeftButton);
        auto* work = d->findChild<FullSizeExport*>(QStringLiteral("FullSizeExport"));
        auto* dialog = part<QProgressDialog>(d, "DlgFullSizeProgress");
        ASSERT_NE(work, nullptr);
        ASSERT_NE(dialog, nullptr);
        int cancelledAt = 0, lastSeen = 0;
        QObject::connect(work, &FullSizeExport::pageWritten, d, [&](int written, int) {
            lastSeen = written;
            if (!cancelledAt && written >= pages / 3) {
                cancelledAt = written;
                dialog->findChild<QPushButton*>()->click();
            }
        });
        waitForPrint(d);

        ASSERT_GT(cancelledAt, 0);
        EXPECT_LT(lastSeen, pages) << "the print ran to its end";
        EXPECT_EQ(files(), before);
        EXPECT_EQ(readFile("gore.pdf"), c.earlier ? c.earlier : "<missing>");
        EXPECT_EQ(recorder.seen.size(), messagesBefore);
        EXPECT_EQ(part<QLabel>(d, "LblStatus")->text(),
                  QStringLiteral("Not saved: %1").arg(QDir::toNativeSeparators(chooser.answer)));
        EXPECT_TRUE(part(d, "CmdPrintFullSize")->isEnabled());
    }
}

// Opened while a run solves, the window follows it from the next attempt.
TEST_F(DrawingsTest, OpenedDuringARunGoesLive) {
    typeLongRun();
    LiveSearch seen;
    QTimer::singleShot(150, window.get(), [&] { open(); });
    QTimer::singleShot(450, window.get(), [&] {
        seen = window->drawings()->live();
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_NE(window->drawings(), nullptr);
    EXPECT_TRUE(seen.active());
    EXPECT_GT(seen.attempt(), 0);
    EXPECT_GT(seen.refreshes(), 0);
    EXPECT_FALSE(window->drawings()->hasDesign());
    EXPECT_TRUE(idle());
}

// A new design's station table starts at the mouth, wherever the last one
// was scrolled to.
TEST_F(DrawingsTest, StationTableScrollsToTheMouthOnANewDesign) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* table = part<QTableWidget>(d, "TblStations");
    QScrollBar* bar = table->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    window->field(Field::NumGores)->setText(QStringLiteral("16"));
    calculateAndCloseResults();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(table->rowAt(0), 0);
    EXPECT_EQ(table->item(0, 0)->text(), "0");
}

// The drawings say when the main window's fields hold another design than
// the one drawn, and stop saying so when they hold it again or it is run.
TEST_F(DrawingsTest, SaysWhenTheFieldsHoldAnotherDesign) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    QLabel* notice = part<QLabel>(d, "LblFieldsNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isHidden());
    QLineEdit* gores = window->field(Field::NumGores);
    gores->setText(QStringLiteral("16"));
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(),
              "The main window's fields hold another design than the one drawn: Calculate to draw them.");
    gores->setText(QStringLiteral("12"));
    EXPECT_TRUE(notice->isHidden());
    gores->setText(QStringLiteral("none")); // a run that fails leaves the last design drawn
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_FALSE(notice->isHidden());
    gores->setText(QStringLiteral("16"));
    calculateAndCloseResults();
    EXPECT_TRUE(notice->isHidden());
}

// The report of a search that does not converge, however long, scrolls in a
// status area of a fixed height: the views keep their room.
TEST_F(DrawingsTest, LongReportScrollsInAFixedArea) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* area = part<QScrollArea>(d, "ScrStatus");
    ASSERT_NE(area, nullptr);
    const int height = area->height();
    const int profileAndPattern = part(d, "ProfileView")->height() + part(d, "PatternView")->height();
    clearFields();
    const char* frozen[] = {"100", "40", "0", "0", "4", "6", "0", "20"};
    for (int i = 0; i < FieldCount; ++i)
        window->field(static_cast<Field>(i))->setText(QString::fromLatin1(frozen[i]));
    QTest::mouseClick(calculate, Qt::LeftButton);
    QLabel* status = part<QLabel>(d, "LblStatus");
    ASSERT_TRUE(status->text().contains(QStringLiteral("The pattern below is the last design that closed.")))
        << status->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(area->height(), height);
    // The views lose only the line that says the fields hold another design.
    EXPECT_GE(part(d, "ProfileView")->height() + part(d, "PatternView")->height(),
              profileAndPattern - part(d, "LblFieldsNotice")->height() - d->layout()->spacing());
    EXPECT_GT(status->text().count(QLatin1Char('\n')), 2);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

// At its least width the window keeps every control of its bar whole and
// inside it: the bar runs on two rows.
TEST_F(DrawingsTest, BarKeepsEveryControlWholeAtTheLeastWidth) {
    FrmDrawings* d = open();
    d->resize(d->minimumSizeHint());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_LE(d->width(), 800);
    for (const char* name : {"CboUnits", "ChkRightsAndLefts", "CmdFit", "CmdSaveSvg", "CmdSaveDxf",
                             "CboPaper", "ChkOutlineOnly", "CmdPrintFullSize", "CmdPrintTiles"}) {
        QWidget* w = part(d, name);
        ASSERT_NE(w, nullptr) << name;
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d->rect().contains(r)) << name;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name;
    }
}

// The pattern carries the panels' match marks once the design has panel
// settings of its own or its panels window has been opened: in the view and
// in every export alike, from the settings as they are edited. A design whose
// panels were never touched keeps its pattern unmarked.
TEST_F(DrawingsTest, MatchMarksFollowThePanelSettings) {
    typePractical();
    calculateAndCloseResults();
    FrmDrawings* d = open();
    auto marks = [d] {
        std::size_t n = 0;
        for (const PatternPiece& piece : d->pattern().pieces)
            n += piece.marks.size();
        return n;
    };
    auto save = [&](const char* button, const char* name) {
        chooser.answer = QDir::current().filePath(QString::fromLatin1(name));
        QTest::mouseClick(part(d, button), Qt::LeftButton);
        return readFile(name);
    };
    // A piece's marks as numbers, to compare exactly.
    auto figures = [](const PatternPiece& piece) {
        std::vector<double> out;
        for (const auto& [from, to] : piece.marks)
            out.insert(out.end(), {from.x, from.y, to.x, to.y});
        return out;
    };
    auto polylines = [](const std::string& svg) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = svg.find("<polyline", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    EXPECT_EQ(marks(), 0u);
    const std::string plainSvg = save("CmdSaveSvg", "plain.svg");
    const std::string plainDxf = save("CmdSaveDxf", "plain.dxf");
    EXPECT_EQ(plainDxf.find("MARKS"), std::string::npos);

    // A design of its own panel settings is marked by them; back at the
    // defaults it is not.
    DesignFile file = window->design();
    file.panels.rollWidth = 50;
    window->showDesign(file);
    const GorePattern narrow =
        BuildGorePattern(window->calculateCommand().calculation(), false, {file.panels, false});
    ASSERT_FALSE(narrow.pieces.front().marks.empty());
    EXPECT_EQ(figures(d->pattern().pieces.front()), figures(narrow.pieces.front()));
    file.panels = PanelSettings{};
    window->showDesign(file);
    EXPECT_EQ(marks(), 0u);
    EXPECT_EQ(save("CmdSaveDxf", "again.dxf"), plainDxf);

    // The panels window opened puts them in use, at the defaults too, and
    // its edits move the marks.
    widget<QAction>("mnupanels")->trigger();
    const GorePattern defaults =
        BuildGorePattern(window->calculateCommand().calculation(), false, {PanelSettings{}, true});
    EXPECT_EQ(figures(d->pattern().pieces.front()), figures(defaults.pieces.front()));
    auto* rollWidth = window->panels()->findChild<QLineEdit*>(QStringLiteral("TxtRollWidth"));
    ASSERT_NE(rollWidth, nullptr);
    rollWidth->selectAll();
    QTest::keyClicks(rollWidth, QStringLiteral("50"));
    EXPECT_EQ(figures(d->pattern().pieces.front()), figures(narrow.pieces.front()));
    EXPECT_EQ(polylines(save("CmdSaveSvg", "marked.svg")), polylines(plainSvg) + marks());
    EXPECT_NE(save("CmdSaveDxf", "marked.dxf").find("MARKS"), std::string::npos);

    // Rights and lefts: the left piece carries them too.
    part<QCheckBox>(d, "ChkRightsAndLefts")->setChecked(true);
    ASSERT_EQ(d->pattern().pieces.size(), 2u);
    EXPECT_EQ(d->pattern().pieces.back().marks.size(), d->pattern().pieces.front().marks.size());
}
