/*
 * Shows a plain window with fixed instruction texts, an icon and an about block. The constructor
 * builds the controls from the Layout table and looks them up by object name, leaving the three
 * text labels empty. openWindow() then asks instructionTexts() for the texts and passes each
 * through shown(), which turns its line breaks into ones a label understands. The window therefore
 * has to be opened through openWindow(), since a bare show() would leave the first opening blank.
 */
#include "desktop/frminstructions.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/base/config.h"
#include "desktop/support/layout.h"
#include "desktop/support/twips.h"

namespace {

// Sizes and positions here and in Layout share one unit and go through px() before Qt sees them,
// so a change must be made in that unit and not in pixels.
constexpr int ClientWidth = 8235, ClientHeight = 6360;
constexpr int ClientLeft = 405, ClientTop = 600;

// Labels break a line at each line feed and carriage return pair.
QString shown(const QString& text) {
    // The replacement works on a copy, as text is const. The paragraph separator "\n\r\n\r"
    // becomes "\n\n", which a label draws as one blank line.
    return QString(text).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

// The names double as lookup keys for the findChild calls in the constructor, so renaming a
// control here means renaming it there too.
constexpr ControlSpec Layout[] = {
    {"Lblinstructions1", ControlKind::WrappedLabel, "", nullptr, 120, 120, 7935, 3255},
    {"Lblinstructions2", ControlKind::WrappedLabel, "", nullptr, 120, 3360, 8055, 2055},
    {"CmdOK", ControlKind::Button, "&OK", nullptr, 3240, 5640, 855, 375},
    {"Image1", ControlKind::Label, "", nullptr, 5040, 5640, 480, 480},
    {"Lblinstructions3", ControlKind::Label, "", nullptr, 5640, 5520, 2295, 735},
};

QFont face(const char* family, const char* standIn, double points) {
    QFont font;
    // The free, metric-compatible face stands in where the drawn one is absent.
    font.setFamilies({QString::fromLatin1(family), QString::fromLatin1(standIn)});
    font.setPointSizeF(points);
    return font;
}

} // namespace

InstructionTexts instructionTexts() {
    // Two breaks in a row end the paragraph and leave an empty line; the about block uses a single
    // one, so its three lines follow each other closely.
    const QString separator = QStringLiteral("\n\r\n\r");
    const QString p1 = QStringLiteral(
        "This is a finite element analysis program that calculates a table of values to produce gore patterns for "
        "balloon construction.  It produces a \"natural\" (zero circumferential stress) balloon, including fabric "
        "weight and mouth location in the calculations.  With zero values for both of these, it reproduces the "
        "established natural shape factors of the 1960s.");
    const QString p2 = QStringLiteral(
        "Most of the parameters are self-explanatory.  Payload weight includes all weight below the mouth of the "
        "envelope (basket, burner, cables, etc.).  Material weight includes the fabric, load tapes, webbing, etc. so "
        "it is larger than just the fabric weight.  It's value can be determined using the actual envelope weight "
        "and calculated area of a known balloon.  For example, my 90,000 cubic foot balloon with 1.9 oz fabric has "
        "a total material weight of 2.7 oz/sq yd.  Station Length is the spacing between points on the output gore "
        "chart used to layout the pattern.  Seam allowance is added to each side of the 1/2 gore pattern, but not "
        "the ends.");
    const QString p3 = QStringLiteral(
        "A stop button is included to terminate the calculations at any time if you happen to find an unusual "
        "combination of input values that will not converge, although this is unlikely.");
    const QString p4 = QStringLiteral(
        "A normal run only takes 2-3 seconds on a 33 MHz 486.  Two output files are produced after each run.  "
        "BALLOON.TXT has values of 1/2 gore width for any station spacing, plus a list of summary data at the end "
        "of the file.  BALLSTEP.TXT contains height, radius, area and volume for each small step used in the "
        "calculations.  Both files are in comma-delimited format so they can easily be imported into any "
        "spreadsheet program.");
    const QString lineBreak = QStringLiteral("\n\r");
    // The values fill the struct in declaration order: first, second, about. The credit macro has
    // to expand to a string literal, because QStringLiteral builds its data at compile time.
    return {p1 + separator + p2, p3 + separator + p4,
            QStringLiteral("Gorecraft") + lineBreak + QStringLiteral("Version 1.3, December 1997") +
                lineBreak + QStringLiteral(GORECRAFT_AUTHOR_CREDIT)};
}

FrmInstructions::FrmInstructions(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmInstructions"));
    setWindowTitle(QStringLiteral("Gorecraft Instructions"));
    // A real close deletes the object, so a plain pointer kept elsewhere dangles afterwards; OK
    // calls hide(), which does not trigger this.
    setAttribute(Qt::WA_DeleteOnClose);

    buildControls(this, Layout);
    // These lookups must follow buildControls(). A name that matches no label gives a null
    // pointer, which the setFont calls below would dereference.
    first_ = findChild<QLabel*>(QStringLiteral("Lblinstructions1"));
    second_ = findChild<QLabel*>(QStringLiteral("Lblinstructions2"));
    about_ = findChild<QLabel*>(QStringLiteral("Lblinstructions3"));
    const QFont sans = face("MS Sans Serif", "Liberation Sans", 9.75);
    first_->setFont(sans);
    second_->setFont(sans);
    about_->setFont(face("Times New Roman", "Liberation Serif", 8.25));
    // 32 by 32 is the most that is asked for; QIcon may return a smaller picture but does not
    // scale one up.
    findChild<QLabel*>(QStringLiteral("Image1"))->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    // Neither default nor cancel button: it answers Enter and Space only while
    // it has the focus, which it always has, being the one widget that takes it.
    auto* ok = findChild<QPushButton*>(QStringLiteral("CmdOK"));
    // Outside a QDialog a push button starts with auto-default off and then reacts to Space alone;
    // switching it on makes Enter press it as well.
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    setGeometry(px(ClientLeft), px(ClientTop), px(ClientWidth), px(ClientHeight));
    ok->setFocus();
}

void FrmInstructions::openWindow() {
    const InstructionTexts texts = instructionTexts();
    show();
    raise();
    activateWindow();
    // The texts are set on each opening, so the labels do not depend on what an earlier opening
    // left in them.
    first_->setText(shown(texts.first));
    second_->setText(shown(texts.second));
    about_->setText(shown(texts.about));
}
