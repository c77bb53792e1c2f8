#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box of the program goes through here: a modal box with a
// title, some lines, an icon and a single OK button, or the one question. The real presenter shows
// a QMessageBox and returns when the user has closed it; tests install one
// that records the message and answers at once.
namespace messages {

enum class Icon { None, Exclamation, Information };

struct Message {
    QString title;
    QStringList lines;
    Icon icon = Icon::None;
    // The lines as the program joins them: carriage return, line feed.
    QString text() const { return lines.join(QStringLiteral("\r\n")); }
};

using Presenter = std::function<void(QWidget* parent, const Message& message)>;

void show(QWidget* parent, const Message& message);

// Installs a presenter and returns the one it replaces; an empty one restores
// the real message box.
Presenter setPresenter(Presenter presenter);

// The one question the program asks: whether to save unsaved changes, with
// the answers Save (the default), Discard and Cancel (Escape). It goes
// through its own seam, which tests answer the same way.
enum class Answer { Save, Discard, Cancel };

struct Question {
    QString title;
    QStringList lines;
    QString text() const { return lines.join(QStringLiteral("\r\n")); }
};

using Asker = std::function<Answer(QWidget* parent, const Question& question)>;

Answer ask(QWidget* parent, const Question& question);

// Installs an asker and returns the one it replaces; an empty one restores
// the real message box.
Asker setAsker(Asker asker);

} // namespace messages
