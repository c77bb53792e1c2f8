/*
 * Builds the main window from a layout table and joins its fields, menu and secondary windows to
 * one calculate command. Pressing Calculate takes a snapshot of the settings and hands it to the
 * report and the command; the command answers through watch callbacks, which pass the run on to
 * the windows that exist at that moment. The secondary windows are created on first use and work
 * on settings held here, such as the panel, engineering and colour settings. Edits come together
 * in the designEdited signal, which also refreshes the drawings' notice of whether the fields
 * still match the last completed run.
 */
#include "desktop/frmgorecraft.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "desktop/calculatecommand.h"
#include "desktop/designsession.h"
#include "desktop/frmguide.h"
#include "desktop/frminstructions.h"
#include "desktop/frmliftcalc.h"
#include "desktop/frmoptions.h"
#include "desktop/printreport.h"
#include "desktop/support/layout.h"
#include "desktop/support/messages.h"
#include "desktop/support/twips.h"

namespace {

// Each row gives name, kind, caption, parent, then left, top, width and height. The names are more
// than labels: buildWidgets, the constructor and FocusOrder find the widgets by them, so a renamed
// row needs the same change there. Design fields and the check box take their names from FieldName
// and SettingRow, which keeps rows and lookups in step.
constexpr ControlSpec Layout[] = {
    {"CmdCalculate", ControlKind::Button, "&Calculate", nullptr, 5520, 720, 1335, 375},
    {"CmdStop", ControlKind::Button, "&Stop", nullptr, 5760, 1320, 855, 375},
    {"Frame1", ControlKind::Frame, "Input Parameters", nullptr, 360, 360, 4455, 4695},
    {"Label1", ControlKind::Label, "Payload Weight (lb)", "Frame1", 120, 600, 2175, 255},
    {FieldName(Field::Weight), ControlKind::Field, "", "Frame1", 2760, 570, 1095, 285},
    {"Label2", ControlKind::Label, "Mouth Diameter (ft)", "Frame1", 120, 960, 1815, 255},
    {FieldName(Field::MouthDiam), ControlKind::Field, "", "Frame1", 2760, 960, 1095, 285},
    {"Label3", ControlKind::Label, "Parachute Diameter (ft)", "Frame1", 120, 1320, 2295, 255},
    {FieldName(Field::ParachuteDiam), ControlKind::Field, "", "Frame1", 2760, 1320, 1095, 285},
    {"Label4", ControlKind::Label, "Material Weight (oz/yd2)", "Frame1", 120, 1680, 2295, 255},
    {FieldName(Field::MatWeight), ControlKind::Field, "", "Frame1", 2760, 1680, 1095, 285},
    {"Label5", ControlKind::Label, "Number of Gores", "Frame1", 120, 2040, 2295, 255},
    {FieldName(Field::NumGores), ControlKind::Field, "", "Frame1", 2760, 2040, 1095, 285},
    {"Label7", ControlKind::Label, "Station Length (in)", "Frame1", 120, 2400, 2295, 255},
    {FieldName(Field::StationLength), ControlKind::Field, "", "Frame1", 2760, 2400, 1095, 285},
    {"Label9", ControlKind::Label, "Seam Allowance (in)", "Frame1", 120, 2760, 1935, 255},
    {FieldName(Field::SeamAllow), ControlKind::Field, "", "Frame1", 2760, 2760, 1095, 285},
    {"Label6", ControlKind::Label, "Specific Lift (lb/1000 ft3)", "Frame1", 120, 3120, 2175, 255},
    {FieldName(Field::SpecificLift), ControlKind::Field, "", "Frame1", 2760, 3120, 1095, 285},
    {"Command1", ControlKind::Button, "Calculator ...", "Frame1", 360, 3480, 1335, 285},
    {SettingRow(Setting::VariableLift).widget, ControlKind::Check, "", "Frame1", 360, 3840, 255, 375},
    {"Label8", ControlKind::WrappedLabel,
     "Variable Specific Lift using maximum temperature/lift from the Calculator", "Frame1", 600, 3840, 3255,
     495},
};

// Tab order by widget name. Each name must also stand in Layout, and a control added there needs
// its place here too.
constexpr std::initializer_list<const char*> FocusOrder = {"CmdCalculate",
                                                           "CmdStop",
                                                           FieldName(Field::Weight),
                                                           FieldName(Field::MouthDiam),
                                                           FieldName(Field::ParachuteDiam),
                                                           FieldName(Field::MatWeight),
                                                           FieldName(Field::NumGores),
                                                           FieldName(Field::StationLength),
                                                           FieldName(Field::SeamAllow),
                                                           FieldName(Field::SpecificLift),
                                                           "Command1",
                                                           SettingRow(Setting::VariableLift).widget};

// The client area below the menu bar, and where it first stands on screen.
constexpr int ClientWidth = 7305, ClientHeight = 5325;
// This is the corner of the client area, not of the window; the constructor takes the menu bar's
// height off the top.
constexpr int ClientLeft = 795, ClientTop = 1830;

// UTF-8 of a field's text, where a lone surrogate (which QString allows and
// UTF-8 cannot hold) becomes its three-byte form, invalid in UTF-8.
std::string fieldBytes(const QString& text) {
    // Encoded by hand so that a lone surrogate survives as bytes a later UTF-8 check can refuse,
    // instead of being replaced by some other character without notice.
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // The length is tested before the next unit is read, so a high surrogate at the very end
        // stays as it is. A proper pair becomes one code point, D83D DE00 giving 1F600, and the
        // extra step of i keeps its second half from being encoded again.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        auto put = [&out](unsigned byte) { out += static_cast<char>(byte); };
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            // Two bytes carry 11 bits, five in the first and six in the second: E9 becomes C3 A9.
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Lone surrogates, D800 to DFFF, land in this branch. D800 becomes ED A0 80, the form
            // that UTF-8 forbids.
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            // Reached only by joined pairs, since a single unit stays below 0x10000: 1F600 becomes
            // F0 9F 98 80.
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

// The order matters: buildWidgets fills the pointers that the command is given, and buildMenu
// creates the report_ that the watch and the Calculate button use. The signals are connected last,
// when their targets exist.
FrmGorecraft::FrmGorecraft() {
    setObjectName(QStringLiteral("FrmGorecraft"));
    setWindowTitle(QStringLiteral("Gorecraft"));
    buildWidgets();
    buildMenu();

    // Plain pointers to widgets this window has already built; buildWidgets must have run, or the
    // command would be given nulls.
    CalculateCommand::Widgets w;
    w.window = this;
    w.calculate = cmdCalculate_;
    w.stop = cmdStop_;
    w.fields = fields_;
    w.focusInstead = check1_;
    // Opens the calculator before looking the field up, which creates it if need be, so the field
    // returned belongs to a window that is on screen. The result is null if the calculator has no
    // field of that name.
    w.calculatorField = [this](Field f) {
        showLiftCalc();
        return liftCalc().findChild<QLineEdit*>(QString::fromLatin1(FieldName(f)));
    };
    calculate_ = std::make_unique<CalculateCommand>(w);
    // The drawings follow every run, where they exist.
    CalculateCommand::Watch watch;
    // The callbacks test the window pointers when they run, not when they are set, so a window
    // opened or deleted between two events is handled correctly.
    watch.started = [this](const SolverState&) {
        if (drawings_)
            drawings_->solveStarted(calculate_->calculation());
    };
    watch.attempt = [this](const SolverState& s) {
        if (drawings_)
            drawings_->attemptStarted(s);
    };
    // The report and the drawings hear of each outcome, stopped and failed runs included. The
    // panels, engineering, colours and compare windows hear of completed runs alone, so after a
    // failed run they keep the design they had.
    watch.ended = [this](const RunOutcome& outcome, const Calculation& calc) {
        report_->runEnded(outcome, calc);
        if (drawings_)
            drawings_->solveEnded(outcome, calc);
        if (panels_ && outcome.status == RunStatus::Completed)
            panels_->showDesign(calc);
        if (engineering_ && outcome.status == RunStatus::Completed)
            engineering_->showDesign(calc);
        if (colours_ && outcome.status == RunStatus::Completed)
            colours_->showDesign(calc);
        if (compare_ && outcome.status == RunStatus::Completed)
            compare_->runCompleted(calc);
    };
    // A run that did not complete is still added to the recent runs but leaves completedRun_
    // alone, so the fields go on being compared with the last design that was finished. The notice
    // is updated last because it reads completedRun_.
    watch.finished = [this](const RunInputs& run, const RunOutcome& outcome) {
        recentRuns_.add(run, outcome);
        if (compare_)
            compare_->runsChanged();
        if (outcome.status == RunStatus::Completed)
            completedRun_ = run;
        updateFieldsNotice();
    };
    calculate_->setWatch(std::move(watch));
    quit_ = [] { QCoreApplication::quit(); };

    // The settings are read once and the same copy goes to the report and to the run, so the two
    // cannot differ.
    connect(cmdCalculate_, &QPushButton::clicked, this, [this] {
        const RunSettings settings = runSettings();
        report_->runStarting(settings);
        calculate_->run(settings);
    });
    connect(cmdStop_, &QPushButton::clicked, this, [this] { calculate_->requestStop(); });
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &FrmGorecraft::showLiftCalc);
    // Direct connections run in the order they were made: the specific lift field is set before
    // designEdited goes out for the switch. When that changes the field's text, textChanged sends
    // a designEdited of its own first.
    connect(check1_, &QCheckBox::toggled, this, &FrmGorecraft::variableLiftSwitched);
    connect(check1_, &QCheckBox::toggled, this, &FrmGorecraft::designEdited);
    // textChanged also fires when the program sets a text, so values written by the calculator or
    // by showDesign count as edits too.
    for (QLineEdit* f : fields_)
        connect(f, &QLineEdit::textChanged, this, &FrmGorecraft::designEdited);
    // A new source of edits needs only to emit designEdited; the notice then follows by itself.
    connect(this, &FrmGorecraft::designEdited, this, &FrmGorecraft::updateFieldsNotice);
    setAcceptDrops(true);

    // The menu bar lies inside the window's geometry, so its height is added to the height and
    // taken off the top. With a menu 22 pixels high the window starts 22 higher and is 22 taller,
    // and the client area keeps its place and size.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(px(ClientLeft), px(ClientTop) - menuHeight, px(ClientWidth), px(ClientHeight) + menuHeight);
    cmdCalculate_->setFocus();
}

// Defined here because the header only declares CalculateCommand, and unique_ptr needs the
// complete type to destroy it.
FrmGorecraft::~FrmGorecraft() = default;

// Creates the controls from Layout, then finds them again by object name. The lookups are not
// checked: a name that does not match gives a null pointer, which for the buttons is used a few
// lines further on.
void FrmGorecraft::buildWidgets() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    buildControls(client, Layout);
    // The loop counter is cast to Field, so the array's order is the enum's, which is what field()
    // relies on when it indexes by the enum value.
    for (int i = 0; i < FieldCount; ++i)
        fields_[static_cast<std::size_t>(i)] =
            findChild<QLineEdit*>(QString::fromLatin1(FieldName(Field(i))));
    check1_ = findChild<QCheckBox*>(QString::fromLatin1(SettingRow(Setting::VariableLift).widget));
    // A focused push button answers Enter itself; elsewhere Enter presses
    // Calculate (keyPressEvent).
    for (QPushButton* button : client->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    cmdCalculate_ = findChild<QPushButton*>(QStringLiteral("CmdCalculate"));
    cmdStop_ = findChild<QPushButton*>(QStringLiteral("CmdStop"));
    cmdCalculate_->setDefault(true);
    // There is nothing to stop until a run starts.
    cmdStop_->setEnabled(false);

    setFocusOrder(this, FocusOrder);
}

// Called from the constructor before calculate_ and the secondary windows exist. The callbacks
// given to the report therefore read the members when they are called and copy nothing now.
void FrmGorecraft::buildMenu() {
    auto addMenu = [this](const char* name, const char* title) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(title));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu* file = addMenu("mnufile", "&File");
    // Created before the print items are added, so whatever it appends to the File menu stands
    // above them.
    session_ = new DesignSession(*this, file);
    QAction* print = addItem(file, "mnuprint", "&Print ...");
    print->setShortcut(QKeySequence::Print);
    QAction* preview = addItem(file, "mnuprintpreview", "Print Pre&view ...");
    file->addSeparator();
    // The report's station table in the drawings' unit, inches before they open.
    report_ = new PrintReportCommand(this, print, preview,
                                     [this] { return drawings_ ? drawings_->unit() : DrawingUnit::Inches; });
    // The engineering page once the design has engineering in use: the
    // window opened, or settings of its own.
    report_->setEngineering([this](const Calculation& calc) -> std::optional<EngineeringFigures> {
        // An existing window answers first, because its fields may hold text that is not yet in
        // the settings. Without it, settings equal to the defaults mean no engineering page, and
        // other settings are worked out directly with the calculator's conditions.
        if (engineering_)
            return engineering_->evaluate(calc);
        if (Engineering == EngineeringSettings{})
            return std::nullopt;
        return EvaluateEngineering(calc, Engineering, calculatorConditions());
    });
    // Goes through close(), so Exit meets the same question about unsaved changes in closeEvent as
    // the window frame's button.
    connect(addItem(file, "mnuexit", "E&xit"), &QAction::triggered, this, [this] { close(); });
    QMenu* tools = addMenu("mnutools", "&Tools");
    connect(addItem(tools, "Mnuoptions", "&Options ..."), &QAction::triggered, this,
            &FrmGorecraft::showOptions);
    connect(addItem(tools, "mnuliftcalc", "&Specific Lift Calculator ..."), &QAction::triggered, this,
            &FrmGorecraft::showLiftCalc);
    // The windows a builder goes between, each a shortcut of its initial
    // with Shift, clear of the File menu's standard keys.
    QAction* compare = addItem(tools, "mnucompare", "&Compare ...");
    compare->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(compare, &QAction::triggered, this, &FrmGorecraft::showCompare);
    QAction* colours = addItem(tools, "mnucolours", "Co&lours ...");
    colours->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    connect(colours, &QAction::triggered, this, &FrmGorecraft::showColours);
    QAction* engineering = addItem(tools, "mnuengineering", "&Engineering ...");
    engineering->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    connect(engineering, &QAction::triggered, this, &FrmGorecraft::showEngineering);
    QAction* panels = addItem(tools, "mnupanels", "&Panels ...");
    panels->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(panels, &QAction::triggered, this, &FrmGorecraft::showPanels);
    QAction* drawings = addItem(tools, "mnudrawings", "&Drawings ...");
    drawings->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    connect(drawings, &QAction::triggered, this, &FrmGorecraft::showDrawings);
    QMenu* help = addMenu("mnuhelp", "&Help");
    connect(addItem(help, "mnuinstructions", "&Instructions"), &QAction::triggered, this,
            &FrmGorecraft::showInstructions);
    QAction* guide = addItem(help, "mnuguide", "Gorecraft &Guide");
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    connect(guide, &QAction::triggered, this, &FrmGorecraft::showGuide);
}

// Creates the calculator without showing it, since runs and the variable-lift switch need its
// values even when the user has never opened it. The engineering window is looked up at each edit,
// so it does not matter which of the two is created first.
FrmLiftCalc& FrmGorecraft::liftCalc() {
    if (!liftCalc_) {
        liftCalc_ = new FrmLiftCalc(this, Lift, field(Field::SpecificLift));
        connect(liftCalc_, &FrmLiftCalc::edited, this, &FrmGorecraft::designEdited);
        connect(liftCalc_, &FrmLiftCalc::edited, this, [this] {
            if (engineering_)
                engineering_->calculatorEdited();
        });
    }
    return *liftCalc_;
}

void FrmGorecraft::showLiftCalc() {
    FrmLiftCalc& calc = liftCalc();
    calc.show();
    // show() does nothing for a window already open behind others; raising and activating brings
    // it to the front with the keyboard.
    calc.raise();
    calc.activateWindow();
}

void FrmGorecraft::showOptions() {
    // The QPointer turns null when the dialog is deleted, so the next call builds a new one and
    // connects it again.
    if (!options_) {
        options_ = new FrmOptions(this, StepLength);
        connect(options_, &FrmOptions::stepLengthChanged, this, &FrmGorecraft::designEdited);
    }
    options_->openDialog();
}

void FrmGorecraft::showInstructions() {
    if (!instructions_)
        instructions_ = new FrmInstructions(this);
    instructions_->openWindow();
}

void FrmGorecraft::showGuide() {
    if (!guide_)
        guide_ = new FrmGuide(this);
    guide_->openWindow();
}

// A window opened during a run joins it at once through solveStarted. Otherwise it gets the last
// design, provided that run completed; after a failed or stopped run, or before the first, it
// opens without one.
void FrmGorecraft::showDrawings() {
    if (!drawings_) {
        drawings_ = new FrmDrawings(this);
        markPattern();
        if (calculate_->running())
            drawings_->solveStarted(calculate_->calculation()); // live from the next attempt
        else if (calculate_->lastRunCompleted())
            drawings_->showDesign(calculate_->calculation());
        updateFieldsNotice();
    }
    drawings_->openWindow();
}

// Must be called whenever Panels changes, the panels window is created or the drawings window is
// created. Without a drawings window it does nothing, as showDrawings calls it on creation.
void FrmGorecraft::markPattern() {
    // The panels are in use once their window has been opened: it is never
    // closed for good.
    if (drawings_)
        drawings_->setPanelMarking({Panels, panels_ != nullptr});
}

void FrmGorecraft::showPanels() {
    if (!panels_) {
        panels_ = new FrmPanels(this, Panels);
        connect(panels_, &FrmPanels::settingsEdited, this, &FrmGorecraft::designEdited);
        connect(panels_, &FrmPanels::settingsEdited, this, &FrmGorecraft::markPattern);
        // The colours are planned on the panels' settings, in their unit.
        auto panelsChanged = [this] {
            if (colours_)
                colours_->panelsChanged();
        };
        connect(panels_, &FrmPanels::settingsEdited, this, panelsChanged);
        connect(panels_, &FrmPanels::unitChanged, this, panelsChanged);
        // Has to follow the assignment of panels_, because markPattern reads that pointer to tell
        // whether panels are in use.
        markPattern();
        // While a run is going its calculation is unfinished, so nothing is shown yet; the ended
        // callback delivers the design once the run completes.
        if (!calculate_->running() && calculate_->lastRunCompleted())
            panels_->showDesign(calculate_->calculation());
    }
    panels_->openWindow();
}

void FrmGorecraft::showColours() {
    if (!colours_) {
        // The unit is asked for through a callback, so it changes from inches to the panels
        // window's unit once that window exists.
        colours_ = new FrmColours(this, Colours, Panels,
                                  [this] { return panels_ ? panels_->unit() : DrawingUnit::Inches; });
        connect(colours_, &FrmColours::coloursEdited, this, &FrmGorecraft::designEdited);
        if (!calculate_->running() && calculate_->lastRunCompleted())
            colours_->showDesign(calculate_->calculation());
    }
    colours_->openWindow();
}

void FrmGorecraft::showEngineering() {
    if (!engineering_) {
        // The window holds a reference to Engineering and writes its edits straight into it, which
        // is why design() can save the member without asking the window.
        engineering_ = new FrmEngineering(this, Engineering, [this] { return calculatorConditions(); });
        connect(engineering_, &FrmEngineering::settingsEdited, this, &FrmGorecraft::designEdited);
        if (!calculate_->running() && calculate_->lastRunCompleted())
            engineering_->showDesign(calculate_->calculation());
    }
    engineering_->openWindow();
}

// Being const, this does not create the calculator. With none, the start gas, its molecular weight
// and the start texts stand in for it.
CalculatorConditions FrmGorecraft::calculatorConditions() const {
    if (!liftCalc_)
        return {StartGas, LiftGasRow(StartGas).molecularWeight, StartAmbientTempText, StartAltitudeText};
    return {liftCalc_->gas(), Lift.MolecularWeight, liftCalc_->ambientText().toStdString(),
            liftCalc_->altitudeText().toStdString()};
}

void FrmGorecraft::showCompare() {
    if (!compare_) {
        // The compare window gets callbacks instead of data, so it can ask for the present fields
        // and the recent runs whenever it needs them, and a window opened late still sees earlier
        // runs.
        CompareSources sources;
        sources.currentDesign = [this] { return currentRun(); };
        sources.recentRuns = [this] { return recentRuns_.runs(); };
        compare_ = new FrmCompare(this, std::move(sources));
    }
    compare_->openWindow();
}

// Ticking fills the specific lift field from the calculator, creating that if needed, and locks
// it. Unticking only unlocks the field and leaves its text alone.
void FrmGorecraft::variableLiftSwitched(bool ticked) {
    QLineEdit* lift = field(Field::SpecificLift);
    if (!ticked) {
        lift->setEnabled(true);
        return;
    }
    lift->setText(liftCalc().specificLiftCaption());
    lift->setEnabled(false);
    // The flag is set before the message is shown, so a further switch cannot bring up a second
    // one. A design being opened skips this block without setting the flag, and the first tick by
    // hand still shows the notice.
    if (NoticeShown != 1 && !showingDesign_) {
        NoticeShown = 1;
        messages::show(
            this, {QStringLiteral("Notice"),
                   {QStringLiteral(
                       "The variable temperature profile used in this version of the program is based on "
                       "the diagram in Issue #25 of the Balloon Builder's Journal.  The accuracy of this "
                       "profile is questionable, but it's probably close to actual conditions.  If a more "
                       "accurate profile is found, it will be incorporated in the next version of the "
                       "program.")},
                   messages::Icon::Information});
    }
}

DesignFile FrmGorecraft::design() const {
    DesignFile d;
    for (int i = 0; i < FieldCount; ++i)
        d.fields[static_cast<std::size_t>(i)] = fieldBytes(field(Field(i))->text());
    d.variableLift = check1_->isChecked();
    // Without a calculator the DesignFile's own start values stay, the same values showDesign
    // compares against, so saving and opening again does not create one needlessly.
    if (liftCalc_) {
        d.gas = liftCalc_->gas();
        d.molecularWeightText = fieldBytes(liftCalc_->molecularWeightText());
        d.altitudeText = fieldBytes(liftCalc_->altitudeText());
        d.ambientTempText = fieldBytes(liftCalc_->ambientText());
        d.envelopeTempText = fieldBytes(liftCalc_->envelopeText());
    }
    d.stepLength = StepLength;
    d.panels = Panels;
    d.engineering = Engineering;
    d.colours = Colours;
    return d;
}

// The order matters. The calculator comes before the switch, because ticking copies its lift into
// the field; the eight texts come last, so that the design's own specific lift replaces that copy.
void FrmGorecraft::showDesign(const DesignFile& d) {
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // A calculator never created keeps waiting while the design holds its
    // start values.
    const DesignFile start;
    // variableLift alone is reason enough to create the calculator, even with start values, since
    // the switch below reads its lift.
    if (liftCalc_ || d.gas != start.gas || d.molecularWeightText != start.molecularWeightText ||
        d.altitudeText != start.altitudeText || d.ambientTempText != start.ambientTempText ||
        d.envelopeTempText != start.envelopeTempText || d.variableLift)
        liftCalc().showInputs(d.gas, text(d.molecularWeightText), text(d.altitudeText),
                              text(d.ambientTempText), text(d.envelopeTempText));
    StepLength = d.stepLength;
    Panels = d.panels;
    if (panels_)
        panels_->showSettings();
    // Assigning Panels emits no settingsEdited, so the marks must be refreshed by hand.
    markPattern();
    Engineering = d.engineering;
    if (engineering_)
        engineering_->showSettings();
    Colours = d.colours;
    // Comes after both Panels and Colours are in place, since the colours are planned on the
    // panels.
    if (colours_)
        colours_->showColours();
    // toggled is handled inside setChecked, so the flag needs to cover just that call.
    showingDesign_ = true;
    check1_->setChecked(d.variableLift);
    showingDesign_ = false;
    for (int i = 0; i < FieldCount; ++i)
        field(Field(i))->setText(text(d.fields[static_cast<std::size_t>(i)]));
    // The setText calls may already have sent designEdited with half the texts still old, and the
    // other settings are assigned without a signal. This last one tells listeners that the whole
    // design is in place, even if no text changed.
    emit designEdited();
}

RunSettings FrmGorecraft::runSettings() {
    // Taken once, when the run starts: changes made in the other windows
    // meanwhile count from the next run.
    RunSettings settings;
    settings.StepLength = StepLength;
    settings.VariableLift = check1_->isChecked();
    // With a constant lift the temperature texts and the fault keep their defaults and the
    // calculator is not created.
    if (settings.VariableLift) {
        FrmLiftCalc& calc = liftCalc();
        settings.EnvelopeTempText = calc.envelopeText().toStdString();
        settings.AmbientTempText = calc.ambientText().toStdString();
        settings.LiftFault = calc.fault();
    }
    settings.Lift = Lift;
    return settings;
}

// Uses the same runSettings as the Calculate button, so a comparison with a finished run sets like
// against like. It cannot be const, as runSettings may create the calculator.
RunInputs FrmGorecraft::currentRun() {
    RunInputs run;
    for (int i = 0; i < FieldCount; ++i)
        run.fields[static_cast<std::size_t>(i)] = field(Field(i))->text().toStdString();
    run.settings = runSettings();
    return run;
}

void FrmGorecraft::updateFieldsNotice() {
    // During a run the drawings follow it; its end settles the notice.
    if (!drawings_ || calculate_->running())
        return;
    // Before the first completed run there is nothing to match, so the answer is false.
    bool match = false;
    if (completedRun_) {
        // What a Calculate reads: the texts, the step and the profile, with
        // its temperatures when it is the variable one.
        const RunInputs now = currentRun();
        const RunSettings& a = now.settings;
        const RunSettings& b = completedRun_->settings;
        // Texts are compared as typed: 150 against 150.0 is a mismatch, and typing 150 again
        // restores the match. The step length can be compared exactly because both sides are
        // copies of StepLength. Testing a.VariableLift is enough for the temperatures, since the
        // line before has found both switches equal.
        match = now.fields == completedRun_->fields && a.StepLength == b.StepLength &&
                a.VariableLift == b.VariableLift &&
                (!a.VariableLift ||
                 (a.EnvelopeTempText == b.EnvelopeTempText && a.AmbientTempText == b.AmbientTempText));
    }
    drawings_->showFieldsMatch(match);
}

void FrmGorecraft::keyPressEvent(QKeyEvent* event) {
    // The window's default button: Enter from a field or the check box (which
    // pass it on) presses Calculate, and does nothing while it is disabled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdCalculate_->isEnabled())
            cmdCalculate_->click();
        // Accepted even when Calculate is disabled, so Enter during a run ends here.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Qt sends a drop only to a widget that accepted the drag, so a drag without a usable file is
// refused from the start.
void FrmGorecraft::dragEnterEvent(QDragEnterEvent* event) {
    if (!DesignSession::droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void FrmGorecraft::dropEvent(QDropEvent* event) {
    const QString path = DesignSession::droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    session_->openFile(path);
}

// The question about unsaved changes comes before the run is stopped, so Cancel leaves both the
// window and a run in progress untouched.
void FrmGorecraft::closeEvent(QCloseEvent* event) {
    // Unsaved changes of a design with a file are asked about first; Cancel
    // keeps the window.
    if (!session_->mayClose()) {
        event->ignore();
        return;
    }
    // During a run this handler runs inside the solve's event processing: it
    // only asks the run to stop and the program to quit, and the run winds up
    // (silently, writing nothing) when control returns to it.
    if (calculate_->running())
        calculate_->requestStop();
    // The secondary windows go first, in this order, each where it exists.
    delete options_.data();
    delete instructions_.data();
    delete liftCalc_.data();
    // A run still winding up may yet call the watch. The QPointers are null by then, so its
    // callbacks pass the deleted windows by, and with no drawings updateFieldsNotice returns
    // before currentRun could create the calculator again.
    delete drawings_.data();
    delete panels_.data();
    delete engineering_.data();
    delete colours_.data();
    delete compare_.data();
    event->accept();
    // Comes last, when the windows above are gone. It is a replaceable function, so closing need
    // not end the application.
    quit_();
}
