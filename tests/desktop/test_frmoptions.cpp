/*
 * Exercises the options dialog and the instructions window, both opened from menu items and looked
 * up through the main window's accessors, which give null when the window does not exist. A step
 * size passes from the dialog's field to the main window's StepLength when OK accepts it, and the
 * next Calculate compares it with the station length. Closing either window from its frame deletes
 * it through a posted event, which tests deliver by hand before looking again. The last test
 * closes the main window with its other windows open and records the order in which they go.
 */
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "support/windowtest.h"

namespace {

class OptionsTest : public MainWindowFixture {
protected:
    FrmOptions* open() {
        widget<QAction>("Mnuoptions")->trigger();
        FrmOptions* options = window->options();
        EXPECT_NE(options, nullptr);
        if (options)
            activate(options);
        return options;
    }
    QLineEdit* stepSize(FrmOptions* o) { return o->findChild<QLineEdit*>(QStringLiteral("TxtStepSize")); }
    void typeStep(FrmOptions* o, const char* text) {
        QTest::mouseClick(stepSize(o), Qt::LeftButton);
        stepSize(o)->selectAll();
        // The explicit Delete matters for an empty text: keyClicks() with "" sends no key, and the
        // old figure would stay.
        QTest::keyClick(stepSize(o), Qt::Key_Delete);
        QTest::keyClicks(stepSize(o), QString::fromLatin1(text));
    }
    void ok(FrmOptions* o) {
        QTest::mouseClick(o->findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
    }
};

class InstructionsTest : public MainWindowFixture {
protected:
    FrmInstructions* open() {
        widget<QAction>("mnuinstructions")->trigger();
        FrmInstructions* w = window->instructions();
        EXPECT_NE(w, nullptr);
        if (w)
            activate(w);
        return w;
    }
    QLabel* label(FrmInstructions* w, const char* name) {
        return w->findChild<QLabel*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(OptionsTest, FirstOpening) {
    EXPECT_EQ(window->options(), nullptr);
    FrmOptions* o = open();
    EXPECT_EQ(o->windowTitle(), "Options");
    EXPECT_EQ(o->size(), QSize(7170 / 15, 2745 / 15));
    EXPECT_EQ(stepSize(o)->text(), "6");
    EXPECT_EQ(
        o->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
        "WARNING!  Adjusting the step size used in the finite element analysis can greatly affect "
        "computation time while adding very little to accuracy.  Calculation time and number of steps are "
        "inversely proportional to step size.  Too small a step size may result in a failure to converge "
        "to a solution.");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "CmdOK");
    // Tab order: OK, Cancel, the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "CmdCancel");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), stepSize(o));
}

TEST_F(OptionsTest, RefusedValuesLeaveTheStepLength) {
    // Opened once for the whole loop, because a refusal leaves the dialog on screen for the next
    // text.
    FrmOptions* o = open();
    // Covers an empty field, zero, a negative number, text with no number in it and a number too
    // large for a double; they share one message.
    for (const char* text : {"", "0", "-1", "abc", "1e999"}) {
        SCOPED_TRACE(text);
        recorder.seen.clear();
        typeStep(o, text);
        ok(o);
        ASSERT_EQ(recorder.seen.size(), 1u);
        EXPECT_EQ(recorder.seen[0].message.title, "Invalid Entry");
        EXPECT_EQ(recorder.seen[0].message.lines, lines({"Step Size must be larger than zero."}));
        EXPECT_EQ(recorder.seen[0].message.icon, messages::Icon::Exclamation);
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), stepSize(o));
        EXPECT_EQ(window->StepLength, 6);
    }
}

TEST_F(OptionsTest, AcceptedValuesShowAtTheNextOpening) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    // "6 in" shows that the leading number is read and the rest ignored. The stored values are
    // exact in binary, so comparing doubles with EXPECT_EQ works.
    const Case cases[] = {{"0.5", 0.5, "0.5"}, {"12", 12, "12"}, {"6 in", 6, "6"}, {"2.25", 2.25, "2.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FrmOptions* o = open();
        typeStep(o, c.typed);
        QTest::keyClick(stepSize(o), Qt::Key_Return); // Enter presses OK
        EXPECT_FALSE(o->isVisible());
        EXPECT_EQ(window->StepLength, c.stored);
        backToMain();
        // Opening fills the field from the stored step and not from the old typing, so "6 in"
        // comes back as "6".
        EXPECT_EQ(stepSize(open())->text(), c.shown);
    }
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(OptionsTest, CancelAndReopeningDiscardTheTyping) {
    FrmOptions* o = open();
    typeStep(o, "3");
    QTest::keyClick(stepSize(o), Qt::Key_Escape);
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(window->StepLength, 6);
    backToMain();
    EXPECT_EQ(stepSize(open())->text(), "6");

    typeStep(o, "4");
    EXPECT_EQ(open(), o); // opened again while open: the same dialog
    // Opening again while the dialog is up refills the field from the stored step, so the
    // unaccepted "4" is lost although no second dialog is made.
    EXPECT_EQ(stepSize(o)->text(), "6");
    EXPECT_EQ(window->findChildren<FrmOptions*>().size(), 1);
}

TEST_F(OptionsTest, CloseFromTheFrameDestroysItWithoutStoring) {
    FrmOptions* o = open();
    typeStep(o, "3");
    o->close();
    // close() leaves the deletion pending, and no event loop runs here to carry it out; this
    // delivers it. Afterwards o dangles and must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->options(), nullptr);
    EXPECT_EQ(window->StepLength, 6);
    backToMain();
    EXPECT_EQ(stepSize(open())->text(), "6");
}

TEST_F(OptionsTest, AStepLongerThanTheStationStopsCalculate) {
    FrmOptions* o = open();
    // A step of 12 is acceptable to the dialog by itself; it is against the station length of 6
    // that Calculate refuses it.
    typeStep(o, "12");
    ok(o);
    backToMain();
    typeReference(); // station length 6
    QTest::keyClick(window->field(Field::SpecificLift), Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines,
              lines({"Station Length cannot be less than the step length (12 inches)."}));
    EXPECT_EQ(QApplication::focusWidget(), window->field(Field::StationLength));
}

TEST_F(OptionsTest, AChangeDuringARunCountsFromTheNextRun) {
    typeLongRun(); // station length 6
    // The timer must be set before Calculate is clicked: that click returns when the run ends, so
    // the change has to come from an event handled during the run.
    QTimer::singleShot(100, window.get(), [&] {
        widget<QAction>("Mnuoptions")->trigger();
        FrmOptions* o = window->options();
        o->findChild<QLineEdit*>(QStringLiteral("TxtStepSize"))->setText(QStringLiteral("12"));
        QTest::mouseClick(o->findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
        // Stops the run 50 ms after the change, which leaves it time to pick up the new step if it
        // read the live value.
        QTimer::singleShot(50, window.get(), [&] { QTest::mouseClick(stop, Qt::LeftButton); });
    });
    QTest::mouseClick(calculate, Qt::LeftButton);
    EXPECT_EQ(window->StepLength, 12);
    EXPECT_EQ(window->calculateCommand().calculation().solver.in.StepLength,
              LongRunStep); // the run kept its step
    EXPECT_TRUE(recorder.seen.empty());
    backToMain();
    // The new run takes the changed step, and 12 against a station length of 6 is refused.
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines,
              lines({"Station Length cannot be less than the step length (12 inches)."}));
}

TEST_F(InstructionsTest, TextsAsAssembled) {
    const InstructionTexts t = instructionTexts();
    // Line feed comes before carriage return in these texts; two such pairs leave a blank line
    // between paragraphs.
    const QString separator = QStringLiteral("\n\r\n\r");
    EXPECT_TRUE(t.first.startsWith(
        "This is a finite element analysis program that calculates a table of values to produce gore patterns for "
        "balloon construction.  It produces a \"natural\" (zero circumferential stress) balloon, including fabric "
        "weight and mouth location in the calculations.  "));
    EXPECT_TRUE(t.first.contains("1960s." + separator + "Most of the parameters are self-explanatory.  "));
    EXPECT_TRUE(
        t.first.endsWith("Seam allowance is added to each side of the 1/2 gore pattern, but not the ends."));
    // The checks above look at pieces of the text; a single separator adds that it has exactly two
    // paragraphs.
    EXPECT_EQ(t.first.count(separator), 1);
    EXPECT_EQ(
        t.second,
        "A stop button is included to terminate the calculations at any time if you happen to find an "
        "unusual combination of input values that will not converge, although this is unlikely." +
            separator +
            "A normal run only takes 2-3 seconds on a 33 MHz 486.  Two output files are produced after each "
            "run.  BALLOON.TXT has values of 1/2 gore width for any station spacing, plus a list of summary "
            "data at the end of the file.  BALLSTEP.TXT contains height, radius, area and volume for each "
            "small step used in the calculations.  Both files are in comma-delimited format so they can "
            "easily be imported into any spreadsheet program.");
    const QStringList about = t.about.split(QStringLiteral("\n\r"));
    // ASSERT guards the indexing of the three parts below. The wording of the last one is left
    // open, as long as it is not empty.
    ASSERT_EQ(about.size(), 3);
    EXPECT_EQ(about[0], "Gorecraft");
    EXPECT_EQ(about[1], "Version 1.3, December 1997");
    EXPECT_FALSE(about[2].isEmpty());

    // The labels show each line feed and carriage return pair as one break.
    FrmInstructions* w = open();
    EXPECT_EQ(w->windowTitle(), "Gorecraft Instructions");
    // replace() changes the string it is called on, so it works on a copy and leaves t.second as
    // it was.
    EXPECT_EQ(label(w, "Lblinstructions2")->text(), QString(t.second).replace("\n\r", "\n"));
    EXPECT_EQ(label(w, "Lblinstructions3")->text(), about.join('\n'));
    EXPECT_TRUE(label(w, "Lblinstructions1")->wordWrap());
    EXPECT_EQ(label(w, "Lblinstructions1")->geometry(), QRect(8, 8, 7935 / 15, 3255 / 15));
    EXPECT_EQ(label(w, "Image1")->pixmap().size(), QSize(32, 32));
    // QFontInfo reports the font really in use, not the one asked for, so these lines fail if a
    // family is not installed and a substitute is taken.
    EXPECT_EQ(QFontInfo(label(w, "Lblinstructions1")->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(label(w, "Lblinstructions3")->font()).family(), "Liberation Serif");
}

TEST_F(InstructionsTest, EscapeDoesNothingAndOkHides) {
    FrmInstructions* w = open();
    auto* ok = w->findChild<QPushButton*>(QStringLiteral("CmdOK"));
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(qobject_cast<QDialog*>(w), nullptr); // no default or cancel button of a dialog
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(window->instructions(), w); // hidden, not gone

    backToMain();
    EXPECT_EQ(open(), w);
    EXPECT_EQ(window->findChildren<FrmInstructions*>().size(), 1);
    // A close from the frame destroys it; the next opening builds the same.
    const QString text = label(w, "Lblinstructions1")->text();
    // The text was copied from the label beforehand, since the label dies with its window; w and
    // ok must not be used once the deletion below is delivered.
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->instructions(), nullptr);
    backToMain();
    EXPECT_EQ(label(open(), "Lblinstructions1")->text(), text);
}

TEST_F(MainWindowFixture, ClosingTheMainWindowDestroysTheOthersInOrderAndEnds) {
    QStringList destroyed;
    auto watch = [&](QObject* o) {
        // The name is captured when the connection is made, so the handler needs nothing from the
        // object being destroyed.
        QObject::connect(o, &QObject::destroyed, window.get(),
                         [&destroyed, name = o->objectName()] { destroyed << name; });
    };
    QTest::mouseClick(widget("Command1"), Qt::LeftButton);
    widget<QAction>("mnuinstructions")->trigger();
    widget<QAction>("Mnuoptions")->trigger();
    widget<QAction>("mnudrawings")->trigger();
    watch(window->drawings());
    watch(&window->liftCalc());
    watch(window->instructions());
    watch(window->options());
    widget<QAction>("mnuexit")->trigger();
    // The windows were created as calculator, instructions, options, drawings. The expected order
    // is neither that nor its reverse, so it cannot come from simply following the order of
    // creation.
    EXPECT_EQ(destroyed, lines({"FrmOptions", "FrmInstructions", "FrmLiftCalc", "FrmDrawings"}));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window->isVisible());
}
