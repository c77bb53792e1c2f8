/*
 * Checks the guide window and its bundled HTML pages against each other and against the batch
 * command. Page names and text are read directly from the resource folder :/guide, so a new page
 * is covered without a change here. The window tests open the guide from the main window and
 * imitate clicks on links by emitting anchorClicked; the flag test needs no window and compares
 * the pages with the output of --help.
 */
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>

#include "desktop/frmguide.h"
#include "support/process.h"
#include "support/windowtest.h"

namespace {

// A page that cannot be opened is recorded as a failure but still returns an empty text. EXPECT is
// used because the ASSERT macros need a function that returns void.
QString pageText(const QString& resource) {
    QFile file(resource);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Only .html files directly in the folder are listed, each returned as a full resource path that
// QFile can open.
QStringList guidePages() {
    QStringList out;
    for (const QString& name :
         QDir(QStringLiteral(":/guide")).entryList({QStringLiteral("*.html")}, QDir::Files))
        out << QStringLiteral(":/guide/") + name;
    return out;
}

// Every href and src of a page, as written.
QStringList references(const QString& html) {
    QStringList out;
    // The first group captures the value between double quotes, so href="batch.html" gives
    // batch.html. A value in single quotes is not matched, so the pages have to use double ones.
    static const QRegularExpression attribute(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpressionMatch& m : attribute.globalMatch(html))
        out << m.captured(1);
    return out;
}

// Turns a file path such as :/guide/index.html into the form the browser uses,
// qrc:/guide/index.html.
QUrl pageUrl(const QString& resource) { return QUrl(QStringLiteral("qrc") + resource); }

// The pattern must have one capturing group, which holds the flag. Repeated flags collapse in the
// set.
QSet<QString> flagsIn(const QString& text, const QRegularExpression& pattern) {
    QSet<QString> out;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        out.insert(m.captured(1));
    return out;
}

// A QSet has no fixed order, so the names are sorted and joined; equal sets give equal strings,
// and a failed comparison prints the names themselves.
QString sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class GuideTest : public MainWindowFixture {
protected:
    // Returns null if there is no guide window; otherwise pending events are handled first.
    FrmGuide* opened() {
        FrmGuide* guide = window->guide();
        if (guide)
            QApplication::processEvents();
        return guide;
    }
};

// The menu item and F1 each open the guide at its contents page.
TEST_F(GuideTest, MenuItemAndF1OpenTheContents) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"menu item", [this] { widget<QAction>("mnuguide")->trigger(); }},
        {"F1", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
    };
    EXPECT_EQ(widget<QAction>("mnuguide")->shortcut(), QKeySequence(QStringLiteral("F1")));
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        // Removes the window left by the previous way, so that the next one has to create its own.
        // On the first pass the pointer may be null, which delete accepts.
        delete window->guide();
        ASSERT_EQ(window->guide(), nullptr);
        // F1 goes to whichever widget has the focus, so the main window must be in front again
        // first.
        backToMain();
        open();
        FrmGuide* guide = opened();
        ASSERT_NE(guide, nullptr);
        EXPECT_TRUE(guide->isVisible());
        EXPECT_EQ(guide->windowTitle(), "Gorecraft Guide");
        EXPECT_EQ(guide->browser()->source(), FrmGuide::contentsPage());
        EXPECT_TRUE(guide->browser()->toPlainText().contains("Contents"));
    }
}

// Every link and picture of every page names a bundled page, relative to it,
// and following each link in the window shows that page; every page can be
// reached from the contents.
TEST_F(GuideTest, EveryLinkResolvesToABundledPage) {
    const QStringList pages = guidePages();
    // A minimum count, so that a resource folder that is lost or nearly empty fails here.
    ASSERT_GE(pages.size(), 10);
    widget<QAction>("mnuguide")->trigger();
    QTextBrowser* browser = opened()->browser();
    // Breadth-first walk from the contents page. A page is queued only when first reached, so
    // pages that link to each other do not keep the loop going.
    QSet<QString> reached{QStringLiteral(":/guide/index.html")};
    QStringList queue{QStringLiteral(":/guide/index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& ref : references(pageText(page))) {
            SCOPED_TRACE((page + " -> " + ref).toStdString());
            const QUrl link(ref);
            ASSERT_TRUE(link.scheme().isEmpty() && link.host().isEmpty() && !ref.startsWith('/'));
            const QUrl target = pageUrl(page).resolved(link);
            // Back from URL to file path: on index.html the link batch.html#x resolves to
            // qrc:/guide/batch.html#x, and path() drops the fragment, leaving :/guide/batch.html.
            const QString resource = QLatin1Char(':') + target.path();
            ASSERT_TRUE(QFile::exists(resource));
            // The previous link has moved the browser on, so the page under test is shown again
            // before its next link is followed.
            browser->setSource(pageUrl(page));
            emit browser->anchorClicked(link);
            EXPECT_EQ(browser->source().adjusted(QUrl::RemoveFragment),
                      target.adjusted(QUrl::RemoveFragment));
            EXPECT_FALSE(browser->documentTitle().isEmpty());
            if (!reached.contains(resource)) {
                reached.insert(resource);
                queue << resource;
            }
        }
    }
    // The sets must match both ways: a page that no link leads to is missing on the left, and a
    // target that is not one of the listed pages is extra there.
    EXPECT_EQ(sorted(reached), sorted(QSet<QString>(pages.begin(), pages.end())));
}

// A link out of the bundled pages is not followed, whatever it names; the
// buttons walk the pages shown.
TEST_F(GuideTest, StaysInsideTheBundledPages) {
    widget<QAction>("mnuguide")->trigger();
    FrmGuide* guide = opened();
    QTextBrowser* browser = guide->browser();
    auto* back = guide->findChild<QPushButton*>(QStringLiteral("CmdBack"));
    auto* forward = guide->findChild<QPushButton*>(QStringLiteral("CmdForward"));
    EXPECT_FALSE(back->isEnabled());
    emit browser->anchorClicked(QUrl(QStringLiteral("batch.html")));
    const QUrl batch(QStringLiteral("qrc:/guide/batch.html"));
    ASSERT_EQ(browser->source(), batch);
    // One address of each kind: web, local file, a path that climbs out of the folder, a resource
    // outside the guide, and mail.
    for (const char* outside :
         {"https://example.com/", "file:///etc/passwd", "../examples/model-hot-air.gorecraft",
          "qrc:/gorecraft.png", "mailto:someone@example.com"}) {
        SCOPED_TRACE(outside);
        emit browser->anchorClicked(QUrl(QString::fromLatin1(outside)));
        EXPECT_EQ(browser->source(), batch);
    }
    // The history holds the contents and then the batch page, so one step back must give the
    // contents. A refused link that had been added to the history would break this.
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(browser->source(), FrmGuide::contentsPage());
    ASSERT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(browser->source(), batch);
    guide->findChild<QPushButton*>(QStringLiteral("CmdContents"))->click();
    EXPECT_EQ(browser->source(), FrmGuide::contentsPage());
}

// The guide names every flag gorecraft-batch --help lists, and no other.
TEST(GuideFlags, NameExactlyTheBatchCommandsFlags) {
    const process::Outcome help = process::run({GORECRAFT_BATCH, "--help"});
    ASSERT_EQ(help.exitCode, 0) << help;
    // The help's own flags are the ones that open a line; its running text
    // also writes "--flag=value" as a pattern, no flag at all.
    const QSet<QString> listed =
        flagsIn(QString::fromStdString(help.out), QRegularExpression(QStringLiteral("^\\s+(--[a-z][a-z-]*)"),
                                                                     QRegularExpression::MultilineOption));
    // Guards against a pattern that no longer fits the layout of the help, since an empty set
    // would make the first comparison below pass.
    ASSERT_GE(listed.size(), 30);
    QSet<QString> named;
    for (const QString& page : guidePages()) {
        // The page is turned into plain text first, so that dashes in the markup are not taken for
        // flags. A flag may be named on any page.
        QTextDocument document;
        document.setHtml(pageText(page));
        named.unite(flagsIn(document.toPlainText(), QRegularExpression(QStringLiteral("(--[a-z][a-z-]*)"))));
    }
    // Each difference is compared with an empty string, so a failure prints exactly the flags that
    // are missing or unknown.
    EXPECT_EQ(sorted(listed - named), "") << "listed by --help, not in the guide";
    EXPECT_EQ(sorted(named - listed), "") << "in the guide, not a flag";
}
