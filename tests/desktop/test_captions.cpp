// Every caption of the four fixed-layout windows fits its control in the
// program font. The layouts give each control a size in twips drawn for a
// narrow face; a wider font cuts captions off at the right or the bottom,
// which no other test sees.

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextDocument>

#include "desktop/frmgorecraft.h"
#include "desktop/frminstructions.h"
#include "desktop/frmliftcalc.h"
#include "desktop/frmoptions.h"
#include "support/windowtest.h"

namespace {

// What a caption needs, in pixels, with its access-key ampersand hidden.
QSize textSize(const QWidget* w, const QString& text) {
    return QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text);
}

// "Name: needs WxH, has WxH" when the text's size exceeds the room, else empty.
QString tooSmall(const QString& name, const char* what, QSize needed, QSize room) {
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return {};
    return name + QString(": %1 %2x%3, has %4x%5")
                      .arg(QString::fromLatin1(what))
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(room.width())
                      .arg(room.height());
}

// Why a control's caption does not fit, or empty.
QString misfit(QWidget* w) {
    const QString name = w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        if (Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::RichText) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setHtml(label->text());
            doc.setTextWidth(label->contentsRect().width());
            if (doc.size().height() > label->contentsRect().height() + 1)
                return name + ": needs " + QString::number(doc.size().height()) + " px of height";
            return {};
        }
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // Wrapped at the label's width, the lines must fit its height, and
            // no single word may be wider than the label.
            const QRect needed = QFontMetrics(label->font())
                                     .boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                   Qt::TextWordWrap | Qt::TextShowMnemonic, label->text());
            return tooSmall(name, "wrapped needs", needed.size(), room.size());
        }
        const QSize needed = textSize(label, label->text());
        return tooSmall(name, "needs", needed, room.size());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->text().isEmpty()) // a box whose caption is a label of its own
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.rect = button->rect();
        const bool push = qobject_cast<QPushButton*>(w) != nullptr;
        const QStyle::SubElement contents = push                          ? QStyle::SE_PushButtonContents
                                            : qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_RadioButtonContents;
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QSize needed = textSize(button, button->text());
        return tooSmall(name, "needs", needed, room.size());
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        // The title sits in the frame's top edge, inside its corners.
        const QSize needed = textSize(frame, frame->title());
        if (needed.width() > frame->width() - 16)
            return name + QString(": title needs %1 px, has %2").arg(needed.width()).arg(frame->width() - 16);
    }
    return {};
}

void expectCaptionsFit(QWidget* window) {
    ASSERT_NE(window, nullptr);
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(window))
            continue;
        ++checked;
        const QString why = misfit(w);
        EXPECT_TRUE(why.isEmpty()) << window->objectName().toStdString() << "." << why.toStdString();
    }
    EXPECT_GT(checked, 0);
}

class Captions : public MainWindowFixture {};

} // namespace

TEST_F(Captions, TheProgramFontIsTheOneTheLayoutsWereDrawnFor) {
    // Without it the checks below would measure whatever face stood in.
    EXPECT_EQ(QFontInfo(window->font()).family(), "Liberation Sans");
}

TEST_F(Captions, FitTheirControlsInTheProgramFont) {
    expectCaptionsFit(window.get());
    widget<QAction>("mnuliftcalc")->trigger();
    expectCaptionsFit(&window->liftCalc());
    widget<QAction>("Mnuoptions")->trigger();
    expectCaptionsFit(window->options());
    widget<QAction>("mnuinstructions")->trigger();
    expectCaptionsFit(window->instructions());
}
