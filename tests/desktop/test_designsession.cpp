/*
 * Drives a real main window through its menus, dialogs and drops to test how designs are opened,
 * saved, listed as recent and guarded when unsaved. A test writes designs into the current
 * directory, puts the name to choose in openName or saveName, triggers a menu action and then
 * compares window->design(), the caption, the modified flag and the files on disk. Messages and
 * questions go to the recorder of the base fixture, which tests clear before the step they judge.
 * The recent list lives in QSettings, outside the window, so tests that check its order or its
 * labels empty it first.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/files/designfile.h"
#include "desktop/designsession.h"
#include "desktop/frmliftcalc.h"
#include "desktop/frmoptions.h"
#include "desktop/support/filedialogs.h"
#include "support/testsupport.h"
#include "support/windowtest.h"

namespace {

// The main window with the open and save dialogs answered by the names the
// test puts here; every dialog asked is counted.
class DesignWindowTest : public MainWindowFixture {
protected:
    // The base fixture goes first, so the choosers are in place before a test triggers a menu.
    // Both lambdas hold this and read openName or saveName when the dialog is asked for, not now,
    // so a test may set the name just before each action.
    void SetUp() override {
        MainWindowFixture::SetUp();
        previousOpen_ = filedialogs::setOpenChooser([this](QWidget*, const filedialogs::OpenRequest& r) {
            EXPECT_EQ(r.filter, "Gorecraft design (*.gorecraft)");
            ++openDialogs;
            return openName;
        });
        previousSave_ = filedialogs::setChooser([this](QWidget*, const filedialogs::SaveRequest& r) {
            EXPECT_EQ(r.caption, "Save Design");
            ++saveDialogs;
            return saveName;
        });
    }
    // The installed lambdas point into this fixture, which gtest destroys after the test. Putting
    // the earlier choosers back keeps a later dialog from calling into a dead object.
    void TearDown() override {
        filedialogs::setOpenChooser(previousOpen_);
        filedialogs::setChooser(previousSave_);
    }

    // Gives null when the window has no action of that name. trigger() turns that into a test
    // failure; tests that use the result directly rely on the action being there.
    QAction* item(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void trigger(const char* name) {
        QAction* action = item(name);
        // A failed ASSERT leaves only this helper, before the null action is used. The calling
        // test goes on with its next line.
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // The index is the position in the menu, which ExampleTest takes to be the same as the
    // position in DesignSession::examplePaths().
    QAction* exampleItem(int index) {
        return window->findChild<QMenu*>(QStringLiteral("mnuexamples"))->actions().at(index);
    }
    // A design on disk, opened through File > Open.
    void openThroughMenu(const QString& path) {
        // Must come before the trigger, because the chooser answers with openName while the action
        // runs.
        openName = path;
        trigger("mnuopen");
    }
    // writeDesign() takes a name relative to the current directory; this gives the full path of
    // the same file, the form in which the session reports its path and its recent files.
    static QString absolute(const char* name) {
        return QDir::current().absoluteFilePath(QString::fromLatin1(name));
    }
    static void writeDesign(const char* name, const DesignFile& design) {
        ASSERT_EQ(WriteDesignFile(name, design), std::nullopt);
    }
    // Sets the text fields alone and leaves the gas, the calculator texts, the switch and the step
    // length at the defaults of DesignFile.
    static DesignFile practical() {
        DesignFile d;
        d.fields = practicalFields();
        return d;
    }
    // Runs Calculate to its end and returns both files.
    std::string calculateFiles() {
        // Emptied so that the last message checked below belongs to this run and not to an earlier
        // one.
        recorder.seen.clear();
        QTest::mouseClick(calculate, Qt::LeftButton);
        // Processes events until the calculation is idle, for 60 seconds at the most; running out
        // of time fails the test but does not stop it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return idle(); }, 60000));
        EXPECT_FALSE(recorder.seen.empty());
        // EXPECT does not end the function, so back() needs its own guard against an empty list.
        if (!recorder.seen.empty()) {
            EXPECT_EQ(recorder.seen.back().message.title, "Results");
        }
        // Joined into one string, so that a single comparison of two runs covers both result
        // files.
        return readFile("BALLOON.TXT") + "\n--\n" + readFile("BALLSTEP.TXT");
    }

    QString openName;
    QString saveName;
    int openDialogs = 0;
    int saveDialogs = 0;

private:
    // The choosers found in SetUp, kept until TearDown puts them back.
    filedialogs::OpenChooser previousOpen_;
    filedialogs::Chooser previousSave_;
};

// Typing into a field as a user does: its text replaced by keystrokes.
void retype(QLineEdit* field, const std::string& text) {
    // Deleting the selection first means that an empty text also works: no keys follow and the
    // field stays empty. Keystrokes pass through the field's validator and count as user edits,
    // which setText() does not.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(text));
}

} // namespace

TEST_F(DesignWindowTest, FileMenuInOrderWithShortcuts) {
    QMenu* file = widget<QMenu>("mnufile");
    QStringList texts;
    for (QAction* a : file->actions())
        if (!a->isSeparator() && a->isVisible())
            texts << a->text();
    // No design opened or saved yet in this test's settings: no recent list.
    QSettings(QStringLiteral("Gorecraft"), QStringLiteral("Gorecraft"))
        .remove(QStringLiteral("recentDesigns"));
    // Only the first four and the last four items are compared, so recent designs listed between
    // them do not affect the result.
    EXPECT_EQ(texts.mid(0, 4), QStringList({"&New", "&Open ...", "&Save", "Save &As ..."}));
    EXPECT_EQ(texts.mid(texts.size() - 4),
              QStringList({"Open &Example", "&Print ...", "Print Pre&view ...", "E&xit"}));
    EXPECT_EQ(item("mnunew")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(item("mnuopen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(item("mnusave")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(item("mnusaveas")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(item("mnuprint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QStringList examples;
    for (QAction* a : widget<QMenu>("mnuexamples")->actions())
        examples << a->text();
    EXPECT_EQ(examples, QStringList({"&Reference envelope, 1800 lb", "&Sport balloon for two, variable lift",
                                     "&Model hot-air balloon", "&Helium gas balloon"}));
}

// Every menu, the bar included, with the recent list full: no two items share
// an access key, and every item has one.
TEST_F(DesignWindowTest, EveryMenuHasDistinctAccessKeys) {
    // Four names fill the recent list, and the ampersand in the last one tests that a file name
    // cannot introduce an access key of its own.
    for (const char* name : {"a.gorecraft", "b.gorecraft", "c.gorecraft", "d&e.gorecraft"}) {
        writeDesign(name, practical());
        openThroughMenu(absolute(name));
    }
    EXPECT_TRUE(item("mnurecent4")->isVisible());
    // The design opened last comes first. Its own ampersand is doubled, which Qt shows as a plain
    // one, while the single one in front makes 1 the access key.
    EXPECT_EQ(item("mnurecent1")->text(), "&1 d&&e.gorecraft");
    // A std::function, since the lambda calls itself for submenus and a lambda held in auto could
    // not name itself.
    std::function<void(const QString&, const QList<QAction*>&)> walk = [&](const QString& where,
                                                                           const QList<QAction*>& actions) {
        // A fresh set for each call, because access keys have to differ only among the items of
        // one menu.
        QSet<QChar> keys;
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            SCOPED_TRACE((where + " > " + a->text()).toStdString());
            QString text = a->text();
            // Doubled ampersands are literal text and have to go before the search. From "&1
            // d&&e.gorecraft" this leaves "&1 de.gorecraft", so the marker is found at 0 and the
            // key is 1.
            text.replace(QLatin1String("&&"), QString());
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << "no access key";
            // Access keys ignore case, so "&S" and "&s" would clash; lower case makes the set see
            // them as one.
            const QChar key = text.at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(key)) << "access key used twice: " << QString(key).toStdString();
            keys.insert(key);
            if (a->menu())
                walk(a->text(), a->menu()->actions());
        }
    };
    walk(QStringLiteral("menu bar"), window->menuBar()->actions());
}

// Each example opens as an untitled copy named in the caption, saves to the
// same bytes, and solves to the same files as its design typed by hand.
class ExampleTest : public DesignWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExampleTest, OpensSavesAndSolvesAsTyped) {
    // The test parameter picks the example here and, further down, the menu item at the same
    // position.
    const QString resource = DesignSession::examplePaths().at(GetParam());
    QFile file(resource);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // std::get throws if parsing gave an error instead of a design, which fails the test here.
    const DesignFile design = std::get<DesignFile>(ParseDesign(bytes.toStdString(), "example"));
    const QString name = QFileInfo(resource).fileName();

    // Typed by hand into the fresh window: options, calculator, switch, fields.
    window->findChild<QAction*>(QStringLiteral("Mnuoptions"))->trigger();
    retype(window->options()->findChild<QLineEdit*>(QStringLiteral("TxtStepSize")),
           QString::number(design.stepLength).toStdString());
    QTest::mouseClick(window->options()->findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
    window->findChild<QAction*>(QStringLiteral("mnuliftcalc"))->trigger();
    FrmLiftCalc& calc = window->liftCalc();
    // The number in the button's name is the value of the gas in the LiftGas enum. The click goes
    // near the left edge, as the centre of a wide radio button may lie outside the indicator and
    // text that react to it.
    QTest::mouseClick(
        calc.findChild<QRadioButton*>(QStringLiteral("OptGas%1").arg(static_cast<int>(design.gas))),
        Qt::LeftButton, {}, QPoint(5, 5));
    retype(calc.findChild<QLineEdit*>(QStringLiteral("TxtAltitude")), design.altitudeText);
    retype(calc.findChild<QLineEdit*>(QStringLiteral("TxtAmbientTemp")), design.ambientTempText);
    retype(calc.findChild<QLineEdit*>(QStringLiteral("TxtEnvelopeTemp")), design.envelopeTempText);
    // Cancel is used only to leave the calculator; the comparison of the whole design below
    // expects the gas and the texts typed there to be kept.
    QTest::mouseClick(calc.findChild<QPushButton*>(QStringLiteral("CmdCancel")), Qt::LeftButton);
    backToMain();
    // Ticked after the calculator is filled in and before the fields are typed: the switch
    // disables a field and puts the calculator's figure in it, and the loop below relies on both.
    if (design.variableLift)
        QTest::mouseClick(widget<QCheckBox>("Check1"), Qt::LeftButton);
    for (int i = 0; i < FieldCount; ++i) {
        QLineEdit* f = window->field(Field(i));
        if (f->isEnabled())
            type(Field(i), design.fields[static_cast<std::size_t>(i)].c_str());
        else // the switch put the calculator's figure there, as the file holds it
            EXPECT_EQ(f->text().toStdString(), design.fields[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(window->design(), design);
    EXPECT_EQ(window->windowTitle(), "Gorecraft") << "a typed design has no file";
    // The result of the typed design, against which the run of the opened example is measured.
    const std::string typed = calculateFiles();

    // Opened from the menu in a window that holds another design.
    trigger("mnunew");
    // New gives back a design equal to a default one, so nothing typed above can help the example
    // to match.
    EXPECT_EQ(window->design(), DesignFile{});
    // Drops the messages of the typed run, so that the check after opening sees only what opening
    // caused.
    recorder.seen.clear();
    exampleItem(GetParam())->trigger();
    EXPECT_TRUE(recorder.seen.empty()) << "opening runs nothing and shows no notice";
    EXPECT_EQ(window->design(), design);
    // windowTitle() returns the text with Qt's [*] placeholder still in it. Qt shows a mark there
    // only while the window is modified, which is why the flag is checked separately.
    EXPECT_EQ(window->windowTitle(), name + " (example)[*] - Gorecraft");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(calculateFiles(), typed);

    // An untitled copy: Save asks for a name, and writes the example's bytes.
    saveName = absolute("copy.gorecraft");
    // The example has no path of its own yet, so Save behaves like Save As and asks the chooser
    // once. The path it gets then serves the second Save, and the count stays at 1.
    trigger("mnusave");
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(readFile("copy.gorecraft"), bytes.toStdString());
    EXPECT_EQ(window->session().path(), saveName);
    EXPECT_EQ(window->windowTitle(), "copy.gorecraft[*] - Gorecraft");
    trigger("mnusave");
    EXPECT_EQ(saveDialogs, 1) << "a design with a file saves without asking";
    EXPECT_TRUE(recorder.questions.empty());
}

// Range(0, 4) yields 0 to 3, one for each item the Examples menu is expected to hold. gtest allows
// only letters, digits and underscores in these names, so the suffix and the dashes go:
// "a-b.gorecraft" would become "ab".
INSTANTIATE_TEST_SUITE_P(Shipped, ExampleTest, ::testing::Range(0, 4), [](const auto& info) {
    return QFileInfo(DesignSession::examplePaths().at(info.param))
        .completeBaseName()
        .replace(QLatin1Char('-'), QString())
        .toStdString();
});

TEST_F(DesignWindowTest, OpeningPutsEverythingInPlaceWithoutTheNotice) {
    DesignFile d = practical();
    // Indexes 7 and 2 are the fields checked below as SpecificLift and ParachuteDiam. The odd
    // spacing, the unit and the comma must come back character for character, and the text of the
    // first must survive even though the switch is on.
    d.fields[7] = " 33 lb";
    d.fields[2] = "  1,5 ";
    d.variableLift = true;
    d.gas = LiftGas::Other;
    d.molecularWeightText = "4.5";
    d.altitudeText = "2000";
    d.stepLength = 3;
    writeDesign("d.gorecraft", d);
    openThroughMenu(absolute("d.gorecraft"));
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_TRUE(widget<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(window->field(Field::SpecificLift)->isEnabled());
    EXPECT_EQ(window->field(Field::SpecificLift)->text(), " 33 lb");
    EXPECT_EQ(window->field(Field::ParachuteDiam)->text(), "  1,5 ");
    EXPECT_EQ(window->StepLength, 3);
    // Choosing the gas Other is what makes the molecular weight editable, so an enabled field
    // shows that the gas reached the calculator's controls as well as the design.
    EXPECT_TRUE(window->liftCalc().findChild<QLineEdit*>(QStringLiteral("TxtMW"))->isEnabled());
    EXPECT_EQ(window->Lift.MolecularWeight, 4.5);
    EXPECT_EQ(window->design(), d);
    EXPECT_FALSE(window->isWindowModified());

    // The notice still comes the first time the user ticks the box.
    QTest::mouseClick(widget<QCheckBox>("Check1"), Qt::LeftButton);
    QTest::mouseClick(widget<QCheckBox>("Check1"), Qt::LeftButton);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Notice");
}

TEST_F(DesignWindowTest, CaptionMarksUnsavedChanges) {
    writeDesign("d.gorecraft", practical());
    openThroughMenu(absolute("d.gorecraft"));
    EXPECT_EQ(window->windowTitle(), "d.gorecraft[*] - Gorecraft");
    EXPECT_FALSE(window->isWindowModified());
    // type() adds to the text already in the field, so a single Backspace restores it. The flag
    // has to follow a comparison with the saved design; a mere record that something was edited
    // would stay set.
    type(Field::Weight, "5");
    EXPECT_TRUE(window->isWindowModified());
    QTest::keyClick(window->field(Field::Weight), Qt::Key_Backspace);
    EXPECT_FALSE(window->isWindowModified()) << "typed back to what the file holds";
    // Every part of the design counts: the calculator and the step length.
    window->liftCalc().findChild<QRadioButton*>(QStringLiteral("OptGas1"))->click();
    EXPECT_TRUE(window->isWindowModified());
    window->liftCalc().findChild<QRadioButton*>(QStringLiteral("OptGas0"))->click();
    EXPECT_FALSE(window->isWindowModified());
    window->findChild<QAction*>(QStringLiteral("Mnuoptions"))->trigger();
    retype(window->options()->findChild<QLineEdit*>(QStringLiteral("TxtStepSize")), "3");
    QTest::mouseClick(window->options()->findChild<QPushButton*>(QStringLiteral("CmdOK")), Qt::LeftButton);
    EXPECT_TRUE(window->isWindowModified());
    trigger("mnusave");
    EXPECT_FALSE(window->isWindowModified());
    // Read back from disk, to show that the step length was written and not just the flag cleared.
    EXPECT_EQ(std::get<DesignFile>(ReadDesignFile("d.gorecraft")).stepLength, 3);
}

TEST_F(DesignWindowTest, BadFilesAreRefusedAndChangeNothing) {
    DesignFile d = practical();
    // A key this version does not know. It has to survive the refused files below and still be
    // there when the design is saved at the end.
    d.extra = {{"later", "1"}};
    writeDesign("good.gorecraft", d);
    openThroughMenu(absolute("good.gorecraft"));
    type(Field::Weight, "0"); // unsaved: 10000
    // Taken after the unsaved edit, so that each refusal is checked against the edited state and
    // not against the file.
    const DesignFile before = window->design();
    const QString caption = window->windowTitle();
    struct Row {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Each row fails at a different check. In NotJson, 1000 alone is valid JSON, so the error
    // falls on the comma in column 5. TooLarge is one byte over the limit. TooDeep holds 130,000
    // brackets, far below 1 MiB, so the size check lets it through and the depth limit has to stop
    // it.
    const Row rows[] = {
        {"NotJson", "1000,15,10",
         "it is not a JSON file (parse error at line 1, column 5: syntax error while "
         "parsing value - unexpected ','; expected end of input)"},
        {"OtherFormat", R"({"format": "x", "version": 1})",
         "it is not a Gorecraft design (its \"format\" is \"x\", not \"gorecraft-design\")"},
        {"Newer", R"({"format": "gorecraft-design", "version": 2})",
         "it is a design of version 2, written by a newer Gorecraft; this one reads version 1"},
        {"WrongType", R"({"format": "gorecraft-design", "version": 1, "variable_lift": 1})",
         "\"variable_lift\" should be true or false, not a number"},
        {"TooLarge", std::string(DesignFileLimit + 1, ' '),
         "it is larger than 1 MiB, too large for a design"},
        // Deep enough to have run the stack out once written back.
        {"TooDeep",
         R"({"format": "gorecraft-design", "version": 1, "later": )" + std::string(65000, '[') +
             std::string(65000, ']') + "}",
         "it nests objects and arrays more than 64 levels deep"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = std::string(row.name) + ".gorecraft";
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the window opens it. Binary mode keeps the bytes as given.
        std::ofstream(name, std::ios::binary) << row.text;
        recorder.seen.clear();
        openThroughMenu(absolute(name.c_str()));
        ASSERT_EQ(recorder.seen.size(), 1u);
        EXPECT_EQ(recorder.seen[0].message.title, "Open Design");
        EXPECT_EQ(recorder.seen[0].message.icon, messages::Icon::Exclamation);
        EXPECT_EQ(recorder.seen[0].message.text().toStdString(),
                  absolute(name.c_str()).toStdString() + ": " + row.problem);
        // The window does hold an unsaved edit at this point, so an empty list shows that the file
        // is read and checked before any question is put.
        EXPECT_TRUE(recorder.questions.empty()) << "refused before unsaved changes are asked about";
        EXPECT_EQ(window->design(), before);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_TRUE(window->isWindowModified());
        EXPECT_EQ(window->session().path(), absolute("good.gorecraft"));
    }
    // The unknown key is still written back.
    trigger("mnusave");
    EXPECT_EQ(std::get<DesignFile>(ReadDesignFile("good.gorecraft")).extra, d.extra);
}

// New, Open and closing the window, each answered Save, Discard and Cancel.
TEST_F(DesignWindowTest, UnsavedChangesAreAskedAboutEachWay) {
    enum class Step { New, Open, Close };
    // proceeds tells whether the action goes through; saved tells whether the edit ends up in
    // d.gorecraft. Only Save does both, and Cancel does neither.
    struct Row {
        const char* name;
        Step step;
        messages::Answer answer;
        bool proceeds;
        bool saved;
    };
    using messages::Answer;
    const Row rows[] = {
        {"NewSave", Step::New, Answer::Save, true, true},
        {"NewDiscard", Step::New, Answer::Discard, true, false},
        {"NewCancel", Step::New, Answer::Cancel, false, false},
        {"OpenSave", Step::Open, Answer::Save, true, true},
        {"OpenDiscard", Step::Open, Answer::Discard, true, false},
        {"OpenCancel", Step::Open, Answer::Cancel, false, false},
        {"CloseSave", Step::Close, Answer::Save, true, true},
        {"CloseDiscard", Step::Close, Answer::Discard, true, false},
        {"CloseCancel", Step::Close, Answer::Cancel, false, false},
    };
    // Differs from the practical design in one field, so that a completed Open can be told from
    // one that did nothing.
    DesignFile other = practical();
    other.fields[0] = "700";
    writeDesign("other.gorecraft", other);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written again for each row, since a Save row leaves its edit in the file and the check
        // below expects the plain design wherever nothing is saved.
        writeDesign("d.gorecraft", practical());
        openThroughMenu(absolute("d.gorecraft"));
        type(Field::Weight, "5");
        // Read from the window after typing, so the expected text includes whatever the field held
        // before the keystroke.
        const DesignFile edited = window->design();
        // A Cancel row leaves its edit in the window, and the opening above may then have asked a
        // question of its own. Only those asked from here on belong to the step.
        recorder.questions.clear();
        // Set before the action, because the question is put and answered while the action runs.
        recorder.answer = row.answer;
        quits = 0;
        if (row.step == Step::New)
            trigger("mnunew");
        else if (row.step == Step::Open)
            openThroughMenu(absolute("other.gorecraft"));
        else
            trigger("mnuexit");
        ASSERT_EQ(recorder.questions.size(), 1u);
        EXPECT_EQ(recorder.questions[0].title, "Unsaved Changes");
        EXPECT_EQ(recorder.questions[0].text(),
                  "The design \"d.gorecraft\" has changes that are not saved.\r\nSave them?");
        EXPECT_EQ(std::get<DesignFile>(ReadDesignFile("d.gorecraft")), row.saved ? edited : practical());
        if (row.step == Step::Close) {
            EXPECT_EQ(quits, row.proceeds ? 1 : 0);
            if (row.proceeds) { // the window closed: a fresh one for the next row
                // The new window is built before the assignment destroys the old one. The quit
                // handler and the button pointers of both the fixture and the recorder belonged to
                // the old window, so all of them have to be set again before the next row uses
                // them.
                window = std::make_unique<FrmGorecraft>();
                window->setQuitHandler([this] { ++quits; });
                calculate = recorder.calculate =
                    window->findChild<QPushButton*>(QStringLiteral("CmdCalculate"));
                stop = recorder.stop = window->findChild<QPushButton*>(QStringLiteral("CmdStop"));
                window->show();
            }
        } else if (row.proceeds) {
            EXPECT_EQ(window->design(), row.step == Step::New ? DesignFile{} : other);
        } else {
            // After Cancel the edit must still be there and still count as unsaved, whichever
            // action was called off.
            EXPECT_EQ(window->design(), edited);
            EXPECT_TRUE(window->isWindowModified());
        }
    }
}

TEST_F(DesignWindowTest, ADesignWithoutAFileIsNeverAskedAbout) {
    typeReference();
    trigger("mnuexit");
    EXPECT_EQ(quits, 1) << "File > Exit ends the program at once";
    EXPECT_TRUE(recorder.questions.empty());
    window->show(); // the quit handler of the test leaves the program running
    typeReference();
    trigger("mnunew");
    EXPECT_EQ(window->design(), DesignFile{});
    // An example, unchanged, asks nothing either.
    exampleItem(0)->trigger();
    trigger("mnuexit");
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(recorder.questions.empty());
}

TEST_F(DesignWindowTest, RefusedSavesSayWhyAndLoseNothing) {
    writeDesign("d.gorecraft", practical());
    openThroughMenu(absolute("d.gorecraft"));
    // A lone surrogate cannot be written as UTF-8: the field is named.
    window->field(Field::MatWeight)->setText(QStringLiteral("2.7") + QChar(0xD800));
    trigger("mnusave");
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].message.title, "Save Design");
    EXPECT_EQ(recorder.seen[0].message.text(),
              "The text of \"Material Weight (oz/yd2)\" is not valid UTF-8, so the design was not saved.");
    // The refused save must leave the earlier contents of the file whole, neither emptied nor half
    // written.
    EXPECT_EQ(std::get<DesignFile>(ReadDesignFile("d.gorecraft")), practical());
    EXPECT_TRUE(window->isWindowModified());

    // Valid text again, so that the next refusal can come only from the folder that does not
    // exist.
    window->field(Field::MatWeight)->setText(QStringLiteral("3"));
    saveName = absolute("missing/e.gorecraft");
    trigger("mnusaveas");
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[1].message.text(),
              "The design was not saved: " + saveName + ": No such file or directory");
    // A failed Save As must not adopt the new name: the session stays with the old file and the
    // edit stays unsaved.
    EXPECT_EQ(window->session().path(), absolute("d.gorecraft"));
    EXPECT_TRUE(window->isWindowModified());
    // Save As without an extension adds it.
    saveName = absolute("e");
    trigger("mnusaveas");
    EXPECT_EQ(window->session().path(), absolute("e.gorecraft"));
    // Index 3 is the material weight set above, so the edit that outlived both refusals is what
    // reaches the new file.
    EXPECT_EQ(std::get<DesignFile>(ReadDesignFile("e.gorecraft")).fields[3], "3");
}

TEST_F(DesignWindowTest, RecentListKeepsTheLastFourNewestFirst) {
    QSettings(QStringLiteral("Gorecraft"), QStringLiteral("Gorecraft"))
        .remove(QStringLiteral("recentDesigns"));
    for (const char* name : {"a.gorecraft", "b.gorecraft", "c.gorecraft", "d.gorecraft", "e.gorecraft"}) {
        writeDesign(name, practical());
        openThroughMenu(absolute(name));
    }
    saveName = absolute("f.gorecraft");
    trigger("mnusaveas");
    openThroughMenu(absolute("d.gorecraft")); // moves to the top
    // After the five openings the list is e, d, c, b, with a pushed out. Save As puts f in front
    // and drops b, giving f, e, d, c. Opening d again moves it up without a second entry: d, f, e,
    // c.
    EXPECT_EQ(window->session().recentFiles(),
              QStringList({absolute("d.gorecraft"), absolute("f.gorecraft"), absolute("e.gorecraft"),
                           absolute("c.gorecraft")}));
    EXPECT_EQ(item("mnurecent2")->text(), "&2 f.gorecraft");
    // A new window shows the same list; its items open their design.
    FrmGorecraft second;
    // The second window was given nothing by the first, so an equal list shows that it comes from
    // the shared settings. The fourth item must then open c, the oldest entry.
    EXPECT_EQ(second.session().recentFiles(), window->session().recentFiles());
    second.findChild<QAction*>(QStringLiteral("mnurecent4"))->trigger();
    EXPECT_EQ(second.session().path(), absolute("c.gorecraft"));
}

// Two designs of one name in different folders: each recent item says its
// folder; a name met once stays bare.
TEST_F(DesignWindowTest, RecentListShowsFoldersWhereNamesRepeat) {
    QSettings(QStringLiteral("Gorecraft"), QStringLiteral("Gorecraft"))
        .remove(QStringLiteral("recentDesigns"));
    ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("one")));
    ASSERT_TRUE(QDir::current().mkpath(QStringLiteral("two")));
    for (const char* name : {"one/wind.gorecraft", "two/wind.gorecraft", "calm.gorecraft"}) {
        writeDesign(name, practical());
        openThroughMenu(absolute(name));
    }
    // The menu shows folders with the separators of the platform, while Qt paths use forward
    // slashes, so the expected text is converted.
    const QString one = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("one")));
    const QString two = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("two")));
    EXPECT_EQ(item("mnurecent1")->text(), "&1 calm.gorecraft");
    EXPECT_EQ(item("mnurecent2")->text(), QStringLiteral("&2 wind.gorecraft (%1)").arg(two));
    EXPECT_EQ(item("mnurecent3")->text(), QStringLiteral("&3 wind.gorecraft (%1)").arg(one));
    // Both wind designs carry the same file name, so the path checked next shows that the item
    // opens the one from its own folder.
    item("mnurecent3")->trigger();
    EXPECT_EQ(window->session().path(), absolute("one/wind.gorecraft"));
    // A file's caption is its name alone; an example's says it is one.
    EXPECT_EQ(window->windowTitle(), "wind.gorecraft[*] - Gorecraft");
}

TEST_F(DesignWindowTest, DroppedDesignOpens) {
    DesignFile d = practical();
    d.fields[0] = "1234";
    writeDesign("dropped.gorecraft", d);
    QMimeData mime;
    // A file dragged from a file manager arrives as a local file URL, and this is the form built
    // here. The data must outlive both events, which only point to it; sendEvent() returns after
    // they are handled.
    mime.setUrls({QUrl::fromLocalFile(absolute("dropped.gorecraft"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // Qt creates drag and drop events as not accepted, so this holds only if the window took the
    // drag. Without that, the platform would not deliver the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(window->design(), d);
    EXPECT_EQ(window->windowTitle(), "dropped.gorecraft[*] - Gorecraft");

    // Plain text carries no URL, so the window must leave the drag unaccepted, even though the
    // text would make a valid number for a field.
    QMimeData text;
    text.setText(QStringLiteral("1800"));
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}
