#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The options dialog: edits StepLength, the element length of the solve.
// Modeless; OK stores a positive value and hides, Cancel only hides; a close
// from the frame destroys it, and the next opening creates it afresh.
class FrmOptions : public QDialog {
    Q_OBJECT
public:
    FrmOptions(QWidget* parent, double& stepLength);

    // Every opening rewrites the warning and shows the current StepLength.
    void openDialog();

signals:
    // OK stored a new StepLength.
    void stepLengthChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void accept() override;
    void reject() override;

    double& stepLength_;
    QLabel* label1_ = nullptr;
    QLineEdit* TxtStepSize_ = nullptr;
};
