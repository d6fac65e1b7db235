// The help viewer: a page a help context number, the default page for 0
// and for a number without a page, and a box when the help is missing.

#include "shell/actionregistry.h"
#include "shell/modHelp.h"
#include "tests/shell/mainwindowfixture.h"

#include "platform/help.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace vlm::test {
namespace {

class Help : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        messages().clear();
    }
    static void writePages()
    {
        write(Paths::helpFolder() + QStringLiteral("/index.html"), "<h1>Contents</h1>");
        write(Paths::helpFolder() + QStringLiteral("/86.html"), "<h1>Zoom</h1>");
    }
    static QString shown(const frmMain &w) { return w.helpViewer()->window()->source().fileName(); }
};

TEST_F(Help, EachContextHasItsPageAndTheRestTheDefaultPage)
{
    writePages();
    frmMain &w = loadedWindow();
    ASSERT_EQ(services::helpService.current(), w.helpViewer());
    const std::pair<int32_t, const char *> cases[] = {
        {86, "86.html"}, {0, "index.html"}, {4711, "index.html"}};
    for (const auto &[context, page] : cases) {
        SCOPED_TRACE(context);
        showHelpContext(context);
        ASSERT_NE(w.helpViewer()->window(), nullptr);
        EXPECT_EQ(shown(w), QLatin1String(page));
        EXPECT_TRUE(w.helpViewer()->window()->isVisible());
    }
    EXPECT_TRUE(messages().shown().empty());
    // F1 opens the default page.
    w.actionRegistry().action(QStringLiteral("HelpVellumo"))->trigger();
    EXPECT_EQ(shown(w), QStringLiteral("index.html"));
}

TEST_F(Help, WithoutTheHelpFolderABoxSaysWhereToGetIt)
{
    frmMain &w = loadedWindow();
    showHelpContext(86);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(
        QStringLiteral("The help files for Vellumo are currently not installed on your system.\r\n")));
    EXPECT_EQ(messages().shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages().shown()[0].title, w.windowTitle());
    EXPECT_EQ(w.helpViewer()->window(), nullptr);
}

TEST_F(Help, TheUnloadClosesTheHelp)
{
    writePages();
    frmMain &w = loadedWindow();
    showHelpContext(0);
    QPointer<QTextBrowser> viewer = w.helpViewer()->window();
    ASSERT_TRUE(viewer);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!viewer || !viewer->isVisible());
    EXPECT_EQ(services::helpService.current(), &help()); // the test's own again
    EXPECT_EQ(w.helpViewer(), nullptr);
}

// The pages that the page shown links to, by file name.
QStringList linkedPages(const QTextBrowser &browser)
{
    QStringList pages;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (const QString href = fragment.fragment().charFormat().anchorHref(); !href.isEmpty())
                pages.append(QUrl(href).fileName());
    return pages;
}

TEST_F(Help, EveryShippedPageIsReachableFromTheContents)
{
    const QDir shipped(Paths::executableFolder() + QStringLiteral("/help"));
    const QStringList pages = shipped.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GT(pages.size(), 30);
    QDir().mkpath(Paths::helpFolder());
    for (const QString &page : pages)
        ASSERT_TRUE(QFile::copy(shipped.filePath(page), Paths::helpFolder() + u'/' + page));
    frmMain &w = loadedWindow();
    showHelpContext(0);
    QTextBrowser *browser = w.helpViewer()->window();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->source().fileName(), QStringLiteral("index.html"));

    // Every page the contents link, and every page those link, followed in
    // the viewer itself.
    QStringList reached = {QStringLiteral("index.html")};
    for (qsizetype next = 0; next < reached.size(); ++next) {
        browser->setSource(QUrl::fromLocalFile(Paths::helpFolder() + u'/' + reached[next]));
        for (const QString &page : linkedPages(*browser)) {
            EXPECT_TRUE(pages.contains(page))
                << reached[next].toStdString() << " links a missing " << page.toStdString();
            if (!reached.contains(page))
                reached.append(page);
        }
    }
    QStringList unreached = pages;
    unreached.removeIf([&](const QString &page) { return reached.contains(page); });
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(' ').toStdString();
    EXPECT_TRUE(messages().shown().empty());
}

} // namespace
} // namespace vlm::test
