#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "core/design/calculation.h"
#include "core/design/inputs.h"
#include "core/lift/liftconditions.h"
#include "desktop/frmdrawings.h"
#include "desktop/frminstructions.h"
#include "desktop/frmliftcalc.h"
#include "desktop/frmoptions.h"

class CalculateCommand;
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

    // The element length in inches, for the whole program run; 6 at start.
    double StepLength = 6;
    // The lift calculator's conditions, for the whole program run.
    LiftConditions Lift;

    QLineEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    // The lift calculator, created hidden on first use.
    FrmLiftCalc& liftCalc();
    bool liftCalcExists() const { return liftCalc_ != nullptr; }
    // The other two secondary windows, where they exist.
    FrmOptions* options() const { return options_; }
    FrmInstructions* instructions() const { return instructions_; }
    FrmDrawings* drawings() const { return drawings_; }
    CalculateCommand& calculateCommand() { return *calculate_; }

    // How the program ends when the window closes; tests replace it.
    void setQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWidgets();
    void buildMenu();
    RunSettings runSettings();
    void showLiftCalc();
    void showOptions();
    void showInstructions();
    void showDrawings();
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
    QPointer<FrmDrawings> drawings_;
    int NoticeShown = 0;
    std::function<void()> quit_;
};
