/*
 * Passes each message to one replaceable presenter, by default a modal message box; whoever
 * replaces it gets the previous one back and can restore it.
 */
#include "desktop/messages.h"

#include <QMessageBox>

namespace messages {
namespace {

void showMessageBox(QWidget* parent, const Message& message) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (message.icon == Icon::Exclamation)
        icon = QMessageBox::Warning;
    else if (message.icon == Icon::Information)
        icon = QMessageBox::Information;
    // The box breaks lines at line feeds; a carriage return would show.
    QMessageBox box(icon, message.title, message.lines.join(QLatin1Char('\n')), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Presenter& current() {
    static Presenter presenter = showMessageBox;
    return presenter;
}

} // namespace

void show(QWidget* parent, const Message& message) { current()(parent, message); }

// An empty presenter stands for the message box, so current() always holds something that show()
// can call.
Presenter setPresenter(Presenter presenter) {
    Presenter previous = current();
    current() = presenter ? std::move(presenter) : Presenter(showMessageBox);
    return previous;
}

} // namespace messages
