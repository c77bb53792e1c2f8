/*
 * Lets the user change the step length of the calculation through a reference to the caller's
 * value. openDialog() copies the value into the field, and accept() checks the text and writes it
 * back; nothing is stored between these two. Cancel and Escape hide the dialog, while closing it
 * from the frame deletes it.
 */
#include "desktop/frmoptions.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/design/inputs.h"
#include "desktop/support/layout.h"
#include "desktop/support/messages.h"
#include "desktop/support/twips.h"

namespace {

// One name serves the layout, the lookup and the focus order, so the three cannot drift apart.
constexpr const char* StepSizeField = SettingRow(Setting::StepLength).widget;

constexpr ControlSpec Layout[] = {
    {"Label1", ControlKind::WrappedLabel, "", nullptr, 240, 240, 6735, 1095},
    {"Label2", ControlKind::Label, "Step Size (in)", nullptr, 2160, 1560, 1215, 255},
    {StepSizeField, ControlKind::Field, "", nullptr, 3480, 1560, 495, 285},
    {"CmdOK", ControlKind::Button, "&OK", nullptr, 1800, 2160, 1215, 375},
    {"CmdCancel", ControlKind::Button, "&Cancel", nullptr, 3360, 2160, 1215, 375},
};

constexpr int ClientWidth = 7170, ClientHeight = 2745;
constexpr int ClientLeft = 1020, ClientTop = 2325;

const char* const Warning =
    "WARNING!  Adjusting the step size used in the finite element analysis can greatly affect computation time "
    "while adding very little to accuracy.  Calculation time and number of steps are inversely proportional to "
    "step size.  Too small a step size may result in a failure to converge to a solution.";

} // namespace

// stepLength is kept by reference and written by accept(), so the caller's variable must outlive
// the dialog.
FrmOptions::FrmOptions(QWidget* parent, double& stepLength)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      stepLength_(stepLength) {
    setObjectName(QStringLiteral("FrmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(false);
    buildControls(this, Layout);
    label1_ = findChild<QLabel*>(QStringLiteral("Label1"));
    TxtStepSize_ = findChild<QLineEdit*>(QString::fromLatin1(StepSizeField));
    auto* ok = findChild<QPushButton*>(QStringLiteral("CmdOK"));
    auto* cancel = findChild<QPushButton*>(QStringLiteral("CmdCancel"));
    // Enter in the step field acts as OK.
    ok->setDefault(true);
    setFocusOrder(this, {"CmdOK", "CmdCancel", StepSizeField});
    connect(ok, &QPushButton::clicked, this, &FrmOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &FrmOptions::reject);
    setGeometry(px(ClientLeft), px(ClientTop), px(ClientWidth), px(ClientHeight));
    setFixedSize(px(ClientWidth), px(ClientHeight));
    ok->setFocus();
}

void FrmOptions::openDialog() {
    show();
    raise();
    activateWindow();
    label1_->setText(QString::fromLatin1(Warning));
    // Overwrites whatever was typed before a Cancel, so the field starts from the value in force.
    TxtStepSize_->setText(QString::fromStdString(numberformat::plain(stepLength_)));
}

void FrmOptions::accept() {
    // The leading number of the text counts ("6 in" stores 6). One beyond a
    // double is no step size either.
    const TextNumber step = NumericValue(TxtStepSize_->text().toStdString());
    // "0", "-2" and a NaN all fail the test. The dialog then stays open with the text untouched
    // and the old step length still in force.
    if (step.tooLarge || !(step.value > 0)) {
        messages::show(this, {QStringLiteral("Invalid Entry"),
                              {QStringLiteral("Step Size must be larger than zero.")},
                              messages::Icon::Exclamation});
        TxtStepSize_->setFocus();
        return;
    }
    // The value is stored before the signal goes out, so a listener that reads the step length
    // gets the new one.
    stepLength_ = step.value;
    hide();
    emit stepLengthChanged();
}

// Cancel and Escape only hide the dialog (QDialog would also delete one that
// deletes itself on close).
void FrmOptions::reject() { hide(); }

// A close from the frame destroys the dialog without touching StepLength.
void FrmOptions::closeEvent(QCloseEvent* event) {
    // QDialog's own handler would call reject() and so just hide the window; this one lets the
    // close through. deleteLater() waits for the event loop, so the object still exists while the
    // close event is being handled.
    event->accept();
    deleteLater();
}
