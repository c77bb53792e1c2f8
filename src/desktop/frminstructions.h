#pragma once

#include <QWidget>

class QLabel;

// The three texts of the instructions window, assembled as the program
// assembles them: paragraphs joined by line feed, carriage return, line
// feed, carriage return; the about block's lines by line feed, carriage
// return.
struct InstructionTexts {
    QString first;  // paragraphs 1 and 2
    QString second; // paragraphs 3 and 4
    QString about;  // name, version, author credit
};
InstructionTexts instructionTexts();

// The instructions window: two blocks of instructions, the icon and the about
// block. OK hides it; Escape does nothing; a close from the frame destroys it.
class FrmInstructions : public QWidget {
    Q_OBJECT
public:
    explicit FrmInstructions(QWidget* parent);

    // Shows the window and puts the texts, built afresh, into the labels.
    void openWindow();

private:
    QLabel* first_ = nullptr;
    QLabel* second_ = nullptr;
    QLabel* about_ = nullptr;
};
