/*
 * Drives the main window by simulated keys and mouse clicks and checks what a user would notice:
 * layout, menus, focus, message boxes and the two output files. Most tests enter a design, press
 * Calculate and then read recorder.seen, where each entry holds a message together with the button
 * and pointer state at the moment it was shown. A run finishes inside the click or key call that
 * starts it, so anything that must happen during a run has to be scheduled beforehand with a timer
 * or a callback. RealMessageBox does without the fixture and answers a real QMessageBox.
 */
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <clocale>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

#include "desktop/calculatecommand.h"
#include "desktop/frmgorecraft.h"
#include "support/testsupport.h"
#include "support/windowtest.h"

namespace {

class MainWindowTest : public MainWindowFixture {};

} // namespace

TEST_F(MainWindowTest, LayoutAsDesigned) {
    struct Row {
        const char* name;
        // Selects the expected parent, which also fixes the origin of left and top, since
        // geometry() is relative to the parent widget. TxtWeight at 2760, 570 is therefore
        // measured from the corner of Frame1 and not from the client area.
        bool inFrame;
        int left, top, width, height; // twips
        const char* text;
    };
    // The sizes are divided by 15 to get pixels, and each one divides without remainder.
    // CmdCalculate, for example, is expected at 368, 48 with a size of 89 by 25. A new row should
    // use multiples of 15, or the integer division silently rounds it down.
    const Row rows[] = {
        {"CmdCalculate", false, 5520, 720, 1335, 375, "&Calculate"},
        {"CmdStop", false, 5760, 1320, 855, 375, "&Stop"},
        {"Frame1", false, 360, 360, 4455, 4695, "Input Parameters"},
        {"Label1", true, 120, 600, 2175, 255, "Payload Weight (lb)"},
        {"Label2", true, 120, 960, 1815, 255, "Mouth Diameter (ft)"},
        {"Label3", true, 120, 1320, 2295, 255, "Parachute Diameter (ft)"},
        {"Label4", true, 120, 1680, 2295, 255, "Material Weight (oz/yd2)"},
        {"Label5", true, 120, 2040, 2295, 255, "Number of Gores"},
        {"Label7", true, 120, 2400, 2295, 255, "Station Length (in)"},
        {"Label9", true, 120, 2760, 1935, 255, "Seam Allowance (in)"},
        {"Label6", true, 120, 3120, 2175, 255, "Specific Lift (lb/1000 ft3)"},
        {"TxtWeight", true, 2760, 570, 1095, 285, ""},
        {"TxtMouthDiam", true, 2760, 960, 1095, 285, ""},
        {"TxtParachuteDiam", true, 2760, 1320, 1095, 285, ""},
        {"TxtMatWeight", true, 2760, 1680, 1095, 285, ""},
        {"TxtNumGores", true, 2760, 2040, 1095, 285, ""},
        {"TxtStationLength", true, 2760, 2400, 1095, 285, ""},
        {"TxtSeamAllow", true, 2760, 2760, 1095, 285, ""},
        {"TxtSpecificLift", true, 2760, 3120, 1095, 285, ""},
        {"Command1", true, 360, 3480, 1335, 285, "Calculator ..."},
        {"Check1", true, 360, 3840, 255, 375, ""},
        {"Label8", true, 600, 3840, 3255, 495,
         "Variable Specific Lift using maximum temperature/lift from the Calculator"},
    };
    QWidget* client = window->centralWidget();
    // The client area is 487 by 355 pixels. The central widget is measured because the window
    // itself also has to hold the menu bar.
    EXPECT_EQ(client->size(), QSize(7305 / 15, 5325 / 15));
    EXPECT_EQ(window->windowTitle(), "Gorecraft");
    EXPECT_FALSE(window->windowIcon().isNull());
    QWidget* frame = widget("Frame1");
    for (const Row& s : rows) {
        SCOPED_TRACE(s.name);
        QWidget* w = widget(s.name);
        // A missing widget ends the test here, because the next checks dereference the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), s.inFrame ? frame : client);
        EXPECT_EQ(w->geometry(), QRect(s.left / 15, s.top / 15, s.width / 15, s.height / 15));
        QString text;
        // The text is read through a different accessor for each kind of widget. Push buttons and
        // the check box share QAbstractButton. A widget of some other kind would leave text empty
        // and so fail against a row that expects a caption.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        EXPECT_EQ(text, QString::fromLatin1(s.text));
    }
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(widget<QLabel>("Label8")->wordWrap());

    // Resizing moves nothing.
    window->resize(900, 700);
    // Resize and layout events still in the queue are delivered first, so a layout that did move
    // the button would have done so before the comparison.
    QApplication::processEvents();
    EXPECT_EQ(calculate->geometry(), QRect(5520 / 15, 720 / 15, 1335 / 15, 375 / 15));
}

TEST_F(MainWindowTest, MenuBar) {
    struct Item {
        const char* menu;
        const char* menuTitle;
        const char* name;
        const char* caption;
    };
    const Item items[] = {
        {"mnufile", "&File", "mnuprint", "&Print ..."},
        {"mnufile", "&File", "mnuprintpreview", "Print Pre&view ..."},
        {"mnufile", "&File", "mnuexit", "E&xit"},
        {"mnutools", "&Tools", "Mnuoptions", "&Options ..."},
        {"mnutools", "&Tools", "mnuliftcalc", "&Specific Lift Calculator ..."},
        {"mnutools", "&Tools", "mnucompare", "&Compare ..."},
        {"mnutools", "&Tools", "mnupanels", "&Panels ..."},
        {"mnuhelp", "&Help", "mnuinstructions", "&Instructions"},
        {"mnuhelp", "&Help", "mnuguide", "Gorecraft &Guide"},
    };
    const QList<QAction*> menus = window->menuBar()->actions();
    // Exactly three top-level menus are allowed. The items are only looked up by name, so a menu
    // may hold further entries that this table does not list, as it does for the shortcuts tested
    // further down.
    ASSERT_EQ(menus.size(), 3);
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(i.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromLatin1(i.menuTitle));
        auto* action = window->findChild<QAction*>(QString::fromLatin1(i.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(i.caption));
        // Finding the action by name proves only that it belongs to the window; this check ties it
        // to the right menu.
        EXPECT_TRUE(menu->actions().contains(action));
    }
}

TEST_F(MainWindowTest, FocusOrderWalkedWithTab) {
    // Calculate has the focus as soon as the window is up, before any key is sent.
    EXPECT_EQ(QApplication::focusWidget(), calculate);
    const char* order[] = {"CmdCalculate",     "CmdStop",         "TxtWeight",   "TxtMouthDiam",
                           "TxtParachuteDiam", "TxtMatWeight",    "TxtNumGores", "TxtStationLength",
                           "TxtSeamAllow",     "TxtSpecificLift", "Command1",    "Check1"};
    // Stop takes the focus only while it is enabled, as in a run.
    for (bool stopEnabled : {false, true}) {
        SCOPED_TRACE(stopEnabled ? "stop enabled" : "stop disabled");
        stop->setEnabled(stopEnabled);
        // The previous pass ends on Check1 after the Backtab, so each pass puts the focus back on
        // the start of the ring.
        calculate->setFocus();
        // Each step checks where the focus is and then tabs on, so the Tab sent from Check1 is the
        // one that must wrap round to Calculate. With Stop disabled the walk visits 11 of the 12
        // names.
        for (const char* name : order) {
            if (!stopEnabled && QLatin1String(name) == QLatin1String("CmdStop"))
                continue;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(QApplication::focusWidget(), calculate); // round again
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "Check1");
    }
}

TEST_F(MainWindowTest, ClickingTheLabelLeavesTheBoxAlone) {
    // The caption is a separate label and the check box itself has no text, so a click on the
    // words must not toggle the box.
    QTest::mouseClick(widget("Label8"), Qt::LeftButton);
    EXPECT_FALSE(widget<QCheckBox>("Check1")->isChecked());
}

TEST_F(MainWindowTest, EmptyFormIsRejectedAtThePayload) {
    // The fields are still empty, so the first check to fail is the one on the payload.
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& seen = recorder.seen[0];
    EXPECT_EQ(seen.message.title, "Invalid Entry");
    EXPECT_EQ(seen.message.lines, lines({"Payload Weight must be a positive number"}));
    EXPECT_EQ(seen.message.icon, messages::Icon::Exclamation);
    // Never busy for a rejected field.
    EXPECT_TRUE(seen.calculateEnabled);
    EXPECT_FALSE(seen.stopEnabled);
    EXPECT_FALSE(seen.busyPointer);
    EXPECT_EQ(QApplication::focusWidget(), window->field(Field::Weight));
}

TEST_F(MainWindowTest, FirstBadFieldOfSeveralIsReported) {
    // The third value, -1, is the parachute diameter and the first one to be refused. The -2 after
    // it is not reported: a press of Calculate gives one message, and the focus goes to the field
    // that message is about.
    typeDesign({"800", "14", "-1", "-2", "0", "1", "-1", "0"});
    QTest::keyClick(window->field(Field::Weight), Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines, lines({"Parachute Diameter cannot be less than zero"}));
    EXPECT_EQ(QApplication::focusWidget(), window->field(Field::ParachuteDiam));
    // readFile gives "<missing>" for a file that does not exist, so this shows that a rejected
    // entry creates no output.
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
}

TEST_F(MainWindowTest, ReferenceDesignByEnterGivesTheResults) {
    typeReference();
    // Return is sent to the last field instead of clicking the button, so that the test can also
    // check that the focus stays in that field after the run.
    QLineEdit* last = window->field(Field::SpecificLift);
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& seen = recorder.seen[0];
    EXPECT_EQ(seen.message.title, "Results");
    EXPECT_EQ(seen.message.icon, messages::Icon::None);
    ASSERT_EQ(seen.message.lines.size(), 13);
    EXPECT_EQ(seen.message.lines[0], "Results of Calculations:");
    EXPECT_EQ(seen.message.lines[1], "");
    EXPECT_TRUE(seen.message.lines[2].startsWith("Balloon Volume = ")) << seen.message.lines[2].toStdString();
    // A number shown without decimals keeps its point, which is why the text reads ". cubic feet"
    // here and "0. pounds" for the envelope weight.
    EXPECT_TRUE(seen.message.lines[2].endsWith(". cubic feet"));
    EXPECT_EQ(seen.message.lines[4], "Mouth Angle = 50.16 degrees");
    EXPECT_EQ(seen.message.lines[5], "Envelope Weight = 0. pounds");
    EXPECT_EQ(seen.message.lines[7], "Total Gore Length = 1072.64 inches");
    EXPECT_EQ(seen.message.lines.mid(8), lines({"", "These values and the detailed gore dimensions",
                                                "are listed in the BALLOON.TXT output file.",
                                                "Detailed numbers for each incremental step in the",
                                                "calculations are listed in the BALLSTEP.TXT output file."}));
    // The window-side text and the core's agree, CR LF included.
    const std::string expected = ResultsText(window->calculateCommand().calculation().summary);
    EXPECT_EQ(seen.message.text().toStdString(), expected);
    // Idle before the box comes up; the focus back where it was.
    EXPECT_TRUE(seen.calculateEnabled);
    EXPECT_FALSE(seen.stopEnabled);
    EXPECT_FALSE(seen.busyPointer);
    EXPECT_EQ(QApplication::focusWidget(), last);
    // The CR LF on both sides makes this match a whole line of the file and pins the line ending
    // at the same time.
    EXPECT_NE(readFile("BALLOON.TXT").find("\r\nNumber of Gores = 12.\r\n"), std::string::npos);
    EXPECT_NE(readFile("BALLSTEP.TXT"), "<missing>");
}

TEST_F(MainWindowTest, EnterOnTheCheckBoxPressesCalculate) {
    auto* check = widget<QCheckBox>("Check1");
    // The form is left empty on purpose: the payload message is then the proof that Return started
    // Calculate, and the unchecked box shows that the key did not toggle it.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines, lines({"Payload Weight must be a positive number"}));
    EXPECT_FALSE(check->isChecked());
}

TEST_F(MainWindowTest, EnterOnTheCalculatorButtonIsItsOwn) {
    auto* command1 = widget<QPushButton>("Command1");
    int clicks = 0;
    // Counting the clicks separates the two outcomes. Return must press the focused button once,
    // while a press of Calculate on this empty form would have left the payload message in the
    // recorder.
    QObject::connect(command1, &QPushButton::clicked, window.get(), [&] { ++clicks; });
    command1->setFocus();
    QTest::keyClick(command1, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(recorder.seen.empty()); // no Calculate
}

TEST_F(MainWindowTest, RefusedFileShowsTheAccessMessageWhileBusy) {
    // Only create is replaced in the copy of the system's file functions. It fails the way open
    // does, with -1 and errno set, and the text for EACCES, "Permission denied", must come back at
    // the end of the message.
    FileLayer files = SystemFiles();
    files.create = [](const char*) {
        errno = EACCES;
        return -1;
    };
    window->calculateCommand().setFileLayer(files);
    // Starts as true so that the check below fails if the callback never runs. The callback
    // samples the window while the message is up, whereas the later idle() call looks at it after
    // the run has ended.
    bool idleWhileShown = true;
    recorder.onMessage = [&](const messages::Message&) { idleWhileShown = idle(); };
    typeReference();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& seen = recorder.seen[0];
    EXPECT_EQ(seen.message.title, "Program Error");
    EXPECT_EQ(seen.message.icon, messages::Icon::Exclamation);
    EXPECT_EQ(seen.message.lines,
              lines({"The program was halted because the BALLOON.TXT and/or BALLSTEP.TXT",
                     "files are already open in another program, or the disk is write protected.",
                     "Correct the problem and rerun the calculations.", "BALLOON.TXT: Permission denied"}));
    // Still busy while the box is up, idle once it is closed.
    EXPECT_FALSE(seen.calculateEnabled);
    EXPECT_TRUE(seen.stopEnabled);
    EXPECT_TRUE(seen.busyPointer);
    EXPECT_FALSE(idleWhileShown);
    EXPECT_TRUE(idle());
    EXPECT_EQ(QApplication::focusWidget(), calculate);
}

// Known only once the shape is solved: the box comes up after the busy state
// has ended, the focus goes to the parachute field, no file is touched.
TEST_F(MainWindowTest, HoleAsWideAsTheEnvelopeIsRefusedAfterTheSolve) {
    // Known content in BALLOON.TXT reveals any write, even one that would truncate the file.
    // BALLSTEP.TXT is not prepared, so it must still be missing afterwards.
    writeFile("BALLOON.TXT", "previous");
    // The parachute diameter of 60 feet is acceptable as an entry by itself. It is refused only
    // because the solved envelope is 58.47 feet across at its widest, a figure that does not exist
    // before the solve.
    typeDesign({"1800", "0", "60", "0", "12", "6", "0", "20"});
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& seen = recorder.seen[0];
    EXPECT_EQ(seen.message.title, "Invalid Entry");
    EXPECT_EQ(seen.message.icon, messages::Icon::Exclamation);
    EXPECT_EQ(seen.message.lines,
              lines({"Parachute Diameter must be less than the envelope's largest diameter (58.47 feet)"}));
    EXPECT_TRUE(seen.calculateEnabled);
    EXPECT_FALSE(seen.stopEnabled);
    EXPECT_FALSE(seen.busyPointer);
    EXPECT_TRUE(idle());
    EXPECT_EQ(QApplication::focusWidget(), window->field(Field::ParachuteDiam));
    EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
    EXPECT_FALSE(window->calculateCommand().lastRunCompleted());
}

TEST_F(MainWindowTest, GoreCountBeyond16BitsIsTheGenericMessage) {
    // 32768 is one more than 32767, the largest signed 16-bit value, so this is the smallest gore
    // count that overflows.
    typeDesign({"1800", "0", "0", "0", "32768", "6", "0", "20"});
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const auto& seen = recorder.seen[0];
    EXPECT_EQ(seen.message.title, "Program Error");
    // Six lines are required, but only the first four have a fixed wording. The fifth depends on
    // the build, so it is checked only for not being empty.
    ASSERT_EQ(seen.message.lines.size(), 6);
    EXPECT_EQ(
        seen.message.lines.mid(0, 4),
        lines({"The program was stopped due to the following error:", "Overflow",
               "If you were using realistic input values, please send me an email stating the error and "
               "the exact input values used.",
               ""}));
    EXPECT_FALSE(seen.message.lines[4].isEmpty()); // the contact, a build setting
    EXPECT_TRUE(seen.calculateEnabled);            // found before the busy state
    EXPECT_FALSE(seen.busyPointer);
    EXPECT_TRUE(idle());
}

TEST_F(MainWindowTest, StopEndsANonConvergingRunSilently) {
    // Both files get known content, so the comparison after the stop shows that an abandoned run
    // replaces neither of them.
    writeFile("BALLOON.TXT", "previous");
    writeFile("BALLSTEP.TXT", "previous");
    typeLongRun();
    bool busyDuringRun = false;
    // The timer has to be armed before the click, because the click does not return until the run
    // is over. It can fire during the run because events are still handled while the calculation
    // works. The result is kept in busyDuringRun and checked after the click returns.
    QTimer::singleShot(150, window.get(), [&] {
        busyDuringRun = !calculate->isEnabled() && stop->isEnabled() && QApplication::overrideCursor();
        // Enter does nothing while Calculate is disabled.
        QTest::keyClick(window->field(Field::Weight), Qt::Key_Return);
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_TRUE(busyDuringRun);
    // An empty recorder covers both actions of the timer: stopping shows no message, and neither
    // does the Return sent while Calculate was disabled.
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(idle());
    EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "previous");
    EXPECT_EQ(QApplication::focusWidget(), calculate);

    // The next run starts with the flag cleared.
    widget<QCheckBox>("Check1")->setChecked(false);
    // The same window is used for the second run, so the entries of the long run are cleared
    // before the reference design is typed.
    for (int i = 0; i < FieldCount; ++i)
        window->field(static_cast<Field>(i))->clear();
    typeReference();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Results");
}

// A lock on the folder that another program holds past the writer's
// patience: the results come up, and then a warning naming the folder, the
// pair written without the lock.
TEST_F(MainWindowTest, AFolderLockHeldTooLongIsNamedAfterTheResults) {
    // Opens the current folder, the one the output files are written to. O_DIRECTORY makes the
    // call fail if the path is anything but a folder.
    const int holder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // A description of its own: the writer's flock on another open of the
    // folder waits for this one.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    typeReference();
    // The holder stays open for the whole run and is closed only after the click returns, so the
    // lock is never released while the writer waits.
    QTest::mouseClick(widget<QPushButton>("CmdCalculate"), Qt::LeftButton);
    ::close(holder);
    // Two messages are expected and their order matters: the results come first, because the lock
    // problem does not invalidate the calculation.
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].message.title, "Results");
    EXPECT_EQ(recorder.seen[1].message.title, "Warning");
    EXPECT_EQ(recorder.seen[1].message.icon, messages::Icon::Exclamation);
    ASSERT_EQ(recorder.seen[1].message.lines.size(), 1u);
    EXPECT_TRUE(recorder.seen[1].message.lines[0].startsWith(QStringLiteral("The folder ")))
        << recorder.seen[1].message.lines[0].toStdString();
    EXPECT_TRUE(
        recorder.seen[1].message.lines[0].endsWith(QStringLiteral("without waiting longer for its lock.")))
        << recorder.seen[1].message.lines[0].toStdString();
    EXPECT_NE(readFile("BALLOON.TXT"), "");
}

TEST_F(MainWindowTest, FrozenSearchEndsInTheNoConvergenceBox) {
    // Runs parallel to FrozenDesigns: entry i is the first line expected for design i. The loop is
    // bounded by FrozenDesigns, so a design added there needs its line here at the same position.
    const char* firstLines[] = {
        "The search for the mouth angle settled at 0.00 degrees without closing the envelope:",
        "The search for the mouth angle settled at 61.92 degrees without closing the envelope:",
    };
    for (std::size_t i = 0; i < FrozenDesigns.size(); ++i) {
        SCOPED_TRACE(firstLines[i]);
        writeFile("BALLOON.TXT", "previous");
        writeFile("BALLSTEP.TXT", "previous");
        // The recorder keeps adding to its list, so it is emptied for each design; otherwise the
        // second pass would find two messages and fail the size check.
        recorder.seen.clear();
        typeFields(FrozenDesigns[i]);
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_EQ(recorder.seen.size(), 1u);
        const MessageRecorder::Seen& seen = recorder.seen[0];
        EXPECT_EQ(seen.message.title, "No Convergence");
        EXPECT_EQ(seen.message.icon, messages::Icon::Information);
        // Of the eight lines only the first, with the angle, and the last, about the files, are
        // compared. The size check keeps both indexes in range.
        ASSERT_EQ(seen.message.lines.size(), 8);
        EXPECT_EQ(seen.message.lines[0], firstLines[i]);
        EXPECT_EQ(seen.message.lines[7], "BALLOON.TXT and BALLSTEP.TXT were not changed.");
        // The box comes up with pointer and buttons already idle.
        EXPECT_TRUE(seen.calculateEnabled);
        EXPECT_FALSE(seen.stopEnabled);
        EXPECT_FALSE(seen.busyPointer);
        EXPECT_TRUE(idle());
        EXPECT_FALSE(window->calculateCommand().lastRunCompleted());
        EXPECT_EQ(readFile("BALLOON.TXT"), "previous");
        EXPECT_EQ(readFile("BALLSTEP.TXT"), "previous");
    }
}

TEST_F(MainWindowTest, ClosingDuringARunEndsTheProgramCleanly) {
    typeLongRun();
    // Armed before the click for the same reason as in the stop test: the window has to be closed
    // while the calculation is still running inside mouseClick.
    QTimer::singleShot(150, window.get(), [&] { window->close(); });
    QTest::mouseClick(calculate, Qt::LeftButton);
    // Exactly one quit is expected, so neither the close nor the end of the interrupted run may
    // ask for a second one.
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    EXPECT_EQ(readFile("BALLSTEP.TXT"), "<missing>");
}

TEST_F(MainWindowTest, FileExitClosesAndEnds) {
    widget<QAction>("mnuexit")->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST(RealMessageBox, ShowsTitleTextAndIconAndClosesOnOk) {
    // The window is built without the fixture and its recorder, so the message appears as a real
    // modal box.
    FrmGorecraft window;
    // An empty handler means that a request to quit has no effect on the test process.
    window.setQuitHandler([] {});
    window.show();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Answer the box from a timer, as a user would.
    QTimer timer;
    // The timer keeps ticking every 20 ms because the box may not be up at the first tick. It must
    // be started before the click, which blocks in the modal box until OK is pressed.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopping comes first so that no later tick can act on a box that is already closing.
        // Title, text and icon are copied before OK is pressed, because the box need not outlive
        // the click.
        timer.stop();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer.start();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CmdCalculate")), Qt::LeftButton);
    EXPECT_EQ(title, "Invalid Entry");
    EXPECT_EQ(text, "Payload Weight must be a positive number");
    // The window's own Exclamation icon appears as Warning in Qt; the fixture test of the same
    // empty form records it as Exclamation.
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST_F(MainWindowTest, FilesKeepTheirPointUnderADecimalCommaLocale) {
    // The application exists and the C locale has a decimal comma, as when
    // the program starts on a German desktop.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the set-up generates de_DE.UTF-8";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    typeReference();
    QTest::keyClick(window->field(Field::SpecificLift), Qt::Key_Return);
    // The locale belongs to the whole process, so it is restored before the results are checked; a
    // failed assertion there cannot leave the decimal comma behind for the tests that follow.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines[7], "Total Gore Length = 1072.64 inches");
    const Calculation& calc = window->calculateCommand().calculation();
    // The expected text is built after the locale has been restored, so it is sure to have decimal
    // points, while the file was written under the comma.
    EXPECT_EQ(readFile("BALLOON.TXT"), BalloonText(calc.inputs, calc.summary, calc.geometry, false));
    // The comma separates the columns of this file. With a decimal comma the line would read
    // 1072,64,0,00 and could no longer be split into its two values.
    EXPECT_NE(readFile("BALLOON.TXT").find("\r\n1072.64,0.00\r\n"), std::string::npos);
}

// The windows a builder goes between have shortcuts, and no two items of
// the menus share one.
TEST_F(MainWindowTest, WindowShortcutsAreDistinct) {
    EXPECT_EQ(widget<QAction>("mnudrawings")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_EQ(widget<QAction>("mnupanels")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    EXPECT_EQ(widget<QAction>("mnucompare")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_EQ(widget<QAction>("mnusaveas")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QSet<QString> seen;
    // The search covers all actions below the window, at whatever depth. Actions without a
    // shortcut are skipped, because their empty keys would count as duplicates of each other.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty())
            continue;
        const QString key = a->shortcut().toString();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString() << " " << a->objectName().toStdString();
        seen.insert(key);
    }
    // The shortcut opens its window.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // Asserted before use, since the next line dereferences the pointer.
    ASSERT_NE(window->drawings(), nullptr);
    EXPECT_TRUE(window->drawings()->isVisible());
}
