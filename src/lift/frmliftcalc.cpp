/*
 * Builds a fixed-size calculator window from a table of controls and recalculates the lift when an
 * input changes. An accepted edit or a gas choice ends in the member CalcLift, which passes the
 * field texts and the current molecular weight to the free function of that name, shows the four
 * result texts and stores the result in conditions_. The molecular weight takes a path of its own:
 * gasChosen and checkMolecularWeight put it into conditions_ first, and CalcLift reads it from
 * there. Only OK copies the specific lift into the caller's field.
 */
#include "lift/frmliftcalc.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/messages.h"
#include "ui/numberformat.h"
#include "ui/textnumber.h"
#include "ui/twips.h"

namespace {

enum class Kind { Button, Frame, Label, ValueBox, Field, Option, Line };

// One control of the fixed layout, in twips, relative to the client area or
// to the frame named. A line's width and height are its end point.
struct ControlSpec {
    // Becomes the object name, by which frames, tab order, buttons and member pointers are looked
    // up, so a renamed entry must be renamed there too.
    const char* name;
    Kind kind;
    const char* text;
    // Null places the control on the dialog itself. A named frame has to stand earlier in the
    // table, as buildWidgets looks it up while still creating the rest.
    const char* frame;
    int left, top, width, height;
};

// The order of the Option entries counts: it gives them the button ids 0 to 4, and gasChosen looks
// up the weights of 0 to 3 by id.
constexpr ControlSpec Layout[] = {
    {"Frame1", Kind::Frame, "Lifting Gas", nullptr, 240, 120, 4095, 2295},
    {"CmdOK", Kind::Button, "&OK", nullptr, 5760, 480, 1215, 375},
    {"CmdCancel", Kind::Button, "&Cancel", nullptr, 5760, 1080, 1215, 375},
    {"Label3", Kind::Label, "Altitude (ft)", nullptr, 480, 3000, 1095, 255},
    {"TxtAltitude", Kind::Field, "0", nullptr, 3240, 3000, 1095, 285},
    {"Label1", Kind::Label, "Ambient Temperature (deg F)", nullptr, 480, 3360, 2535, 255},
    {"TxtAmbientTemp", Kind::Field, "63", nullptr, 3240, 3360, 1095, 285},
    {"Label2", Kind::Label, "Envelope Temperature (deg F)", nullptr, 480, 3720, 2655, 255},
    {"TxtEnvelopeTemp", Kind::Field, "250", nullptr, 3240, 3720, 1095, 285},
    {"Frame2", Kind::Frame, "Calculated Values", nullptr, 4560, 2640, 4215, 2055},
    {"OptGas0", Kind::Option, "Hot Air", "Frame1", 240, 360, 1335, 255},
    {"OptGas1", Kind::Option, "Helium", "Frame1", 240, 720, 975, 255},
    {"OptGas2", Kind::Option, "Hydrogen", "Frame1", 240, 1080, 1215, 255},
    {"OptGas3", Kind::Option, "Ammonia", "Frame1", 240, 1440, 1215, 255},
    {"OptGas4", Kind::Option, "Other -- Enter Molecular Weight", "Frame1", 240, 1800, 3015, 255},
    {"TxtMW", Kind::Field, "16", "Frame1", 3360, 1800, 495, 285},
    // The results set out as a written subtraction.
    {"Label4", Kind::Label, "Atmospheric Pressure (psia)", "Frame2", 120, 360, 2415, 255},
    {"LblPressure", Kind::ValueBox, "", "Frame2", 2640, 360, 615, 255},
    {"Line1", Kind::Line, "", "Frame2", 0, 720, 4200, 720},
    {"Label5", Kind::Label, "Atmospheric Density (lb/1000 ft3)", "Frame2", 120, 840, 2895, 255},
    {"LblAtmosDensity", Kind::ValueBox, "", "Frame2", 3360, 840, 615, 255},
    {"Label6", Kind::Label, "- Lifting Gas Density (lb/1000 ft3)", "Frame2", 120, 1200, 2895, 255},
    {"Line3", Kind::Line, "", "Frame2", 3120, 1320, 3240, 1320},
    {"LblGasDensity", Kind::ValueBox, "", "Frame2", 3360, 1200, 615, 255},
    {"Line2", Kind::Line, "", "Frame2", 3240, 1560, 4080, 1560},
    {"Label7", Kind::Label, "= Specific Lift (lb/1000 ft3)", "Frame2", 480, 1680, 2415, 255},
    {"Line5", Kind::Line, "", "Frame2", 3120, 1785, 3240, 1785},
    {"Line6", Kind::Line, "", "Frame2", 3120, 1830, 3240, 1830},
    {"LblSpecificLift", Kind::ValueBox, "20.00", "Frame2", 3360, 1680, 615, 255},
};

constexpr const char* FocusOrder[] = {"CmdOK",       "CmdCancel", "TxtAmbientTemp", "TxtEnvelopeTemp",
                                      "TxtAltitude", "OptGas0",   "OptGas1",        "OptGas2",
                                      "OptGas3",     "OptGas4",   "TxtMW"};

constexpr int ClientWidth = 9090, ClientHeight = 4995;
constexpr int ClientLeft = 240, ClientTop = 1260;

} // namespace

// The field is written when OK is clicked, so it has to exist as long as the window can be used.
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
    conditions_.MolecularWeight = GasMolecularWeight[0];
    // Reads the weight just set in conditions_, not the text of TxtMW, so that assignment has to
    // come first.
    CalcLift();

    for (QLineEdit* field : {TxtAltitude_, TxtAmbientTemp_, TxtEnvelopeTemp_})
        connect(field, &QLineEdit::textChanged, this, [this] { CalcLift(); });
    // A refused weight skips the recalculation, so the results shown still belong to the last
    // valid one.
    connect(TxtMW_, &QLineEdit::textChanged, this, [this] {
        if (checkMolecularWeight())
            CalcLift();
    });
    // A switch of gas toggles two buttons, one off and one on; acting on the checked one alone
    // runs gasChosen once.
    connect(OptGas_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            gasChosen(index);
    });
    connect(findChild<QPushButton*>(QStringLiteral("CmdOK")), &QPushButton::clicked, this,
            &FrmLiftCalc::accept);
    connect(findChild<QPushButton*>(QStringLiteral("CmdCancel")), &QPushButton::clicked, this,
            &FrmLiftCalc::reject);
    findChild<QPushButton*>(QStringLiteral("CmdOK"))->setFocus();
}

// Has to run before the first calculation and the connections, since it sets the member pointers
// that both use.
void FrmLiftCalc::buildWidgets() {
    OptGas_ = new QButtonGroup(this);
    for (const ControlSpec& spec : Layout) {
        QWidget* parent = spec.frame ? findChild<QWidget*>(QString::fromLatin1(spec.frame)) : this;
        const QString text = QString::fromLatin1(spec.text);
        QWidget* widget = nullptr;
        QRect geometry(px(spec.left), px(spec.top), px(spec.width), px(spec.height));
        switch (spec.kind) {
        case Kind::Button: widget = new QPushButton(text, parent); break;
        case Kind::Frame: widget = new QGroupBox(text, parent); break;
        case Kind::Label: widget = new QLabel(text, parent); break;
        case Kind::ValueBox: {
            auto* box = new QLabel(text, parent);
            box->setAutoFillBackground(true);
            QPalette palette = box->palette();
            // The Window colour shows behind the label's text only because automatic filling is
            // on.
            palette.setColor(QPalette::Window, QColor(0, 255, 255));
            box->setPalette(palette);
            widget = box;
            break;
        }
        case Kind::Field: widget = new QLineEdit(text, parent); break;
        case Kind::Option: {
            auto* option = new QRadioButton(text, parent);
            // The count of buttons so far is the next id: 0 for Hot Air, 4 for Other.
            OptGas_->addButton(option, OptGas_->buttons().size());
            widget = option;
            break;
        }
        case Kind::Line: {
            // A one-pixel rule from (left, top) to (width, height).
            widget = new QWidget(parent);
            widget->setAutoFillBackground(true);
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, Qt::black);
            widget->setPalette(palette);
            // Both corners of this QRect are inclusive, hence the -1. With 15 twips to the pixel,
            // Line1 from 0 to 4200 covers pixels 0 to 279 of the single row 48.
            geometry =
                QRect(QPoint(px(spec.left), px(spec.top)), QPoint(px(spec.width) - 1, px(spec.height)));
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(spec.name));
        widget->setGeometry(geometry);
    }
    auto field = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    auto label = [this](const char* name) { return findChild<QLabel*>(QString::fromLatin1(name)); };
    TxtAltitude_ = field("TxtAltitude");
    TxtAmbientTemp_ = field("TxtAmbientTemp");
    TxtEnvelopeTemp_ = field("TxtEnvelopeTemp");
    TxtMW_ = field("TxtMW");
    LblPressure_ = label("LblPressure");
    LblAtmosDensity_ = label("LblAtmosDensity");
    LblGasDensity_ = label("LblGasDensity");
    LblSpecificLift_ = label("LblSpecificLift");
    // Nothing is connected yet, so this does not reach gasChosen, and the weight field has to be
    // disabled separately.
    OptGas_->button(0)->setChecked(true);
    TxtMW_->setEnabled(false);
    auto* ok = findChild<QPushButton*>(QStringLiteral("CmdOK"));
    ok->setDefault(true);

    QWidget* previous = nullptr;
    for (const char* name : FocusOrder) {
        QWidget* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

QString FrmLiftCalc::ambientText() const { return TxtAmbientTemp_->text(); }
QString FrmLiftCalc::envelopeText() const { return TxtEnvelopeTemp_->text(); }
QString FrmLiftCalc::specificLiftCaption() const { return LblSpecificLift_->text(); }

void FrmLiftCalc::CalcLift() {
    const std::string ambient = TxtAmbientTemp_->text().toStdString();
    const std::string envelope = TxtEnvelopeTemp_->text().toStdString();
    const std::string altitude = TxtAltitude_->text().toStdString();
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    last_ = ::CalcLift({ambient, envelope, altitude, conditions_.MolecularWeight});
    // A figure the computation could not reach (a temperature of exactly
    // -459.7 F, a number beyond a double) shows an empty box.
    LblPressure_->setText(QString::fromStdString(last_.pressureText));
    LblAtmosDensity_->setText(QString::fromStdString(last_.atmosDensityText));
    LblGasDensity_->setText(QString::fromStdString(last_.gasDensityText));
    LblSpecificLift_->setText(QString::fromStdString(last_.specificLiftText));
    // Runs at each recalculation, so conditions_ follows the inputs even if OK is never clicked.
    StoreLift(conditions_, last_);
}

// Ids 0 to 3 take a fixed weight and lock the field; 4 takes the field's own number, 16 at the
// start.
void FrmLiftCalc::gasChosen(int index) {
    if (index < 4) {
        TxtMW_->setEnabled(false);
        conditions_.MolecularWeight = GasMolecularWeight[index];
    } else {
        // Enabled before the check, as a refusal moves the focus here and a disabled field cannot
        // take it.
        TxtMW_->setEnabled(true);
        checkMolecularWeight();
    }
    // After "Other" this runs even when the field was refused, with the
    // molecular weight held before.
    CalcLift();
}

// Takes the weight over only if it passes: 16 is stored, while a value of 0 or -2 shows the
// message, returns false and leaves the former weight in place.
bool FrmLiftCalc::checkMolecularWeight() {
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

// Ends with a plain hide instead of QDialog::accept, so no accepted signal is sent and no result
// code is set.
void FrmLiftCalc::accept() {
    // The caption already has the "0.00" form; written whether or not the
    // field is enabled.
    const TextNumber lift = NumericValue(LblSpecificLift_->text().toStdString());
    // A changed text fires the field's textChanged, so handlers connected to it run before the
    // window hides.
    specificLiftField_->setText(QString::fromStdString(numberformat::fixed2(lift.value)));
    hide();
}
