#pragma once

#include <QDialog>
#include <optional>

#include "core/files/designfile.h"
#include "core/lift/liftcalc.h"
#include "core/lift/liftconditions.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// The specific lift calculator: the lifting gas, the ambient and envelope
// temperatures and the altitude give pressure, air and gas density and the
// specific lift, recomputed on every edit. It keeps the shared lift
// conditions, which a variable-lift run reads. Modeless; OK and Cancel only
// hide it, and it keeps every text and choice until the main window closes.
class FrmLiftCalc : public QDialog {
    Q_OBJECT
public:
    // `conditions` is the program's record; `specificLiftField` the main
    // window's TxtSpecificLift, which OK fills.
    FrmLiftCalc(QWidget* parent, LiftConditions& conditions, QLineEdit* specificLiftField);

    QString ambientText() const;
    QString envelopeText() const;
    // The caption of LblSpecificLift.
    QString specificLiftCaption() const;
    // The fault of the last recalculation, if it had one.
    const std::optional<RunError>& fault() const { return last_.fault; }

    // What a design file keeps of the calculator: the gas and the four texts.
    LiftGas gas() const;
    QString molecularWeightText() const;
    QString altitudeText() const;
    // Puts a design's gas and texts in place as one change, without the
    // handlers of single edits (so no molecular-weight message), then
    // recalculates once. "Other" with a text the check would refuse computes
    // with the molecular weight of hot air, the calculator's start gas.
    void showInputs(LiftGas gas, const QString& molecularWeight, const QString& altitude,
                    const QString& ambient, const QString& envelope);

signals:
    // A field's text or the chosen gas changed.
    void edited();

private:
    void buildWidgets();
    void CalcLift();
    void gasChosen(int index);
    // The molecular-weight check; false when the field's text was refused.
    bool checkMolecularWeight();
    void accept() override;

    LiftConditions& conditions_;
    QLineEdit* specificLiftField_;
    LiftResult last_;
    QButtonGroup* OptGas_ = nullptr;
    QLineEdit* TxtAltitude_ = nullptr;
    QLineEdit* TxtAmbientTemp_ = nullptr;
    QLineEdit* TxtEnvelopeTemp_ = nullptr;
    QLineEdit* TxtMW_ = nullptr;
    QLabel* LblPressure_ = nullptr;
    QLabel* LblAtmosDensity_ = nullptr;
    QLabel* LblGasDensity_ = nullptr;
    QLabel* LblSpecificLift_ = nullptr;
};
