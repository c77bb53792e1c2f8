/*
 * Turns a table of control descriptors into live child widgets, and links named widgets into a tab
 * chain. Each row is handled alone, in table order: its parent is looked up, a widget of its kind
 * is made, then it is named and placed. The object names set here are the only link between the
 * steps, since frames and the focus order are both found by name. So buildControls has to run
 * before setFocusOrder.
 */
#include "desktop/support/layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/support/twips.h"

namespace {

QLabel* makeLabel(const QString& text, QWidget* parent, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    return label;
}

void fill(QWidget* widget, const QColor& colour) {
    // A plain child widget doesn't paint its Window colour unless auto fill is on, so both
    // settings are needed.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

void buildControls(QWidget* client, std::span<const ControlSpec> controls) {
    for (const ControlSpec& control : controls) {
        // The frame is found by the object name an earlier row gave it. A row placed before its
        // frame would get a null parent and become a window of its own.
        QWidget* parent =
            control.frame ? client->findChild<QWidget*>(QString::fromLatin1(control.frame)) : client;
        const QString text = QString::fromLatin1(control.text);
        QWidget* widget = nullptr;
        QRect geometry(px(control.left), px(control.top), px(control.width), px(control.height));
        switch (control.kind) {
        case ControlKind::Button: widget = new QPushButton(text, parent); break;
        case ControlKind::Frame: widget = new QGroupBox(text, parent); break;
        case ControlKind::Label:
        case ControlKind::WrappedLabel:
            widget = makeLabel(text, parent, control.kind == ControlKind::WrappedLabel);
            break;
        case ControlKind::ValueBox:
            widget = makeLabel(text, parent, false);
            fill(widget, QColor(0, 255, 255));
            break;
        case ControlKind::Field: widget = new QLineEdit(text, parent); break;
        case ControlKind::Check: widget = new QCheckBox(text, parent); break;
        case ControlKind::Option: widget = new QRadioButton(text, parent); break;
        case ControlKind::Line:
            widget = new QWidget(parent);
            fill(widget, Qt::black);
            // This QRect takes two corners, both inclusive, so the right end is one less. Left
            // 120, width 1560, top and height 600 give (8, 40) to (103, 40): 96 pixels by 1.
            geometry = QRect(QPoint(px(control.left), px(control.top)),
                             QPoint(px(control.width) - 1, px(control.height)));
            break;
        }
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(geometry);
    }
}

void setFocusOrder(QWidget* window, std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* next = window->findChild<QWidget*>(QString::fromLatin1(name));
        // The first name has no predecessor, so it only starts the chain.
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
