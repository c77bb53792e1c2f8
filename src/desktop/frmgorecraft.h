#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/design/calculation.h"
#include "core/design/inputs.h"
#include "core/files/designfile.h"
#include "core/lift/liftconditions.h"
#include "desktop/frmcolours.h"
#include "desktop/frmcompare.h"
#include "desktop/frmdrawings.h"
#include "desktop/frmengineering.h"
#include "desktop/frmguide.h"
#include "desktop/frminstructions.h"
#include "desktop/frmliftcalc.h"
#include "desktop/frmoptions.h"
#include "desktop/frmpanels.h"

class CalculateCommand;
class DesignSession;
class PrintReportCommand;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The main window: the eight design fields, Calculate and Stop, the
// calculator button, the variable-lift check box and the menu. It wires
// widgets to commands; the Calculate command is its own unit.
class FrmGorecraft : public QMainWindow {
    Q_OBJECT
public:
    FrmGorecraft();
    ~FrmGorecraft() override;

    // The element length in inches, for the whole program run.
    double StepLength = StartStepLength;
    // The lift calculator's conditions, for the whole program run.
    LiftConditions Lift;
    // How the gore is cut into panels: the design's, edited in the panels
    // window and kept in the design file.
    PanelSettings Panels;
    // What the envelope is checked against, the loading chart's temperatures
    // and the fuel estimate's coefficients: the design's, edited in the
    // engineering window and kept in the design file.
    EngineeringSettings Engineering;
    // The envelope's colours by position: the design's, edited in the
    // colours window and kept in the design file.
    ColourDesign Colours;

    QLineEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    // The lift calculator, created hidden on first use.
    FrmLiftCalc& liftCalc();
    bool liftCalcExists() const { return liftCalc_ != nullptr; }
    // The other two secondary windows, where they exist.
    FrmOptions* options() const { return options_; }
    FrmInstructions* instructions() const { return instructions_; }
    FrmGuide* guide() const { return guide_; }
    FrmDrawings* drawings() const { return drawings_; }
    FrmPanels* panels() const { return panels_; }
    FrmEngineering* engineering() const { return engineering_; }
    FrmColours* colours() const { return colours_; }
    // The lift calculator's gas and texts as the engineering window reads
    // them: its start values while it does not exist.
    CalculatorConditions calculatorConditions() const;
    FrmCompare* compare() const { return compare_; }
    // The last few runs since the program started, for the compare window.
    const RecentRuns& recentRuns() const { return recentRuns_; }
    CalculateCommand& calculateCommand() { return *calculate_; }

    // How the program ends when the window closes; tests replace it.
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

    // What a design file keeps: the eight texts, the switch, the calculator's
    // gas and texts (its start values while it does not exist), StepLength
    // and the panel, engineering and colour settings. A text holding a lone
    // UTF-16 surrogate comes out as bytes that are not UTF-8, so saving
    // refuses it instead of altering it.
    DesignFile design() const;
    // Puts a design in place, running nothing: the calculator and StepLength
    // first, then the switch (without the notice), then the eight texts.
    void showDesign(const DesignFile& design);
    DesignSession& session() { return *session_; }

signals:
    // A text, the switch, the calculator or StepLength changed.
    void designEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildWidgets();
    void buildMenu();
    RunSettings runSettings();
    // The inputs a Calculate would take now.
    RunInputs currentRun();
    // Tells the drawings whether the fields still hold the design drawn.
    void updateFieldsNotice();
    void showLiftCalc();
    void showOptions();
    void showInstructions();
    void showGuide();
    void showDrawings();
    void showPanels();
    // Hands the drawings window what decides the pattern's match marks.
    void markPattern();
    void showEngineering();
    void showColours();
    void showCompare();
    void variableLiftSwitched(bool ticked);

    std::array<QLineEdit*, FieldCount> fields_{};
    QPushButton* cmdCalculate_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    QCheckBox* check1_ = nullptr;
    std::unique_ptr<CalculateCommand> calculate_;
    // Each created on first use; the options dialog and the instructions
    // window go away when closed from their frames.
    QPointer<FrmLiftCalc> liftCalc_;
    QPointer<FrmOptions> options_;
    QPointer<FrmInstructions> instructions_;
    QPointer<FrmGuide> guide_;
    QPointer<FrmDrawings> drawings_;
    QPointer<FrmPanels> panels_;
    QPointer<FrmEngineering> engineering_;
    QPointer<FrmColours> colours_;
    QPointer<FrmCompare> compare_;
    RecentRuns recentRuns_;
    std::optional<RunInputs> completedRun_; // the inputs of the last completed run
    int NoticeShown = 0;
    bool showingDesign_ = false; // the switch set by showDesign shows no notice
    DesignSession* session_ = nullptr;
    PrintReportCommand* report_ = nullptr;
    std::function<void()> quit_;
};
