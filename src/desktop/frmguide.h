#pragma once

#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// The guide to the whole program: HTML pages bundled in the resources,
// shown in a browser with Contents, Back and Forward. Only the bundled pages
// are ever shown; a link that leads anywhere else is not followed.
class FrmGuide : public QWidget {
    Q_OBJECT
public:
    explicit FrmGuide(QWidget* parent);

    // The contents page, where the guide opens.
    static QUrl contentsPage();

    // Shows the window at the page it was left on (the contents the first
    // time).
    void openWindow();

    QTextBrowser* browser() const { return browser_; }

private:
    void follow(const QUrl& link);

    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};
