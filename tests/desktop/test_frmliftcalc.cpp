/*
 * Drives the specific lift calculator through the main window with simulated clicks and
 * keystrokes, and compares what the screen shows with the numbers stored behind it. Edits go into
 * the main window's Lift as they are typed; OK or the check box then copies the lift figure into
 * the main window's field. Messages land in the recorder, which tests clear before counting a
 * later one. Once the calculator is hidden, tests go back to the main window before clicking or
 * typing there again.
 */
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <string>
#include <vector>

#include "desktop/frmliftcalc.h"
#include "support/process.h"
#include "support/windowtest.h"

namespace {

class LiftCalcTest : public MainWindowFixture {
protected:
    // Opens the calculator with the main window's button.
    FrmLiftCalc* open() {
        QTest::mouseClick(widget("Command1"), Qt::LeftButton);
        FrmLiftCalc* calc = window->findChild<FrmLiftCalc*>();
        // EXPECT is used because a fatal ASSERT needs a function returning void, and this one
        // returns the calculator.
        EXPECT_NE(calc, nullptr);
        EXPECT_TRUE(calc && calc->isVisible());
        if (calc)
            activate(calc);
        return calc;
    }
    template <class T = QWidget> T* in(FrmLiftCalc* calc, const char* name) {
        return calc->findChild<T*>(QString::fromLatin1(name));
    }
    // The four value boxes, top to bottom.
    QStringList figures(FrmLiftCalc* calc) {
        // Callers rely on this order: index 0 is the pressure, index 3 the lift, and mid(2) the
        // gas density with the lift.
        return {in<QLabel>(calc, "LblPressure")->text(), in<QLabel>(calc, "LblAtmosDensity")->text(),
                in<QLabel>(calc, "LblGasDensity")->text(), in<QLabel>(calc, "LblSpecificLift")->text()};
    }
    // Types over a field's whole text, keystroke by keystroke: the first one
    // replaces the selection.
    void retype(QLineEdit* field, const char* text) {
        // Each character is a separate edit, so "5000" passes through 5, 50 and 500, and handlers
        // see those values too. Replacing a selection keeps the field from being empty on the way,
        // which the molecular weight would refuse with a message.
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    void choose(FrmLiftCalc* calc, int gas) {
        QTest::mouseClick(in(calc, ("OptGas" + std::to_string(gas)).c_str()), Qt::LeftButton);
    }
    QLineEdit* specificLift() { return window->field(Field::SpecificLift); }
    QCheckBox* check1() { return widget<QCheckBox>("Check1"); }
};

// Runs gorecraft-batch in the current directory and returns its exit status.
int runBatch(const std::vector<std::string>& args) {
    std::vector<std::string> argv{GORECRAFT_BATCH};
    argv.insert(argv.end(), args.begin(), args.end());
    return process::run(argv).exitCode;
}

} // namespace

TEST_F(LiftCalcTest, FirstOpening) {
    EXPECT_FALSE(window->liftCalcExists());
    FrmLiftCalc* calc = open();
    EXPECT_EQ(calc->windowTitle(), "Specific Lift Calculator");
    EXPECT_EQ(calc->size(), QSize(9090 / 15, 4995 / 15));
    EXPECT_TRUE(in<QRadioButton>(calc, "OptGas0")->isChecked());
    EXPECT_FALSE(in(calc, "TxtMW")->isEnabled());
    // The field shows 16 although it is disabled and choice 0 is in force; the weight in use is
    // 28.966, checked below.
    EXPECT_EQ(in<QLineEdit>(calc, "TxtMW")->text(), "16");
    EXPECT_EQ(in<QLineEdit>(calc, "TxtAltitude")->text(), "0");
    EXPECT_EQ(in<QLineEdit>(calc, "TxtAmbientTemp")->text(), "63");
    EXPECT_EQ(in<QLineEdit>(calc, "TxtEnvelopeTemp")->text(), "250");
    // Lift is the air density minus the gas density: 75.90 - 55.90 = 20.00. The gas figure agrees
    // with scaling the air density by absolute temperature: 75.90 x (63 + 459.7) / (250 + 459.7) =
    // 55.90.
    EXPECT_EQ(figures(calc), lines({"14.70", "75.90", "55.90", "20.00"}));
    EXPECT_TRUE(recorder.seen.empty()); // creating it fires no handler
    EXPECT_EQ(QApplication::focusWidget(), in(calc, "CmdOK"));
    EXPECT_EQ(window->Lift.MolecularWeight, 28.966);

    // The menu item shows the same window, as it was left.
    retype(in<QLineEdit>(calc, "TxtAltitude"), "5000");
    widget<QAction>("mnuliftcalc")->trigger();
    EXPECT_EQ(window->findChildren<FrmLiftCalc*>().size(), 1);
    EXPECT_EQ(in<QLineEdit>(calc, "TxtAltitude")->text(), "5000");
    EXPECT_EQ(figures(calc)[0], "12.23");
    // Both densities follow the pressure, so the lift drops in proportion: 20.00 x 12.23 / 14.70 =
    // 16.64.
    EXPECT_EQ(figures(calc)[3], "16.64");
}

TEST_F(LiftCalcTest, GasChoices) {
    FrmLiftCalc* calc = open();
    choose(calc, 1);
    // Only the last two figures are compared, because the gas choice does not touch the pressure
    // or the air density: 75.90 - 7.73 = 68.17.
    EXPECT_EQ(figures(calc).mid(2), lines({"7.73", "68.17"}));
    EXPECT_FALSE(in(calc, "TxtMW")->isEnabled());
    choose(calc, 4);
    EXPECT_TRUE(in(calc, "TxtMW")->isEnabled());
    // The gas density is proportional to the molecular weight: 55.90 x 16 / 28.966 = 30.88,
    // leaving 75.90 - 30.88 = 45.02.
    EXPECT_EQ(figures(calc).mid(2), lines({"30.88", "45.02"}));
    EXPECT_EQ(window->Lift.MolecularWeight, 16);
    // A listed gas after "Other" keeps the field's text, and "Other" reuses it.
    choose(calc, 3);
    EXPECT_FALSE(in(calc, "TxtMW")->isEnabled());
    EXPECT_EQ(in<QLineEdit>(calc, "TxtMW")->text(), "16");
    EXPECT_EQ(figures(calc).mid(2), lines({"32.87", "43.03"}));
    choose(calc, 4);
    EXPECT_EQ(figures(calc).mid(2), lines({"30.88", "45.02"}));
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(LiftCalcTest, MolecularWeightEditsKeystrokeByKeystroke) {
    FrmLiftCalc* calc = open();
    choose(calc, 4);
    auto* mw = in<QLineEdit>(calc, "TxtMW");
    QTest::mouseClick(mw, Qt::LeftButton);
    // Puts the cursor after the text with no selection, so that the first Backspace turns "16"
    // into "1" wherever the click had placed it.
    mw->end(false);
    QTest::keyClick(mw, Qt::Key_Backspace); // "1"
    EXPECT_EQ(figures(calc).mid(2), lines({"1.93", "73.97"}));
    EXPECT_TRUE(recorder.seen.empty());
    QTest::keyClick(mw, Qt::Key_Backspace); // empty: refused at once
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Invalid Entry");
    EXPECT_EQ(recorder.seen[0].message.lines, lines({"Molecular Weight must be a positive number"}));
    EXPECT_EQ(recorder.seen[0].message.icon, messages::Icon::Exclamation);
    EXPECT_EQ(mw->text(), "");
    // The refused text stays in the field, while the stored weight and the figures remain those of
    // the last accepted value, 1.
    EXPECT_EQ(window->Lift.MolecularWeight, 1);
    EXPECT_EQ(figures(calc).mid(2), lines({"1.93", "73.97"}));
    EXPECT_EQ(QApplication::focusWidget(), mw);
    QTest::keyClick(mw, Qt::Key_4);
    // Recovery needs no step beyond typing a usable number. The result, 7.72, lies just below the
    // 7.73 of gas choice 1, so the two cannot be confused.
    EXPECT_EQ(figures(calc).mid(2), lines({"7.72", "68.18"}));

    // "Other" chosen again over a refused text recomputes with the gas before.
    retype(mw, "0");
    choose(calc, 1);
    recorder.seen.clear();
    choose(calc, 4);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(figures(calc).mid(2), lines({"7.73", "68.17"}));
}

TEST_F(LiftCalcTest, CancelKeepsTheEditsForTheNextOpeningAndTheNextRun) {
    FrmLiftCalc* calc = open();
    retype(in<QLineEdit>(calc, "TxtAltitude"), "5000");
    QTest::mouseClick(in(calc, "CmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(calc->isVisible());
    // Cancel copies nothing into the main window's field, yet the stored conditions already hold
    // the pressure for 5000, because edits take effect as they are typed. The tolerance allows for
    // the box rounding to two decimals.
    EXPECT_EQ(specificLift()->text(), "");
    EXPECT_NEAR(window->Lift.AtmosPressure, 12.23, 0.005);
    backToMain();
    open();
    EXPECT_EQ(in<QLineEdit>(calc, "TxtAltitude")->text(), "5000");
    EXPECT_EQ(figures(calc)[3], "16.64");
}

TEST_F(LiftCalcTest, EnterActsAsOkAndEscapeAsCancel) {
    FrmLiftCalc* calc = open();
    auto* altitude = in<QLineEdit>(calc, "TxtAltitude");
    QTest::mouseClick(altitude, Qt::LeftButton);
    QTest::keyClick(altitude, Qt::Key_Return);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(specificLift()->text(), "20.00");

    backToMain();
    open();
    auto* ambient = in<QLineEdit>(calc, "TxtAmbientTemp");
    retype(ambient, "80");
    QTest::keyClick(ambient, Qt::Key_Escape);
    EXPECT_FALSE(calc->isVisible());
    // These two checks separate what Escape drops from what it keeps: the main window's field
    // holds the earlier 20.00, while the calculator retains the typed 80.
    EXPECT_EQ(specificLift()->text(), "20.00");
    EXPECT_EQ(ambient->text(), "80");

    // A close from the title bar hides it like Cancel.
    backToMain();
    open();
    calc->close();
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(window->findChild<FrmLiftCalc*>(), calc);
}

TEST_F(LiftCalcTest, NegativeLiftIsCopiedThenRefusedByCalculate) {
    FrmLiftCalc* calc = open();
    retype(in<QLineEdit>(calc, "TxtAmbientTemp"), "120");
    retype(in<QLineEdit>(calc, "TxtEnvelopeTemp"), "100");
    // The envelope is colder than the outside air, so its gas is the denser of the two and the
    // difference is negative.
    EXPECT_EQ(figures(calc)[3], "-2.45");
    QTest::mouseClick(in(calc, "CmdOK"), Qt::LeftButton);
    EXPECT_EQ(specificLift()->text(), "-2.45");
    backToMain();
    // The seven values are payload, mouth, parachute, material, gores, station and seam, the order
    // spelled out by the batch arguments further down. Specific lift is not among them, so the
    // -2.45 stays in its field.
    typeDesign({"1800", "0", "0", "0", "12", "6", "0"});
    QTest::keyClick(window->field(Field::SeamAllow), Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines, lines({"Specific Lift must be a positive number"}));
    EXPECT_EQ(QApplication::focusWidget(), specificLift());
}

TEST_F(LiftCalcTest, TickingBeforeTheCalculatorExisted) {
    // The tick needs a lift figure, so it has to create the calculator first; it then copies the
    // figure and locks the field.
    QTest::mouseClick(check1(), Qt::LeftButton);
    EXPECT_TRUE(check1()->isChecked());
    EXPECT_EQ(specificLift()->text(), "20.00");
    EXPECT_FALSE(specificLift()->isEnabled());
    EXPECT_TRUE(window->liftCalcExists());
    EXPECT_FALSE(window->liftCalc().isVisible()); // created hidden
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Notice");
    EXPECT_EQ(recorder.seen[0].message.icon, messages::Icon::Information);
    EXPECT_EQ(
        recorder.seen[0].message.lines,
        lines({"The variable temperature profile used in this version of the program is based on the "
               "diagram in Issue #25 of the Balloon Builder's Journal.  The accuracy of this profile is "
               "questionable, but it's probably close to actual conditions.  If a more accurate profile is "
               "found, it will be incorporated in the next version of the program."}));

    QTest::mouseClick(check1(), Qt::LeftButton);
    EXPECT_TRUE(specificLift()->isEnabled());
    EXPECT_EQ(specificLift()->text(), "20.00");

    // Again: the field follows the calculator, the notice does not come back.
    FrmLiftCalc* calc = open();
    choose(calc, 1);
    QTest::mouseClick(in(calc, "CmdCancel"), Qt::LeftButton);
    backToMain();
    QTest::mouseClick(check1(), Qt::LeftButton);
    // Cancel did not undo the gas choice, so ticking copies the current 68.17 over the 20.00 that
    // stood in the field.
    EXPECT_EQ(specificLift()->text(), "68.17");
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(LiftCalcTest, RefusedLiftWhileTheFieldIsLockedPutsTheFocusOnTheBox) {
    FrmLiftCalc* calc = open();
    retype(in<QLineEdit>(calc, "TxtAmbientTemp"), "120");
    retype(in<QLineEdit>(calc, "TxtEnvelopeTemp"), "100");
    QTest::mouseClick(in(calc, "CmdCancel"), Qt::LeftButton);
    backToMain();
    QTest::mouseClick(check1(), Qt::LeftButton);
    EXPECT_EQ(specificLift()->text(), "-2.45");
    // The tick recorded its notice; without this the count below would be 2.
    recorder.seen.clear();
    typeDesign({"1800", "0", "0", "0", "12", "6", "0"});
    QTest::keyClick(window->field(Field::SeamAllow), Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.lines, lines({"Specific Lift must be a positive number"}));
    // A disabled field cannot take the keyboard focus, so it goes to the check box that locks the
    // field.
    EXPECT_EQ(QApplication::focusWidget(), check1());
}

TEST_F(LiftCalcTest, FiguresThatCannotBeComputedShowEmptyBoxes) {
    FrmLiftCalc* calc = open();
    QLineEdit* ambient = in<QLineEdit>(calc, "TxtAmbientTemp");
    QLineEdit* envelope = in<QLineEdit>(calc, "TxtEnvelopeTemp");
    // Stops one keystroke short of the limit: "-459." reads as -459, still 0.7 degrees above
    // -459.7, so a density can be computed.
    retype(ambient, "-459.");
    // A copy by value, taken before the last digit, to show that a failed computation leaves the
    // stored density alone.
    const LiftConditions before = window->Lift;
    QTest::keyClick(ambient, Qt::Key_7);
    // At absolute zero the air has no density: that figure and the lift stay
    // empty, the pressure and the gas density are shown, nothing is said.
    EXPECT_EQ(figures(calc), lines({"14.70", "", "55.90", ""}));
    EXPECT_EQ(window->Lift.AtmosDensity, before.AtmosDensity);
    EXPECT_TRUE(recorder.seen.empty());
    retype(ambient, "63");
    retype(envelope, "-10000");
    EXPECT_EQ(figures(calc), lines({"14.70", "75.90", "", ""}));
    EXPECT_TRUE(recorder.seen.empty());

    // The window stays usable: good values bring the figures back, and a
    // number beyond a double empties them all.
    retype(envelope, "250");
    EXPECT_EQ(figures(calc), lines({"14.70", "75.90", "55.90", "20.00"}));
    retype(in<QLineEdit>(calc, "TxtAltitude"), "1e999");
    EXPECT_EQ(figures(calc), lines({"", "", "", ""}));
}

// A variable-lift Calculate refuses a temperature at or below absolute zero
// before the design fields (all empty here), ambient before envelope: the box,
// then the calculator shown with the focus in that field.
TEST_F(LiftCalcTest, CalculateRefusesATemperatureAtOrBelowAbsoluteZero) {
    struct Case {
        const char* name;
        const char* ambient;
        const char* envelope;
        const char* refused;
        const char* message;
    };
    const Case cases[] = {
        {"ambient_far_below", "-10000", "250", "TxtAmbientTemp",
         "Ambient Temperature must be above -459.7 deg F"},
        {"envelope_exactly_absolute_zero", "63", "-459.7", "TxtEnvelopeTemp",
         "Envelope Temperature must be above -459.7 deg F"},
        {"both", "-459.7", "-459.7", "TxtAmbientTemp", "Ambient Temperature must be above -459.7 deg F"},
    };
    FrmLiftCalc* calc = open();
    QTest::mouseClick(in(calc, "CmdCancel"), Qt::LeftButton);
    backToMain();
    // Ticked once, outside the loop: a second click would turn the variable lift off again.
    QTest::mouseClick(check1(), Qt::LeftButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setText() replaces the text in one change, so no half-typed temperature is evaluated on
        // the way.
        in<QLineEdit>(calc, "TxtAmbientTemp")->setText(QString::fromLatin1(c.ambient));
        in<QLineEdit>(calc, "TxtEnvelopeTemp")->setText(QString::fromLatin1(c.envelope));
        // The round before left the calculator on screen; hiding it makes the visibility check
        // below prove that this Calculate showed it.
        calc->hide();
        backToMain();
        recorder.seen.clear();
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_EQ(recorder.seen.size(), 1u);
        const auto& seen = recorder.seen[0];
        EXPECT_EQ(seen.message.title, "Invalid Entry");
        EXPECT_EQ(seen.message.lines, lines({c.message}));
        EXPECT_EQ(seen.message.icon, messages::Icon::Exclamation);
        EXPECT_TRUE(seen.calculateEnabled); // never busy
        EXPECT_FALSE(seen.stopEnabled);
        EXPECT_FALSE(seen.busyPointer);
        EXPECT_TRUE(calc->isVisible());
        QLineEdit* refused = in<QLineEdit>(calc, c.refused);
        // The window's own focus widget is known as soon as the field is given the focus; the
        // application-wide one also needs the window to become active, which can take some event
        // processing, hence the wait that follows.
        EXPECT_EQ(calc->focusWidget(), refused);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == refused; }));
        EXPECT_TRUE(idle());
        EXPECT_EQ(readFile("BALLOON.TXT"), "<missing>");
    }
}

TEST_F(LiftCalcTest, VariableLiftRunMatchesTheBatchCommandToTheByte) {
    FrmLiftCalc* calc = open();
    retype(in<QLineEdit>(calc, "TxtAmbientTemp"), "70");
    retype(in<QLineEdit>(calc, "TxtEnvelopeTemp"), "240");
    retype(in<QLineEdit>(calc, "TxtAltitude"), "3000");
    // Choice 4 enables the weight field, so it must come before typing 20 there.
    choose(calc, 4);
    retype(in<QLineEdit>(calc, "TxtMW"), "20");
    // Cancel suffices: the edits are already stored, and the tick that follows makes the run use
    // them.
    QTest::mouseClick(in(calc, "CmdCancel"), Qt::LeftButton);
    backToMain();
    QTest::mouseClick(check1(), Qt::LeftButton);
    typeDesign({"800", "14", "1.5", "1.9", "8", "12", "0.5"});
    QTest::keyClick(window->field(Field::SeamAllow), Qt::Key_Return);
    ASSERT_EQ(recorder.seen.size(), 2u); // the notice, then the results
    ASSERT_EQ(recorder.seen[1].message.title, "Results");
    // Both files are held in memory before the scratch directory changes, because the batch run's
    // files have the same names.
    const std::string balloon = readFile("BALLOON.TXT");
    const std::string ballstep = readFile("BALLSTEP.TXT");
    EXPECT_NE(balloon.find("maximum (variable temperature)\r\n"), std::string::npos);

    ScratchDirectory elsewhere;
    // The arguments repeat the typed design and conditions one for one; --gas takes the molecular
    // weight, 20, and not the number of the choice.
    ASSERT_EQ(runBatch({"--payload",  "800",        "--mouth",    "14",        "--parachute", "1.5",
                        "--material", "1.9",        "--gores",    "8",         "--station",   "12",
                        "--seam",     "0.5",        "--variable", "--ambient", "70",          "--envelope",
                        "240",        "--altitude", "3000",       "--gas",     "20"}),
              0);
    EXPECT_EQ(readFile("BALLOON.TXT"), balloon);
    EXPECT_EQ(readFile("BALLSTEP.TXT"), ballstep);
}

TEST_F(LiftCalcTest, ClosingTheMainWindowDestroysTheCalculator) {
    open();
    window->close();
    // The calculator is gone as soon as the main window's close() returns, whereas its own close()
    // merely hides it.
    EXPECT_FALSE(window->liftCalcExists());
    EXPECT_EQ(window->findChild<FrmLiftCalc*>(), nullptr);
    EXPECT_EQ(quits, 1);
}
