/*
 * Computes specific lift from gas, temperatures and altitude while the user types, and hands the
 * result to the main window on OK. Each accepted change ends in the member CalcLift(), which reads
 * the fields, calls the free function of the same name, fills the result boxes and stores the
 * outcome in the shared conditions. The molecular weight takes another path: it is checked or
 * looked up first and kept in conditions_, from where the calculation reads it. Loading a design
 * goes through showInputs(), which silences the single-edit handlers and recalculates once.
 */
#include "desktop/frmliftcalc.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/design/inputs.h"
#include "core/lift/liftgas.h"
#include "desktop/support/layout.h"
#include "desktop/support/messages.h"
#include "desktop/support/twips.h"

namespace {

// The fourth entry names the frame a control sits in, or is null for the dialog itself. Line
// entries hold two end points instead of a position and a size. In the gap between captions and
// boxes, Line3 draws a minus sign, and Line5 and Line6, 45 units apart, draw an equals sign.
constexpr ControlSpec Layout[] = {
    {"Frame1", ControlKind::Frame, "Lifting Gas", nullptr, 240, 120, 4095, 2295},
    {"CmdOK", ControlKind::Button, "&OK", nullptr, 5760, 480, 1215, 375},
    {"CmdCancel", ControlKind::Button, "&Cancel", nullptr, 5760, 1080, 1215, 375},
    {"Label3", ControlKind::Label, "Altitude (ft)", nullptr, 480, 3000, 1095, 255},
    {FieldName(Field::Altitude), ControlKind::Field, StartAltitudeText, nullptr, 3240, 3000, 1095, 285},
    {"Label1", ControlKind::Label, "Ambient Temperature (deg F)", nullptr, 480, 3360, 2535, 255},
    {FieldName(Field::AmbientTemp), ControlKind::Field, StartAmbientTempText, nullptr, 3240, 3360, 1095, 285},
    {"Label2", ControlKind::Label, "Envelope Temperature (deg F)", nullptr, 480, 3720, 2655, 255},
    {FieldName(Field::EnvelopeTemp), ControlKind::Field, StartEnvelopeTempText, nullptr, 3240, 3720, 1095,
     285},
    {"Frame2", ControlKind::Frame, "Calculated Values", nullptr, 4560, 2640, 4215, 2055},
    // The options by LiftGas, OptGas0 to OptGas4.
    {"OptGas0", ControlKind::Option, LiftGases[0].caption, "Frame1", 240, 360, 1335, 255},
    {"OptGas1", ControlKind::Option, LiftGases[1].caption, "Frame1", 240, 720, 975, 255},
    {"OptGas2", ControlKind::Option, LiftGases[2].caption, "Frame1", 240, 1080, 1215, 255},
    {"OptGas3", ControlKind::Option, LiftGases[3].caption, "Frame1", 240, 1440, 1215, 255},
    {"OptGas4", ControlKind::Option, LiftGases[4].caption, "Frame1", 240, 1800, 3015, 255},
    {FieldName(Field::MolecularWeight), ControlKind::Field, StartMolecularWeightText, "Frame1", 3360, 1800,
     495, 285},
    // The results set out as a written subtraction.
    {"Label4", ControlKind::Label, "Atmospheric Pressure (psia)", "Frame2", 120, 360, 2415, 255},
    {"LblPressure", ControlKind::ValueBox, "", "Frame2", 2640, 360, 615, 255},
    {"Line1", ControlKind::Line, "", "Frame2", 0, 720, 4200, 720},
    {"Label5", ControlKind::Label, "Atmospheric Density (lb/1000 ft3)", "Frame2", 120, 840, 2895, 255},
    {"LblAtmosDensity", ControlKind::ValueBox, "", "Frame2", 3360, 840, 615, 255},
    {"Label6", ControlKind::Label, "- Lifting Gas Density (lb/1000 ft3)", "Frame2", 120, 1200, 2895, 255},
    {"Line3", ControlKind::Line, "", "Frame2", 3120, 1320, 3240, 1320},
    {"LblGasDensity", ControlKind::ValueBox, "", "Frame2", 3360, 1200, 615, 255},
    {"Line2", ControlKind::Line, "", "Frame2", 3240, 1560, 4080, 1560},
    {"Label7", ControlKind::Label, "= Specific Lift (lb/1000 ft3)", "Frame2", 480, 1680, 2415, 255},
    {"Line5", ControlKind::Line, "", "Frame2", 3120, 1785, 3240, 1785},
    {"Line6", ControlKind::Line, "", "Frame2", 3120, 1830, 3240, 1830},
    {"LblSpecificLift", ControlKind::ValueBox, "20.00", "Frame2", 3360, 1680, 615, 255},
};

// Tab order differs from the order on screen: after the buttons come both temperatures and then
// the altitude, although the altitude stands above them.
constexpr std::initializer_list<const char*> FocusOrder = {"CmdOK",
                                                           "CmdCancel",
                                                           FieldName(Field::AmbientTemp),
                                                           FieldName(Field::EnvelopeTemp),
                                                           FieldName(Field::Altitude),
                                                           "OptGas0",
                                                           "OptGas1",
                                                           "OptGas2",
                                                           "OptGas3",
                                                           "OptGas4",
                                                           FieldName(Field::MolecularWeight)};

constexpr int ClientWidth = 9090, ClientHeight = 4995;
constexpr int ClientLeft = 240, ClientTop = 1260;

} // namespace

// conditions is held by reference and specificLiftField by pointer, so both must outlive the
// dialog.
FrmLiftCalc::FrmLiftCalc(QWidget* parent, LiftConditions& conditions, QLineEdit* specificLiftField)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      conditions_(conditions), specificLiftField_(specificLiftField) {
    setObjectName(QStringLiteral("FrmLiftCalc"));
    setWindowTitle(QStringLiteral("Specific Lift Calculator"));
    setModal(false);
    buildWidgets();
    setGeometry(px(ClientLeft), px(ClientTop), px(ClientWidth), px(ClientHeight));
    setFixedSize(px(ClientWidth), px(ClientHeight));

    // The start values are in place before any handler is connected, so
    // creating the window fires none of them; then one recalculation.
    conditions_.MolecularWeight = LiftGasRow(StartGas).molecularWeight;
    // Fills the result boxes and the shared record at once, so a run can read valid lift
    // conditions before the user has touched a field.
    CalcLift();

    // textChanged also fires when code sets the text, unlike textEdited; this is why showInputs()
    // has to block signals.
    for (QLineEdit* field : {TxtAltitude_, TxtAmbientTemp_, TxtEnvelopeTemp_})
        connect(field, &QLineEdit::textChanged, this, [this] { CalcLift(); });
    // A refused text stops here: the result boxes and the stored molecular weight stay as the last
    // accepted entry left them.
    connect(TxtMW_, &QLineEdit::textChanged, this, [this] {
        if (checkMolecularWeight())
            CalcLift();
    });
    // Choosing an option toggles two buttons, the old one off and the new one on. Acting on the
    // checked one alone gives a single recalculation for each choice.
    connect(OptGas_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            gasChosen(index);
    });
    // Qt runs slots in the order they were connected, so these come after the handlers above: when
    // edited() goes out for a text, the recalculation is already done.
    for (QLineEdit* field : {TxtAltitude_, TxtAmbientTemp_, TxtEnvelopeTemp_, TxtMW_})
        connect(field, &QLineEdit::textChanged, this, &FrmLiftCalc::edited);
    // Emitted for both toggles of a choice, so a listener hears edited() twice when the gas
    // changes.
    connect(OptGas_, &QButtonGroup::idToggled, this, &FrmLiftCalc::edited);
    connect(findChild<QPushButton*>(QStringLiteral("CmdOK")), &QPushButton::clicked, this,
            &FrmLiftCalc::accept);
    // QDialog's own reject() hides the dialog. Escape and the frame's close button end there too,
    // so the texts survive all three.
    connect(findChild<QPushButton*>(QStringLiteral("CmdCancel")), &QPushButton::clicked, this,
            &FrmLiftCalc::reject);
    findChild<QPushButton*>(QStringLiteral("CmdOK"))->setFocus();
}

// Creates the controls and sets the member pointers, which are null until then; the constructor
// must call this before it calculates or connects anything.
void FrmLiftCalc::buildWidgets() {
    buildControls(this, Layout);
    // The five options are one group, told apart by their index.
    OptGas_ = new QButtonGroup(this);
    // The setting's widget name plus the index has to spell the names in Layout, OptGas0 to
    // OptGas4. The id i equals the LiftGas value, which gas() and gasChosen() cast back.
    for (int i = 0; i < LiftGasCount; ++i)
        OptGas_->addButton(findChild<QRadioButton*>(QString::fromLatin1(SettingRow(Setting::Gas).widget) +
                                                    QString::number(i)),
                           i);
    auto field = [this](Field f) { return findChild<QLineEdit*>(QString::fromLatin1(FieldName(f))); };
    auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    TxtAltitude_ = field(Field::Altitude);
    TxtAmbientTemp_ = field(Field::AmbientTemp);
    TxtEnvelopeTemp_ = field(Field::EnvelopeTemp);
    TxtMW_ = field(Field::MolecularWeight);
    LblPressure_ = label("LblPressure");
    LblAtmosDensity_ = label("LblAtmosDensity");
    LblGasDensity_ = label("LblGasDensity");
    LblSpecificLift_ = label("LblSpecificLift");
    OptGas_->button(static_cast<int>(StartGas))->setChecked(true);
    // The field is open for typing under "Other" alone; for a listed gas the weight comes from its
    // table row.
    TxtMW_->setEnabled(StartGas == LiftGas::Other);
    auto* ok = findChild<QPushButton*>(QStringLiteral("CmdOK"));
    // Makes Enter in a text field act as OK.
    ok->setDefault(true);

    setFocusOrder(this, FocusOrder);
}

QString FrmLiftCalc::ambientText() const { return TxtAmbientTemp_->text(); }
QString FrmLiftCalc::envelopeText() const { return TxtEnvelopeTemp_->text(); }
QString FrmLiftCalc::specificLiftCaption() const { return LblSpecificLift_->text(); }

// The cast relies on one option being checked. buildWidgets() checks one at the start, and an
// exclusive group does not let the user clear it.
LiftGas FrmLiftCalc::gas() const { return static_cast<LiftGas>(OptGas_->checkedId()); }
QString FrmLiftCalc::molecularWeightText() const { return TxtMW_->text(); }
QString FrmLiftCalc::altitudeText() const { return TxtAltitude_->text(); }

void FrmLiftCalc::showInputs(LiftGas gas, const QString& molecularWeight, const QString& altitude,
                             const QString& ambient, const QString& envelope) {
    {
        // With these blocked neither CalcLift() nor edited() runs for a half-loaded set of inputs,
        // so putting a design in place does not count as a user's edit. Each blocker restores its
        // object at the end of the block.
        const QSignalBlocker blockGas(OptGas_);
        const QSignalBlocker blockMW(TxtMW_);
        const QSignalBlocker blockAltitude(TxtAltitude_);
        const QSignalBlocker blockAmbient(TxtAmbientTemp_);
        const QSignalBlocker blockEnvelope(TxtEnvelopeTemp_);
        OptGas_->button(static_cast<int>(gas))->setChecked(true);
        TxtMW_->setText(molecularWeight);
        // gasChosen() is silenced here, so the enabled state it would set has to be set by hand.
        TxtMW_->setEnabled(gas == LiftGas::Other);
        TxtAltitude_->setText(altitude);
        TxtAmbientTemp_->setText(ambient);
        TxtEnvelopeTemp_->setText(envelope);
        // The start gas's weight goes in first as the fallback; the branches below overwrite it
        // when they have a usable value. With "Other" and "0" neither does, and the fallback
        // stays.
        conditions_.MolecularWeight = LiftGasRow(StartGas).molecularWeight;
        if (gas != LiftGas::Other) {
            conditions_.MolecularWeight = LiftGasRow(gas).molecularWeight;
        } else {
            const TextNumber n = NumericValue(molecularWeight.toStdString());
            if (!n.tooLarge && n.value > 0)
                conditions_.MolecularWeight = n.value;
        }
    }
    CalcLift();
}

void FrmLiftCalc::CalcLift() {
    const std::string ambient = TxtAmbientTemp_->text().toStdString();
    const std::string envelope = TxtEnvelopeTemp_->text().toStdString();
    const std::string altitude = TxtAltitude_->text().toStdString();
    // The leading :: picks the free function; without it the name would find this member. The
    // weight comes from conditions_ and not from the field, so a refused text never enters the
    // calculation.
    last_ = ::CalcLift({ambient, envelope, altitude, conditions_.MolecularWeight});
    // A figure the computation could not reach (a temperature at or below
    // absolute zero, a number beyond a double) shows an empty box; nothing is
    // said while the user types.
    LblPressure_->setText(QString::fromStdString(last_.pressureText));
    LblAtmosDensity_->setText(QString::fromStdString(last_.atmosDensityText));
    LblGasDensity_->setText(QString::fromStdString(last_.gasDensityText));
    LblSpecificLift_->setText(QString::fromStdString(last_.specificLiftText));
    // The shared record follows each recalculation and does not wait for OK. Cancel therefore does
    // not bring back the earlier conditions; it merely leaves the main window's field unfilled.
    StoreLift(conditions_, last_);
}

void FrmLiftCalc::gasChosen(int index) {
    const auto gas = static_cast<LiftGas>(index);
    if (gas != LiftGas::Other) {
        TxtMW_->setEnabled(false);
        conditions_.MolecularWeight = LiftGasRow(gas).molecularWeight;
    } else {
        // Enabled before the check, because a refusal moves the focus to the field and a disabled
        // widget cannot take it.
        TxtMW_->setEnabled(true);
        checkMolecularWeight();
    }
    // After "Other" this runs even when the field was refused, with the
    // molecular weight held before.
    CalcLift();
}

// Stores the weight on success and leaves the former one in place on refusal, so conditions_ keeps
// a positive weight whatever the field holds.
bool FrmLiftCalc::checkMolecularWeight() {
    // Writing !(value > 0) instead of value <= 0 refuses a NaN as well.
    const TextNumber n = NumericValue(TxtMW_->text().toStdString());
    // A number beyond a double is refused like one that is not positive.
    if (n.tooLarge || !(n.value > 0)) {
        messages::show(this, {QStringLiteral("Invalid Entry"),
                              {QStringLiteral("Molecular Weight must be a positive number")},
                              messages::Icon::Exclamation});
        TxtMW_->setFocus();
        return false;
    }
    conditions_.MolecularWeight = n.value;
    return true;
}

// Replaces QDialog::accept() without calling it, so the dialog hides but no accepted() signal or
// result code is produced.
void FrmLiftCalc::accept() {
    // The caption already has the "0.00" form; written whether or not the
    // field is enabled.
    const TextNumber lift = NumericValue(LblSpecificLift_->text().toStdString());
    // Setting the text also fires the main window's textChanged handlers, just as typing the
    // figure there would.
    specificLiftField_->setText(QString::fromStdString(numberformat::fixed2(lift.value)));
    hide();
}
