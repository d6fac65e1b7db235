// The help viewer: a page a help context number, the default page for 0
// and for a number without a page, and a box when the help is missing.

#include "shell/actionregistry.h"
#include "shell/modHelp.h"
#include "tests/shell/mainwindowfixture.h"

#include "platform/help.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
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
    static QString shown(const frmMain &w)
    {
        return w.helpViewer()->window()->browser()->source().fileName();
    }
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
    QPointer<modHelp::HelpWindow> viewer = w.helpViewer()->window();
    ASSERT_TRUE(viewer);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!viewer || !viewer->isVisible());
    EXPECT_EQ(services::helpService.current(), &help()); // the test's own again
    EXPECT_EQ(w.helpViewer(), nullptr);
}

TEST(HelpPlace, TheHelpStandsBesideTheDialogWhereTheScreenHasRoom)
{
    const QRect screen(0, 0, 1280, 900);
    const QSize help(560, 460);
    struct Case {
        QRect dialog;
        QRect placed;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, {608, 100, 560, 460}}, // right of it
        {{700, 50, 500, 400}, {132, 50, 560, 460}},   // left of it
        {{271, 80, 737, 500}, {1016, 80, 264, 460}},  // the right side narrowed
        {{100, 80, 737, 500}, {845, 80, 435, 460}},   // the right side's room, narrowed
        {{400, 80, 737, 500}, {0, 80, 392, 460}},     // the left side's room, narrowed
        {{0, 0, 1280, 900}, {720, 0, 560, 460}},      // no room: at the screen's right edge
        {{245, 80, 790, 500}, {720, 80, 560, 460}},   // too narrow both sides: over it at the right
        {{100, 700, 500, 150}, {608, 440, 560, 460}}, // the top kept within the screen
    };
    for (const Case &c : cases) {
        const QRect placed = modHelp::placeBeside(c.dialog, help, screen);
        EXPECT_EQ(placed, c.placed) << c.dialog.x() << "," << c.dialog.y();
        EXPECT_TRUE(screen.contains(placed));
    }
}

// A click as the window system gives it: through the window of the
// widget, where a window that a modal dialog blocks never gets it.
void systemClick(QWidget &button)
{
    QWidget *top = button.window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, button.mapTo(top, button.rect().center()));
}

TEST_F(Help, HelpFromAModalDialogStaysUsableBesideIt)
{
    write(Paths::helpFolder() + QStringLiteral("/index.html"), "<h1>Contents</h1>");
    write(Paths::helpFolder() + QStringLiteral("/144.html"), "<h1>New Document</h1>");
    frmMain &w = loadedWindow();
    QPointer<modHelp::HelpWindow> help;
    onModalDialog(
        [&](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdHelp")), Qt::LeftButton);
            help = w.helpViewer()->window();
            ASSERT_TRUE(help);
            EXPECT_TRUE(help->isVisible());
            EXPECT_EQ(shown(w), QStringLiteral("144.html"));
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog); // the dialog is still modal
            // Where the dialog leaves it room.
            EXPECT_EQ(help->geometry(), modHelp::placeBeside(dialog.frameGeometry(), help->size(),
                                                             dialog.screen()->availableGeometry()));
            // The window takes clicks: Contents, then Back.
            auto *back = help->findChild<QPushButton *>(QStringLiteral("cmdBack"));
            auto *contents = help->findChild<QPushButton *>(QStringLiteral("cmdContents"));
            ASSERT_TRUE(back && contents);
            EXPECT_EQ(contents->text(), QStringLiteral("&Contents"));
            EXPECT_EQ(back->text(), QStringLiteral("&Back"));
            EXPECT_FALSE(back->isEnabled());
            systemClick(*contents);
            EXPECT_EQ(shown(w), QStringLiteral("index.html"));
            ASSERT_TRUE(back->isEnabled());
            systemClick(*back);
            EXPECT_EQ(shown(w), QStringLiteral("144.html"));
            // The dialog itself goes on taking clicks.
            systemClick(*dialog.findChild<QPushButton *>(QStringLiteral("cmdExit")));
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] {
            w.actionRegistry().action(QStringLiteral("FileNew"))->trigger();
            return true;
        });
    // The help outlives the dialog, open where it stood.
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), &w);
    EXPECT_EQ(shown(w), QStringLiteral("144.html"));
    EXPECT_TRUE(messages().shown().empty());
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
    ASSERT_NE(w.helpViewer()->window(), nullptr);
    QTextBrowser *browser = w.helpViewer()->window()->browser();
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
