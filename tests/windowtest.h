#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "ui/messages.h"

// Answers every message box at once and records it, with the state of the
// pointer and of a pair of buttons at the moment it came up.
class MessageRecorder {
public:
    struct Seen {
        messages::Message message;
        bool calculateEnabled;
        bool stopEnabled;
        bool busyPointer;
    };

    MessageRecorder() {
        previous_ = messages::setPresenter([this](QWidget*, const messages::Message& m) {
            seen.push_back({m, calculate && calculate->isEnabled(), stop && stop->isEnabled(),
                            QApplication::overrideCursor() != nullptr});
            if (onMessage)
                onMessage(m);
        });
    }
    ~MessageRecorder() { messages::setPresenter(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<Seen> seen;
    QPushButton* calculate = nullptr;
    QPushButton* stop = nullptr;
    std::function<void(const messages::Message&)> onMessage;

private:
    messages::Presenter previous_;
};

inline QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}
