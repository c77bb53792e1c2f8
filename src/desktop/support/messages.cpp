/*
 * Routes each message and question through a replaceable function object, which starts out as a
 * modal QMessageBox. show and ask call whatever is installed at that moment, and the two setters
 * swap it and hand back the old one, so a caller can put it back later.
 */
#include "desktop/support/messages.h"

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
    // With the default format Qt guesses whether text is rich; a file name that looks like markup
    // would then be rendered instead of shown.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer askMessageBox(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Warning, question.title, question.lines.join(QLatin1Char('\n')),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Escape and closing the box arrive here too, so an unanswered question counts as Cancel.
    default: return Answer::Cancel;
    }
}

// Returned by reference so that setAsker can assign to it; the static is built on first use.
Asker& currentAsker() {
    static Asker asker = askMessageBox;
    return asker;
}

Presenter& current() {
    static Presenter presenter = showMessageBox;
    return presenter;
}

} // namespace

void show(QWidget* parent, const Message& message) { current()(parent, message); }

Presenter setPresenter(Presenter presenter) {
    Presenter previous = current();
    // The old presenter was copied out above, before this assignment overwrites it.
    current() = presenter ? std::move(presenter) : Presenter(showMessageBox);
    return previous;
}

Answer ask(QWidget* parent, const Question& question) { return currentAsker()(parent, question); }

Asker setAsker(Asker asker) {
    Asker previous = currentAsker();
    currentAsker() = asker ? std::move(asker) : Asker(askMessageBox);
    return previous;
}

} // namespace messages
