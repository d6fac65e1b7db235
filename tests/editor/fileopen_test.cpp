// Opening document files into windows: the window that a file gives, the
// boxes of a missing, unreadable, already open or foreign-depth file, and
// that a failure leaves every open window as it was.

#include "tests/editor/editorfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"

#include "document/layers/clsCollObj.h"
#include "editor/documentcanvas.h"
#include "editor/modFileOpen.h"
#include "platform/display.h"
#include "platform/screenpointer.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>

#include <functional>

namespace {

using vlm::test::messages;

class FileOpen : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        vlm::Display::setBitsPerPixel(24);
        QDir().mkpath(folder.file("docs"));
        // The main window is on the screen, as when the user opens a file.
        host.frame.show();
    }
    void TearDown() override
    {
        vlm::Display::setBitsPerPixel(savedDepth);
        EditorTest::TearDown();
    }

    // Writes the sample design to docs/<name>; the file's path.
    QString writeDocument(const QString &name, const vlm::test::SampleDesign &design = {})
    {
        const QString path = folder.file("docs/" + name);
        vlm::test::writeBytes(path, vlm::test::documentFileText(vlm::test::sampleDocument(design)));
        return path;
    }

    static QStringList boxTexts()
    {
        QStringList texts;
        for (const vlm::MessageRequest &box : messages().shown())
            texts.append(box.text);
        return texts;
    }

    const int savedDepth = vlm::Display::bitsPerPixel();
};

TEST_F(FileOpen, AFileOpensInAWindowNamedAfterItShownAtItsFirstZoom)
{
    vlm::test::SampleDesign design;
    design.type = DocumentType::Label;
    const QString path = writeDocument("card one.vlm", design);

    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages().shown().empty()) << boxTexts().join("|").toStdString();

    EXPECT_EQ(window->windowTitle(), "card one.vlm");
    EXPECT_EQ(window->tag(), folder.file("docs") + "/");
    EXPECT_EQ(modDocumentManagement::openDocumentCount, 1);
    EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{window});
    EXPECT_EQ(host.area->currentSubWindow(), window);
    EXPECT_TRUE(window->isVisible());

    // The file's design, not the new window's own first layer.
    EXPECT_EQ(window->getDocType(), DocumentType::Label);
    EXPECT_EQ(window->getDocWidth(), 1050);
    EXPECT_EQ(window->getDocHeight(), 600);
    clsCollLayers &layers = window->getDocLayers();
    ASSERT_EQ(layers.getNumberOfLayers(), 2);
    EXPECT_EQ(layers.getLayerItem(1)->getObjects()->getNumberOfObjects(), 1);

    // Zoomed to 100 divided by the smallest ratio (5), the canvas rendered.
    const int32_t zoom = 20;
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), zoom);
    const QImage canvas = window->picDoc()->box().image();
    const clsDocument &document = *window->getDocumentData();
    EXPECT_EQ(canvas.size(), QSize(int(document.documentToScreen(1050)), int(document.documentToScreen(600))));
    const QPoint insideRectangle(int(document.documentToScreen(250)), int(document.documentToScreen(200)));
    const QPoint onPaper(int(document.documentToScreen(900)), int(document.documentToScreen(500)));
    EXPECT_EQ(canvas.pixel(insideRectangle) & 0xFFFFFF, vlm::toQRgb(design.fill) & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(onPaper) & 0xFFFFFF, design.paper & 0xFFFFFF);

    // The zoom list is the window's, the commands are on, the busy signs gone.
    EXPECT_EQ(host.zoom->currentText(), QString::number(zoom));
    EXPECT_TRUE(host.enabledFor.contains(window));
    EXPECT_TRUE(host.refreshedFor.contains(window));
    EXPECT_FALSE(host.progress->isVisible());
    EXPECT_EQ(vlm::ScreenPointer::current(), vlm::PointerCode::Default);
}

TEST_F(FileOpen, TheFirstZoomIsTheFirstEntryOfTheZoomList)
{
    // Designs whose smallest ratios are 6 and 8: 100 / 6 and 100 / 8 are no
    // whole numbers, and the list holds 16 and 12.
    struct Case {
        QSize size;
        int32_t zoom;
    };
    for (const Case &c : {Case{QSize(900, 900), 16}, Case{QSize(1200, 1200), 12}}) {
        SCOPED_TRACE(c.zoom);
        vlm::test::SampleDesign design;
        design.size = c.size;
        const QString file = writeDocument(QStringLiteral("zoom-%1.vlm").arg(c.zoom), design);
        frmVLDoc *window = modFileOpen::openDocument(file);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getDocumentData()->getZoomValue(), c.zoom);
        EXPECT_EQ(host.zoom->currentIndex(), 0);
        EXPECT_EQ(host.zoom->currentText(), QString::number(c.zoom));
    }
}

TEST_F(FileOpen, EveryOpenedWindowKeepsShowingWhatItDraws)
{
    // The area maximises each new window over the one before.
    const QList<frmVLDoc *> windows = {modFileOpen::openDocument(writeDocument("one.vlm")),
                                       modFileOpen::openDocument(writeDocument("two.vlm")),
                                       modFileOpen::openDocument(writeDocument("three.vlm"))};
    QApplication::processEvents();
    EXPECT_EQ(host.area->currentSubWindow(), windows.last());
    for (frmVLDoc *window : windows) {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(window->updatesEnabled());
        EXPECT_TRUE(window->picDoc()->updatesEnabled());
    }
}

TEST_F(FileOpen, TheProgressBarStepsThroughTheReadingAndEndsFull)
{
    const QString path = writeDocument("card.vlm");
    host.progress->setRange(0, 100);
    host.progress->setValue(60);
    QList<int> values;
    QObject::connect(host.progress, &QProgressBar::valueChanged, [&](int value) { values.append(value); });

    ASSERT_NE(modFileOpen::openDocument(path), nullptr);
    // Two layers: the layer reader's 5 and 40 / 2 per layer, then the
    // flow's own steps, and the bar full at the end.
    EXPECT_EQ(values, (QList<int>{0, 5, 25, 45, 50, 55, 60, 65, 70, 75, 77, 100}));
    EXPECT_FALSE(host.progress->isVisible());
}

TEST_F(FileOpen, AFileThatDoesNotOpenGivesItsBoxAndLeavesTheOpenWindowsAsTheyWere)
{
    struct Case {
        const char *what;
        std::function<QString()> make; // the path to open
        std::function<QString(const QString &)> box;
        vlm::MessageIcon icon;
    };
    const auto notFound = [](const QString &path) { return "File :' " + path + " ' not found."; };
    const auto openError = [](const QString &path) { return "Error opening  document [ " + path + " ] "; };
    const auto file = [this](const char *name, const QByteArray &bytes) {
        const QString path = folder.file(QStringLiteral("docs/") + name);
        vlm::test::writeBytes(path, bytes);
        return path;
    };
    const std::vector<Case> cases = {
        {"missing", [this] { return folder.file("docs/gone.vlm"); }, notFound, vlm::MessageIcon::Error},
        {"a folder", [this] { return folder.file("docs"); }, notFound, vlm::MessageIcon::Error},
        {"empty", [&] { return file("empty.vlm", {}); }, openError, vlm::MessageIcon::Error},
        {"not a document", [&] { return file("text.vlm", "just some words\r\n"); }, openError,
         vlm::MessageIcon::Error},
        {"pictures, not a document", [&] { return file("picture.vlm", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
         openError, vlm::MessageIcon::Error},
        {"made for another colour depth",
         [&] {
             vlm::Display::setBitsPerPixel(16);
             return file("deep.vlm", vlm::test::documentFileText(vlm::test::sampleDocument()));
         },
         [](const QString &) {
             return QStringLiteral("This document was created in 16 bit color mode, and cannot be viewed with your "
                                   "current video settings.\r\n To view this file, please switch your display to "
                                   "16 - bit color mode in the Display from Control Panel.");
         },
         vlm::MessageIcon::Information},
    };
    // An open window with changes of its own.
    frmVLDoc *kept = modFileOpen::openDocument(writeDocument("kept.vlm"));
    ASSERT_NE(kept, nullptr);
    setChanged(*kept, true);
    const QByteArray keptLayers = kept->getDocLayers().writeObject();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vlm::Display::setBitsPerPixel(24);
        const QString path = c.make();
        vlm::Display::setBitsPerPixel(24);
        messages().clear();
        host.progress->setValue(40);

        EXPECT_EQ(modFileOpen::openDocument(path), nullptr);
        ASSERT_EQ(messages().shown().size(), 1u) << boxTexts().join("|").toStdString();
        EXPECT_EQ(messages().shown()[0].text, c.box(path));
        EXPECT_EQ(messages().shown()[0].icon, c.icon);

        EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{kept});
        EXPECT_EQ(host.area->subWindowList().size(), 1);
        EXPECT_EQ(modDocumentManagement::openDocumentCount, 1);
        EXPECT_EQ(host.area->currentSubWindow(), kept);
        EXPECT_TRUE(vlm::documentNeedsSaving(*kept->getDocumentData()));
        EXPECT_EQ(kept->getDocLayers().writeObject(), keptLayers);
        EXPECT_FALSE(host.progress->isVisible());
        EXPECT_EQ(vlm::ScreenPointer::current(), vlm::PointerCode::Default);
    }
}

TEST_F(FileOpen, AnEmptyPathOpensNothingAndSaysNothing)
{
    for (const QString &path : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(modFileOpen::openDocument(path), nullptr);
        EXPECT_TRUE(messages().shown().empty());
        EXPECT_TRUE(modDocumentManagement::documentWindows().isEmpty());
    }
}

TEST_F(FileOpen, TheSameFileReachedAnyWayIsAlreadyOpenAndKeepsItsWindow)
{
    const QString path = writeDocument("card.vlm");
    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    setChanged(*window, true);
    QDir().mkpath(folder.file("docs/sub"));
    ASSERT_TRUE(QFile::link(path, folder.file("link.vlm")));
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.file("docs")));

    const QStringList spellings = {path, folder.file("docs/./card.vlm"), folder.file("docs/sub/../card.vlm"),
                                   folder.file("link.vlm"), "card.vlm"};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        messages().clear();
        EXPECT_TRUE(modFileOpen::isDocumentOpen(spelling));
        EXPECT_EQ(modFileOpen::openDocument(spelling), nullptr);
        ASSERT_EQ(messages().shown().size(), 2u);
        for (const vlm::MessageRequest &box : messages().shown()) {
            EXPECT_EQ(box.text, "Document [" + spelling + "] already open.");
            EXPECT_EQ(box.icon, vlm::MessageIcon::Warning);
        }
        EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{window});
        EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
    }
    QDir::setCurrent(here);

    // Another file, its name differing only in the case of its letters.
    messages().clear();
    const QString other = writeDocument("CARD.vlm");
    EXPECT_FALSE(modFileOpen::isDocumentOpen(other));
    frmVLDoc *second = modFileOpen::openDocument(other);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(modDocumentManagement::documentWindows(), (QList<frmVLDoc *>{window, second}));
    EXPECT_EQ(modDocumentManagement::openDocumentCount, 2);
}

TEST_F(FileOpen, ANewWindowWithoutAFileIsNeverTheFileAsked)
{
    // A new window has an empty tag; its caption is no file.
    frmVLDoc *fresh = newWindow();
    ASSERT_NE(fresh, nullptr);
    const QString path = writeDocument(fresh->windowTitle());
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.file("docs")));
    EXPECT_FALSE(modFileOpen::isDocumentOpen(fresh->windowTitle()));
    QDir::setCurrent(here);
    EXPECT_NE(modFileOpen::openDocument(path), nullptr);
    EXPECT_TRUE(messages().shown().empty());
}

} // namespace
