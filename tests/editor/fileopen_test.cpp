// Opening document files into windows: the window that a file gives, the
// boxes of a missing, unreadable, already open or foreign-depth file, and
// that a failure leaves every open window as it was.

#include "tests/editor/editorfixture.h"
#include "tests/printing/printedcards.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/lockholder.h"

#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/datamergeobjects.h"
#include "datamerge/documentdatasource.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/file/clsVLMFile.h"
#include "document/layers/clsCollObj.h"
#include "document/services.h"
#include "editor/documentcanvas.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "platform/display.h"
#include "platform/filecontents.h"
#include "platform/screenpointer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vlm::test::messages;

// Every test opens files written into a docs folder while the display reports 24 bits per pixel.
// The main window is shown, as it is when the user opens a file. TearDown puts back the display
// depth the process had before the test.
class FileOpen : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Documents written and opened in the same test are made at this depth. The colour depth
        // case changes it to write a file of another depth.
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

    // The texts of every message box shown, joined into failure output so an unexpected box can be
    // read.
    static QStringList boxTexts()
    {
        QStringList texts;
        for (const vlm::MessageRequest &box : messages().shown())
            texts.append(box.text);
        return texts;
    }

    // Read when the fixture is constructed, before SetUp sets 24, so it holds the depth from
    // before the test.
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

    EXPECT_EQ(window->caption(), "card one.vlm");
    EXPECT_EQ(window->filePath(), path);
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
    EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{window});
    EXPECT_EQ(host.area->currentSubWindow(), window);
    EXPECT_TRUE(window->isVisible());

    // The file's design, not the new window's own first layer.
    EXPECT_EQ(window->getDocType(), DocumentType::Label);
    // The sample design's page is 1050 by 600 in document units, the same as shownWindow's
    // default.
    EXPECT_EQ(window->getDocWidth(), 1050);
    EXPECT_EQ(window->getDocHeight(), 600);
    clsCollLayers &layers = window->getDocLayers();
    // Two layers come from the file. The top layer holds the design's single object, not an empty
    // layer of the new window.
    ASSERT_EQ(layers.getNumberOfLayers(), 2);
    EXPECT_EQ(layers.getLayerItem(1)->getObjects()->getNumberOfObjects(), 1);

    // Zoomed to 100 divided by the smallest ratio (5), the canvas rendered.
    const int32_t zoom = 20;
    EXPECT_EQ(window->getDocumentData()->getZoomValue(), zoom);
    const QImage canvas = window->picDoc()->box().image();
    const clsDocument &document = *window->getDocumentData();
    // The canvas is as large as the page converted to screen pixels at this zoom.
    EXPECT_EQ(canvas.size(),
              QSize(int(document.documentToScreen(1050)), int(document.documentToScreen(600))));
    // (250, 200) lies inside the sample rectangle and (900, 500) lies on bare paper, both in
    // document units. The masks compare only the RGB bits and leave out alpha.
    const QPoint insideRectangle(int(document.documentToScreen(250)), int(document.documentToScreen(200)));
    const QPoint onPaper(int(document.documentToScreen(900)), int(document.documentToScreen(500)));
    EXPECT_EQ(canvas.pixel(insideRectangle) & 0xFFFFFF, vlm::toQRgb(design.fill) & 0xFFFFFF);
    EXPECT_EQ(canvas.pixel(onPaper) & 0xFFFFFF, design.paper & 0xFFFFFF);

    // The zoom list is the window's, the commands are on, the busy signs gone.
    EXPECT_EQ(host.zoom->currentText(), QString::number(zoom));
    EXPECT_TRUE(host.enabledFor.contains(window));
    EXPECT_TRUE(host.refreshedFor.contains(window));
    // The progress bar is hidden and the pointer is back to normal once the open succeeds.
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
    // Worked: 100 / 6 is about 16.7 and the list holds 16; 100 / 8 is 12.5 and the list holds 12.
    // The first entry is chosen in both cases.
    for (const Case &c : {Case{QSize(900, 900), 16}, Case{QSize(1200, 1200), 12}}) {
        SCOPED_TRACE(c.zoom);
        vlm::test::SampleDesign design;
        design.size = c.size;
        const QString file = writeDocument(QStringLiteral("zoom-%1.vlm").arg(c.zoom), design);
        frmVLDoc *window = modFileOpen::openDocument(file);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getDocumentData()->getZoomValue(), c.zoom);
        // Index 0 is the zoom list's first entry, and its text is the zoom value.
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
    // Lets the area handle the activation and maximising of the three windows before their state
    // is checked.
    QApplication::processEvents();
    EXPECT_EQ(host.area->currentSubWindow(), windows.last());
    for (frmVLDoc *window : windows) {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->caption().toStdString());
        // Both the window and its canvas must still have updates turned on after another window
        // opens over them.
        EXPECT_TRUE(window->updatesEnabled());
        EXPECT_TRUE(window->picDoc()->updatesEnabled());
    }
}

TEST_F(FileOpen, TheProgressBarStepsThroughTheReadingAndEndsFull)
{
    const QString path = writeDocument("card.vlm");
    // The bar starts at 60, and valueChanged fires only when the value changes. The leading 0
    // recorded below therefore shows that the open resets the bar.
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
    // The open error names the cause on a line of its own.
    const auto openError = [](const char *cause) {
        return [cause](const QString &path) {
            return "Error opening  document [ " + path + " ] \r\n\r\n" + QString::fromLatin1(cause);
        };
    };
    const auto file = [this](const char *name, const QByteArray &bytes) {
        const QString path = folder.file(QStringLiteral("docs/") + name);
        vlm::test::writeBytes(path, bytes);
        return path;
    };
    // Each case makes one path, then the open of that path must give exactly the box returned by
    // box(path), with the icon given. The path maker runs inside the loop, so files are made just
    // before they are opened.
    const std::vector<Case> cases = {
        {"missing", [this] { return folder.file("docs/gone.vlm"); }, notFound, vlm::MessageIcon::Error},
        {"a folder", [this] { return folder.file("docs"); }, notFound, vlm::MessageIcon::Error},
        {"a name that is not UTF-8, read as replacement characters",
         [&] {
             QDir().mkpath(folder.file("docs"));
             const QByteArray name = QFile::encodeName(folder.file("docs")) + "/card\xff.vlm";
             // The file is made with the raw byte name through open and close, because a QString
             // name cannot spell the 0xff byte. decodeName then gives the replacement character
             // that the box is expected to show.
             const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
             EXPECT_GE(fd, 0);
             ::close(fd);
             return QFile::decodeName(name);
         },
         [](const QString &path) {
             return "File :' " + path
                    + " ' cannot be opened. Its name holds bytes that are not UTF-8 text (shown as \uFFFD), "
                      "so it cannot be opened under that name. Give the file a new name.";
         },
         vlm::MessageIcon::Error},
        {"a FIFO, without waiting for a writer",
         [this] {
             const QString path = folder.file("docs/fifo.vlm");
             // A FIFO with no writer: the expected result is the not-found box, and the open must
             // return without waiting for a writer.
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         notFound, vlm::MessageIcon::Error},
        {"larger than a document can be, refused before it is read",
         [this] {
             const QString path = folder.file("docs/huge.vlm");
             QFile sparse(path);
             // Worked: 3 << 30 is 3221225472 bytes, more than the 2147483647 in the expected text.
             // resize makes the file that large without writing its contents, and the open is
             // expected to refuse it before reading.
             EXPECT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
             return path;
         },
         openError("The file cannot be read: It is larger than 2147483647 bytes."), vlm::MessageIcon::Error},
        {"empty", [&] { return file("empty.vlm", {}); }, openError("The file is empty."),
         vlm::MessageIcon::Error},
        {"not a document", [&] { return file("text.vlm", "just some words\r\n"); },
         openError("The file is not a Vellumo document."), vlm::MessageIcon::Error},
        {"pictures, not a document",
         [&] { return file("picture.vlm", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
         openError("The file is not a Vellumo document."), vlm::MessageIcon::Error},
        {"a header that cannot be read",
         [&] {
             // Swaps the opening and closing PRODUCT tags of a valid document, so only the header
             // is unreadable.
             return file("header.vlm",
                         vlm::test::documentFileText(vlm::test::sampleDocument())
                             .replace("<PRODUCT>Vellumo</PRODUCT>", "</PRODUCT>Vellumo<PRODUCT>"));
         },
         openError("The file is damaged: the header cannot be read."), vlm::MessageIcon::Error},
        {"made for another colour depth",
         [&] {
             // The file is written while the display reports 16 bits. The loop sets 24 again after
             // make, so the open finds a depth different from the file's and gives the information
             // box.
             vlm::Display::setBitsPerPixel(16);
             return file("deep.vlm", vlm::test::documentFileText(vlm::test::sampleDocument()));
         },
         [](const QString &) {
             return QStringLiteral(
                 "This document was created in 16 bit color mode, and cannot be viewed with your "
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
        // Set again after make, since the colour depth case leaves 16 behind.
        vlm::Display::setBitsPerPixel(24);
        messages().clear();
        // The bar is given a value before each open; the checks below expect it hidden after the
        // failure anyway.
        host.progress->setValue(40);

        EXPECT_EQ(modFileOpen::openDocument(path), nullptr);
        ASSERT_EQ(messages().shown().size(), 1u) << boxTexts().join("|").toStdString();
        EXPECT_EQ(messages().shown()[0].text.toStdString(), c.box(path).toStdString());
        EXPECT_EQ(messages().shown()[0].icon, c.icon);

        // A failed open adds no window and no subwindow, keeps the kept window current, leaves its
        // unsaved mark and leaves its layers byte for byte the same.
        EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{kept});
        EXPECT_EQ(host.area->subWindowList().size(), 1);
        EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
        EXPECT_EQ(host.area->currentSubWindow(), kept);
        EXPECT_TRUE(vlm::documentNeedsSaving(*kept->getDocumentData()));
        EXPECT_EQ(kept->getDocLayers().writeObject(), keptLayers);
        EXPECT_FALSE(host.progress->isVisible());
        EXPECT_EQ(vlm::ScreenPointer::current(), vlm::PointerCode::Default);
    }
    // A name that Qt's own folder removal cannot spell.
    ::unlink((QFile::encodeName(folder.file("docs")) + "/card\xff.vlm").constData());
}

TEST_F(FileOpen, AWindowThatCannotBeMadeGivesTheManagersBoxThenTheOpenError)
{
    frmVLDoc *kept = modFileOpen::openDocument(writeDocument("kept.vlm"));
    ASSERT_NE(kept, nullptr);
    const QString path = writeDocument("card.vlm");
    messages().clear();
    // The fixture host throws this error number when the selection commands are switched off, the
    // last step of making the new window, so making the window fails.
    host.selectionCommandsFailure = vlm::ErrorNumber::NoResources;

    EXPECT_EQ(modFileOpen::openDocument(path), nullptr);
    // Two boxes in order: the window manager's resource box, then the open error with nothing
    // after the path.
    ASSERT_EQ(messages().shown().size(), 2u) << boxTexts().join("|").toStdString();
    EXPECT_TRUE(messages().shown()[0].text.startsWith("Your system is unable to provide required resources"));
    EXPECT_EQ(messages().shown()[1].text, "Error opening  document [ " + path + " ] ");
    // The kept window is still the only one, and no half-made subwindow stays in the area.
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 1);
    EXPECT_EQ(modDocumentManagement::documentWindows(), QList<frmVLDoc *>{kept});
    EXPECT_EQ(host.area->subWindowList().size(), 1);
    EXPECT_FALSE(host.progress->isVisible());
    EXPECT_EQ(vlm::ScreenPointer::current(), vlm::PointerCode::Default);
}

TEST_F(FileOpen, ADamagedFileShowsWhatCouldBeReadAndSaveAsksBeforeWritingOverIt)
{
    const QByteArray whole = vlm::test::documentFileText(vlm::test::sampleDocument());
    const QString path = folder.file("docs/cut.vlm");
    // The file ends just before the closing BLOCKS tag. Every block is whole, but the block list
    // and the file both lack their closing tags.
    const QByteArray cut = whole.left(whole.indexOf("</BLOCKS>"));
    vlm::test::writeBytes(path, cut);

    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getDocLayers().getNumberOfLayers(), 2); // every block was read
    EXPECT_TRUE(window->isDamagedFile());
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Warning);
    EXPECT_EQ(messages().shown()[0].text,
              "The document [ " + path
                  + " ] is damaged: the list of blocks has no closing tag; the file has no closing tag.\r\n"
                    "It shows what could be read.");

    // No keeps the damaged file as it is; the window stays marked.
    messages().clear();
    messages().answer(vlm::MessageAnswer::No);
    // With the answer No, the save returns false, the damaged bytes on disk stay exactly as they
    // were and the window stays marked.
    EXPECT_FALSE(modFileSave::saveDocument(window, vlm::SaveMode::Save, true));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].buttons, vlm::MessageButtons::YesNo);
    // The damage question is a Yes/No box whose default button is index 1.
    EXPECT_EQ(messages().shown()[0].defaultButton, 1);
    EXPECT_TRUE(messages().shown()[0].text.startsWith("The document [ " + path + " ] was damaged"));
    EXPECT_EQ(vlm::test::readBytes(path), cut);
    EXPECT_TRUE(window->isDamagedFile());

    // Yes writes the document whole, and the next save asks nothing.
    messages().answer(vlm::MessageAnswer::Yes);
    // Yes writes the whole document, ending with the end save tag, and clears the damaged mark.
    // The later save therefore asks nothing.
    EXPECT_TRUE(modFileSave::saveDocument(window, vlm::SaveMode::Save, true));
    EXPECT_TRUE(vlm::test::readBytes(path).contains(clsVLMFile::getEndSaveTag()));
    EXPECT_FALSE(window->isDamagedFile());
    messages().clear();
    EXPECT_TRUE(modFileSave::saveDocument(window, vlm::SaveMode::Save, true));
    EXPECT_TRUE(messages().shown().empty());

    // A whole file opens unmarked and without a word.
    frmVLDoc *whole_ = modFileOpen::openDocument(writeDocument("whole.vlm"));
    ASSERT_NE(whole_, nullptr);
    EXPECT_FALSE(whole_->isDamagedFile());
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(FileOpen, AnEmptyPathOpensNothingAndSaysNothing)
{
    // A null path and a path of spaces alike give no window and no box.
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
    // The sub folder exists so that the sub/.. spelling leads through a real folder back to
    // card.vlm.
    QDir().mkpath(folder.file("docs/sub"));
    ASSERT_TRUE(QFile::link(path, folder.file("link.vlm")));
    const QString here = QDir::currentPath();
    // With docs as the current folder, the bare name "card.vlm" is a relative spelling of the same
    // file.
    ASSERT_TRUE(QDir::setCurrent(folder.file("docs")));

    // Five spellings of one file: the written path, a path with ./, a path through sub/.., a
    // symbolic link in another folder, and the relative name. Each must be found open.
    const QStringList spellings = {path, folder.file("docs/./card.vlm"), folder.file("docs/sub/../card.vlm"),
                                   folder.file("link.vlm"), "card.vlm"};
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        messages().clear();
        EXPECT_TRUE(modFileOpen::isDocumentOpen(spelling));
        EXPECT_EQ(modFileOpen::openDocument(spelling), nullptr);
        // Each refused open shows two boxes, both with the same warning text naming the spelling
        // used. The open window keeps its unsaved changes.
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
    // CARD.vlm is a file of its own next to card.vlm; it must open as a second window with no box.
    const QString other = writeDocument("CARD.vlm");
    EXPECT_FALSE(modFileOpen::isDocumentOpen(other));
    frmVLDoc *second = modFileOpen::openDocument(other);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(modDocumentManagement::documentWindows(), (QList<frmVLDoc *>{window, second}));
    EXPECT_EQ(modDocumentManagement::openDocumentCount(), 2);
}

TEST_F(FileOpen, ANewWindowWithoutAFileIsNeverTheFileAsked)
{
    // A new window has no file path; its caption is no file.
    frmVLDoc *fresh = newWindow();
    ASSERT_NE(fresh, nullptr);
    // A file is written under the caption of the new window. Asking for that name from docs must
    // not match the window, because the window has no file path.
    const QString path = writeDocument(fresh->caption());
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.file("docs")));
    EXPECT_FALSE(modFileOpen::isDocumentOpen(fresh->caption()));
    QDir::setCurrent(here);
    // So the file of that name opens normally, without an already open box.
    EXPECT_NE(modFileOpen::openDocument(path), nullptr);
    EXPECT_TRUE(messages().shown().empty());
}

// Documents whose merge fields need their database: the open flow attaches
// it, asks where it went when it is gone, and keeps the merge objects
// consistent with what was attached.
class FileOpenDatabase : public FileOpen {
protected:
    // Adds the document data source and the merge object types on top of FileOpen, keeping the
    // service lists they register into. master is the database path the merge documents store,
    // under a data folder made here.
    void SetUp() override
    {
        FileOpen::SetUp();
        fakes.keep(vlm::services::dataSourceHooks);
        fakes.keep(vlm::services::documentBlockOwners);
        fakes.keep(vlm::services::objectCreators);
        vlm::registerDocumentDataSource();
        vlm::registerDataMergeObjects();
        master = folder.file("data/master.db");
        QDir().mkpath(folder.file("data"));
    }

    // The sample design with merge fields of the columns (none: no merge
    // field) over the database at the master path (a new one holds Table1
    // with Field1 and one record),
    // written to docs/<name>; the file's path.
    QString writeMergeDocument(const QString &name, const QStringList &columns)
    {
        const std::shared_ptr<clsDocument> document = vlm::test::sampleDocument();
        auto source = std::make_shared<clsDatabase>();
        // The default database is made only once per test. A later document in the same test
        // reuses it, and so does a master that a test has put back.
        if (!QFileInfo::exists(master)) {
            EXPECT_TRUE(modDatabaseDriver::createDefaultDatabase(master));
        }
        EXPECT_TRUE(source->associateDatabase(master));
        EXPECT_EQ(source->getAssociatedTable(), "Table1");
        document->setDatabaseSettings(source);
        const clsCollLayers::Layer layer = document->getDocumentLayers().getLayerItem(1);
        for (const QString &column : columns) {
            clsDBField field;
            field.setFieldName(column);
            // Each field's text is its column name in angle brackets, the text that would print if
            // the field were kept as plain text.
            field.getTextProperties().setTextRTF("<" + column.toLatin1() + ">");
            auto envelope = std::make_shared<clsObject>();
            envelope->setObjectData(ObjectType::DatabaseField, &field);
            envelope->reshapeObject(30, 30, 600, 200);
            envelope->setObjectName("database field " + column);
            // Each field goes in at position 1 of the top layer, in front of the sample rectangle.
            // With Field1 and then Street, Street ends up first.
            layer->addObjectToLayer(1, envelope);
        }
        const QString path = folder.file("docs/" + name);
        vlm::test::writeBytes(path, vlm::test::documentFileText(document));
        // The database is closed once the file is written; tests then remove, rename or overwrite
        // the master file.
        source->closeDatabase();
        return path;
    }

    // The types of the objects of the top layer, from the first.
    static QList<int32_t> topTypes(frmVLDoc &window)
    {
        QList<int32_t> types;
        // Layer item 1 is the top layer, the one writeMergeDocument adds the fields to.
        const std::shared_ptr<clsCollObj> &objects = window.getDocLayers().getLayerItem(1)->getObjects();
        for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i)
            types.append(objects->getObjectItem(i)->getObjectType());
        return types;
    }

    static void click(QDialog &dialog, const char *name)
    {
        auto *button = dialog.findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    QString master;
};

TEST_F(FileOpenDatabase, ADocumentWithoutMergeObjectsTakesTheSampleDatabaseWithoutAsking)
{
    // No columns means no merge objects. The open then attaches the sample database and shows no
    // box.
    frmVLDoc *window = modFileOpen::openDocument(writeMergeDocument("plain.vlm", {}));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages().shown().empty()) << boxTexts().join("|").toStdString();
    const std::shared_ptr<clsDatabase> source = window->getDatabaseSettings();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isDatabaseAssociated());
    EXPECT_EQ(source->getDatabasePath(), modDatabaseDriver::getSampleDatabasePath());
}

TEST_F(FileOpenDatabase, TheStoredDatabaseIsAttachedAndItsRecordsCounted)
{
    frmVLDoc *window = modFileOpen::openDocument(writeMergeDocument("merge.vlm", {"Field1"}));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages().shown().empty()) << boxTexts().join("|").toStdString();
    const std::shared_ptr<clsDatabase> source = window->getDatabaseSettings();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(vlm::isSameFile(source->getDatabasePath(), master));
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::DatabaseField, ObjectType::Rectangle}));
    // The default database holds one record, and the open counts it into the print context.
    EXPECT_EQ(window->getDocumentData()->getPrintContext().getTotalRecords(), 1);
}

// Discarded, the database takes its merge objects along: a plain text of
// theirs would print "<Field1>" as if it were data. The run prints the
// cards of the design without them.
TEST_F(FileOpenDatabase, AMissingDatabaseDiscardedTakesEveryMergeObjectAway)
{
    const QString path = writeMergeDocument("moved.vlm", {"Field1"});
    // With the master removed, the open shows the missing database dialog, which this test answers
    // through onModalDialog.
    QFile::remove(master);

    QString shownMissing;
    frmVLDoc *window = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), "frmMissingDatabase");
            EXPECT_EQ(dialog.windowTitle(), "Missing Database");
            shownMissing = dialog.findChild<QLineEdit *>("txtOldLocation")->text();
            click(dialog, "optDiscard");
            // Choosing discard turns off the field for a new location.
            EXPECT_FALSE(dialog.findChild<QLineEdit *>("txtNewLocation")->isEnabled());
            click(dialog, "cmdOK");
        },
        [&] { return modFileOpen::openDocument(path); });
    ASSERT_NE(window, nullptr);
    // The master file is gone by now, so the plain string comparison is kept as a second way to
    // match the old location shown.
    EXPECT_TRUE(vlm::isSameFile(shownMissing, master) || shownMissing == master);
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::Rectangle}));
    EXPECT_EQ(window->getDatabaseSettings()->getDatabasePath(), modDatabaseDriver::getSampleDatabasePath());

    const std::shared_ptr<clsDocument> withoutFields = vlm::test::sampleDocument();
    // Both documents print one replica, so the two runs print the same number of cards and can be
    // compared card by card.
    withoutFields->getPrintContext().setReplicas(1);
    window->getPrintContext().setReplicas(1);
    const QList<QImage> printed = printtest::printedCards(*window->getDocumentData());
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed, printtest::printedCards(*withoutFields));
}

TEST_F(FileOpenDatabase, AMovedDatabaseFoundAgainKeepsTheFieldsItHas)
{
    const QString path = writeMergeDocument("moved.vlm", {"Field1", "Street"});
    const QString moved = folder.file("data/moved.db");
    ASSERT_TRUE(QFile::rename(master, moved));
    // The answer is scripted before the open, so the Browse button's file dialog returns the moved
    // path without showing anything.
    vlm::test::fileDialogs().answerOpen(vlm::FileChoice{moved, 1});

    frmVLDoc *window = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            // Nothing typed, then a path where there is no file: the dialog stays.
            click(dialog, "cmdOK");
            dialog.findChild<QLineEdit *>("txtNewLocation")->setText(folder.file("data/none.db"));
            click(dialog, "cmdOK");
            // OK with nothing typed and OK with a path that has no file each show a box, and the
            // dialog stays open. The first box has the Information icon and the second none.
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, "cmdBrowse");
            EXPECT_EQ(dialog.findChild<QLineEdit *>("txtNewLocation")->text(), moved);
            click(dialog, "cmdOK");
        },
        [&] { return modFileOpen::openDocument(path); });
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages().shown().size(), 2u);
    EXPECT_EQ(messages().shown()[0].text, "Please specify a valid path for the new database!");
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Information);
    EXPECT_EQ(messages().shown()[1].text, "Please specify a valid path for the new database!");
    EXPECT_EQ(messages().shown()[1].icon, vlm::MessageIcon::None);
    ASSERT_EQ(vlm::test::fileDialogs().opensShown().size(), 1u);
    // The browse dialog asks for an existing file, and its first filter takes the three database
    // extensions.
    EXPECT_TRUE(vlm::test::fileDialogs().opensShown()[0].mustExist);
    EXPECT_EQ(vlm::test::fileDialogs().opensShown()[0].filters[0].pattern, "*.db;*.sqlite;*.sqlite3");

    // Field1 is a column of the moved database; Street is not, and goes.
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::DatabaseField, ObjectType::Rectangle}));
    EXPECT_TRUE(vlm::isSameFile(window->getDatabaseSettings()->getDatabasePath(), moved));
}

TEST_F(FileOpenDatabase, TheMissingPathIsTakenOnceItsFileIsBackAndAFailedOneKeepsTheDialog)
{
    const QString path = writeMergeDocument("back.vlm", {"Field1"});
    const QString aside = folder.file("data/aside.db");
    ASSERT_TRUE(QFile::rename(master, aside));
    const QString broken = folder.file("data/broken.db");
    vlm::test::writeBytes(broken, "this is no database");

    frmVLDoc *window = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            auto *location = dialog.findChild<QLineEdit *>("txtNewLocation");
            // A file that exists but is no database: OK shows an error box and leaves the dialog
            // open.
            location->setText(broken);
            click(dialog, "cmdOK");
            EXPECT_TRUE(dialog.isVisible());
            // The master file is put back while the dialog is still open, so the next OK finds a
            // database at its old path.
            ASSERT_TRUE(QFile::rename(aside, master));
            location->setText(master);
            click(dialog, "cmdOK");
        },
        [&] { return modFileOpen::openDocument(path); });
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_FALSE(messages().shown()[0].text.isEmpty());
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::DatabaseField, ObjectType::Rectangle}));
    EXPECT_TRUE(window->getDatabaseSettings()->isDatabaseAssociated());
}

TEST_F(FileOpenDatabase, ADatabaseThatCannotBeOpenedLeavesTheFieldsAndWarns)
{
    const QString path = writeMergeDocument("broken.vlm", {"Field1"});
    // The master file exists but is not a database, so no missing dialog appears. The open warns,
    // keeps the field and attaches no database.
    vlm::test::writeBytes(master, "this is no database");

    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Warning);
    EXPECT_EQ(messages().shown()[0].text,
              QStringLiteral(
                  "The records of the database '%1' could not be read:\r\nCannot open the database as it "
                  "is corrupted.\r\n\r\nThe design opens without them.")
                  .arg(master));
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::DatabaseField, ObjectType::Rectangle}));
    EXPECT_FALSE(window->getDatabaseSettings()->isDatabaseAssociated());
}

// A database that another connection holds is named, with what holds it,
// before the design opens without its records.
TEST_F(FileOpenDatabase, ADatabaseHeldByAnotherConnectionIsNamedBeforeTheDesignOpensWithoutIt)
{
    const QString path = writeMergeDocument("held.vlm", {"Field1"});
    // The holder keeps the master locked while running a statement that changes Table1.
    vlm::test::LockHolder holder(master, "DELETE FROM Table1");
    ASSERT_TRUE(holder.held());
    frmVLDoc *window = modFileOpen::openDocument(path);
    // The lock is let go straight after the open, before any assertion can end the test.
    holder.letGo();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Warning);
    EXPECT_EQ(
        messages().shown()[0].text,
        QStringLiteral("The records of the database '%1' could not be read:\r\nThe database '%1' is locked: "
                       "another program or window holds it.\r\n\r\nThe design opens without them.")
            .arg(master));
    // The field is kept, but with the database held, none is attached.
    EXPECT_EQ(topTypes(*window), QList<int32_t>({ObjectType::DatabaseField, ObjectType::Rectangle}));
    EXPECT_FALSE(window->getDatabaseSettings()->isDatabaseAssociated());
}

} // namespace
