#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "desktop/calculatecommand.h"
#include "desktop/frmgorecraft.h"
#include "desktop/support/messages.h"
#include "support/testsupport.h"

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
        previousAsker_ = messages::setAsker([this](QWidget*, const messages::Question& q) {
            questions.push_back(q);
            return answer;
        });
    }
    ~MessageRecorder() {
        messages::setPresenter(previous_);
        messages::setAsker(previousAsker_);
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<Seen> seen;
    QPushButton* calculate = nullptr;
    QPushButton* stop = nullptr;
    std::function<void(const messages::Message&)> onMessage;
    // The questions about unsaved changes, each answered with `answer`.
    std::vector<messages::Question> questions;
    messages::Answer answer = messages::Answer::Cancel;

private:
    messages::Presenter previous_;
    messages::Asker previousAsker_;
};

inline QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

inline void writeFile(const char* name, const char* text) { std::ofstream(name, std::ios::binary) << text; }

// A fresh main window in a scratch directory, shown and active, with every
// message box answered and recorded.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<FrmGorecraft>();
        window->setQuitHandler([this] { ++quits; });
        calculate = window->findChild<QPushButton*>(QStringLiteral("CmdCalculate"));
        stop = window->findChild<QPushButton*>(QStringLiteral("CmdStop"));
        recorder.calculate = calculate;
        recorder.stop = stop;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Waits until `w` is the active window, after asking for it. (The
    // offscreen platform does not hand the activation back to the main window
    // when another one hides, and a dialog counts as active while its parent
    // is, so this waits for the real thing.)
    void activate(QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }));
    }
    void backToMain() { activate(window.get()); }

    template <class T = QWidget> T* widget(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicks into the field, as a user would, and types.
    void type(Field f, const char* text) {
        QTest::mouseClick(window->field(f), Qt::LeftButton);
        QTest::keyClicks(window->field(f), QString::fromLatin1(text));
    }
    void typeDesign(std::initializer_list<const char*> texts) {
        int i = 0;
        for (const char* t : texts)
            type(static_cast<Field>(i++), t);
    }
    void typeReference() { typeDesign({"1800", "0", "0", "0", "12", "6", "0", "20"}); }
    // The practical design's fields, typed into empty fields.
    void typePractical() {
        const FieldTexts fields = practicalFields();
        for (int i = 0; i < FieldCount; ++i)
            type(static_cast<Field>(i), fields[static_cast<std::size_t>(i)].c_str());
    }
    // The practical design calculated, its "Results" box answered and the
    // record of boxes cleared.
    void calculatePractical() {
        typeFields(practicalFields());
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_FALSE(recorder.seen.empty());
        ASSERT_EQ(recorder.seen.back().message.title, "Results");
        recorder.seen.clear();
    }
    static constexpr double LongRunStep = 0.2; // in
    // A run of seconds (4.4 s in a release build) that a test stops long
    // before it ends by itself: under the variable profile each search
    // closes, but the crown heights take turns between three values, which
    // only the limit of 50 searches ends, and at the 0.2 in element set here
    // each search is long. The calculator's specific lift goes into the
    // disabled field; its notice is answered.
    void typeLongRun() {
        window->StepLength = LongRunStep;
        typeDesign({"1800", "8", "0", "100", "4", "6", "0"});
        QTest::mouseClick(widget<QCheckBox>("Check1"), Qt::LeftButton);
        EXPECT_TRUE(widget<QCheckBox>("Check1")->isChecked());
        recorder.seen.clear();
    }
    // Designs whose search freezes on one mouth angle: a miss no longer moves
    // it. The second settles on an attempt that ends at its first element.
    inline static const std::array<FieldTexts, 2> FrozenDesigns = {{
        {"100", "40", "0", "0", "4", "6", "0", "20"},
        {"1", "14", "0", "300", "12", "6", "0", "20"},
    }};
    void typeFields(const FieldTexts& texts) {
        for (int i = 0; i < FieldCount; ++i) {
            window->field(static_cast<Field>(i))->clear();
            type(static_cast<Field>(i), texts[static_cast<std::size_t>(i)].c_str());
        }
    }
    bool idle() const {
        return calculate->isEnabled() && !stop->isEnabled() && QApplication::overrideCursor() == nullptr;
    }

    ScratchDirectory scratch;
    MessageRecorder recorder;
    std::unique_ptr<FrmGorecraft> window;
    QPushButton* calculate = nullptr;
    QPushButton* stop = nullptr;
    int quits = 0;
};
