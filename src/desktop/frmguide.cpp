#include "desktop/frmguide.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "desktop/support/named.h"

QUrl FrmGuide::contentsPage() { return QUrl(QStringLiteral("qrc:/guide/index.html")); }

FrmGuide::FrmGuide(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmGuide"));
    setWindowTitle(QStringLiteral("Gorecraft Guide"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* contents = named(new QPushButton(QStringLiteral("&Contents"), this), "CmdContents");
    back_ = named(new QPushButton(QStringLiteral("&Back"), this), "CmdBack");
    forward_ = named(new QPushButton(QStringLiteral("&Forward"), this), "CmdForward");
    browser_ = named(new QTextBrowser(this), "GuideBrowser");
    // Links are followed here, so that one leading out of the bundled pages
    // (a typing slip in a page) goes nowhere rather than to the network or
    // the user's files.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    // The windows' face is drawn small for their labels; pages of running
    // text read better a size up.
    QFont reading = browser_->font();
    reading.setPointSizeF(reading.pointSizeF() + 2);
    browser_->setFont(reading);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);

    connect(contents, &QPushButton::clicked, this, [this] { browser_->setSource(contentsPage()); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &FrmGuide::follow);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_->setSource(contentsPage());
    resize(760, 620);
}

void FrmGuide::follow(const QUrl& link) {
    const QUrl target = browser_->source().resolved(link);
    if (target.scheme() != QLatin1String("qrc") || !target.path().startsWith(QLatin1String("/guide/")))
        return;
    browser_->setSource(target);
}

void FrmGuide::openWindow() {
    show();
    raise();
    activateWindow();
}
