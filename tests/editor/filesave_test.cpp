// Saving document windows to files and exporting their designs: the names
// the save dialog's choices become, Save in place and Save As, another
// window's file, what a save leaves behind (the file, the recent files, the
// flags), the pictures of an export, and failures that keep everything as
// it was and say so.

#include "tests/editor/editorfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/smalldisk.h"
#include "tests/support/documentfile.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include "common/modFileOperations.h"
#include "document/file/documentblockowner.h"
#include "document/services.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "editor/modLayerManagement.h"
#include "platform/bmpcodec.h"
#include "platform/filedialogs.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QDir>
#include <QImageReader>

namespace {

using vlm::SaveMode;
using vlm::test::fileDialogs;
using vlm::test::messages;

// Table check of savePath on its own, with no window or dialog. Only the file name's last
// extension is replaced: "card.old.txt" becomes "card.old.vlm", and the dot in the "my.docs"
// folder is left alone. Spaces around the base name are trimmed, so " card .vlm" gives "card.vlm".
// A leading-dot name such as ".hidden" counts as having no extension and gains one. For Export,
// filter 1 gives .jpg and filter 2 gives .bmp, replacing whichever picture extension was typed.
TEST(SavePath, TheChosenNameTakesTheModesExtension)
{
    struct Case {
        QString chosen;
        SaveMode mode;
        // The filter index counts from 1, as the dialog's answer gives it.
        int filterIndex;
        QString path;
    };
    const Case cases[] = {
        {"/home/a/my.docs/card.old.txt", SaveMode::SaveAs, 1, "/home/a/my.docs/card.old.vlm"},
        {"/home/a/my.docs/card", SaveMode::Save, 1, "/home/a/my.docs/card.vlm"},
        {"/home/a/card.vlm", SaveMode::Save, 1, "/home/a/card.vlm"},
        {"/home/a/ card .vlm", SaveMode::Save, 1, "/home/a/card.vlm"},
        {"/home/a/.hidden", SaveMode::Save, 1, "/home/a/.hidden.vlm"},
        {"/home/a/name", SaveMode::Export, 1, "/home/a/name.jpg"},
        {"/home/a/name", SaveMode::Export, 2, "/home/a/name.bmp"},
        {"/home/a/name.bmp", SaveMode::Export, 1, "/home/a/name.jpg"},
        {"/home/a/name.jpg", SaveMode::Export, 2, "/home/a/name.bmp"},
    };
    // The chosen name is streamed into the failure message so that a failing row can be
    // identified.
    for (const Case &c : cases)
        EXPECT_EQ(modFileSave::savePath(c.chosen, c.mode, c.filterIndex), c.path) << c.chosen.toStdString();
}

// Each test gets its own working folder with a dot in its name. It also gets scripted save dialogs
// and messages through fileDialogs() and messages(), and the recent-files list read back from
// disk.
class FileSave : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The dot in "my.docs" lets the tests check that extension handling looks only at the file
        // name.
        docs = folder.file("my.docs");
        QDir().mkpath(docs);
        // The trailing slash matters: the tests compare both the dialog's folder and
        // getWorkingDirectory() against docs + "/".
        getApplicationPreferences().setWorkingDirectory(docs + "/");
        host.frame.show();
    }

    // A new window whose document has changes.
    frmVLDoc *newChangedWindow()
    {
        frmVLDoc *window = shownWindow();
        // Marked as never saved, so Save has to ask for a name. setChanged makes
        // documentNeedsSaving true, and the failure tests check that it stays true.
        window->setNewDocument(true);
        setChanged(*window, true);
        return window;
    }

    // A window that shows the file, as opening it leaves it.
    frmVLDoc *windowOnFile(const QString &name)
    {
        const QString path = docs + "/" + name;
        // The file is opened through the real open path, so the window's path, caption and
        // recorded file state match those of a file the user opened.
        vlm::test::writeBytes(path, vlm::test::documentFileText(vlm::test::sampleDocument()));
        frmVLDoc *window = modFileOpen::openDocument(path);
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT can only be used in a function
        // that returns void. On failure the caller gets nullptr, and tests that need the window
        // check it again.
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Queues one answer for the next save dialog. Answers are used in the order queued, which the
    // tests that queue two rely on. With no answer queued, the tests expect the dialog to count as
    // cancelled.
    static void answerSave(const QString &path, int filterIndex = 1)
    {
        fileDialogs().answerSave(vlm::FileChoice{path, filterIndex});
    }

    static QStringList recentFiles()
    {
        // The file's lines are split on CRLF. SkipEmptyParts drops the empty piece after the final
        // CRLF, so an empty file gives an empty list.
        return QString::fromLatin1(vlm::test::readBytes(vlm::Paths::recentFilesPath()))
            .split("\r\n", Qt::SkipEmptyParts);
    }

    QString docs;
};

TEST_F(FileSave, ANewDocumentIsSavedUnderTheNameChosenWithItsExtension)
{
    frmVLDoc *window = newChangedWindow();
    answerSave(docs + "/card.old.txt");

    // The third argument is the window's new-document flag from before the call. It is true here
    // because the window has never been saved.
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, true));
    ASSERT_EQ(fileDialogs().savesShown().size(), 1u);
    const vlm::FileDialogRequest &asked = fileDialogs().savesShown()[0];
    EXPECT_EQ(asked.title, "Save file as...");
    EXPECT_EQ(asked.folder, docs + "/");
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].description, "Corvane Vellumo (*.vlm)");
    EXPECT_EQ(asked.filters[0].pattern, "*.vlm");
    // The first and only filter is preselected.
    EXPECT_EQ(asked.filterIndex, 1);

    const QString saved = docs + "/card.old.vlm";
    // The typed ".txt" name is used only to build the path; no file by that name is made.
    EXPECT_FALSE(QFileInfo::exists(docs + "/card.old.txt"));
    const QByteArray text = vlm::test::readBytes(saved);
    EXPECT_TRUE(text.startsWith("<VLM>"));
    EXPECT_TRUE(text.endsWith("</VLM>\r\n"));
    EXPECT_EQ(window->caption(), "card.old.vlm");
    EXPECT_EQ(window->filePath(), saved);
    EXPECT_FALSE(window->isNewDocument());
    EXPECT_FALSE(vlm::documentNeedsSaving(*window->getDocumentData()));
    EXPECT_EQ(recentFiles(), QStringList{saved});
    // The folder chosen is the working folder itself, so the preference keeps the same value.
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), docs + "/");
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_FALSE(host.progress->isVisible());

    // Opened again, the file gives the design that was saved.
    const QByteArray layers = window->getDocLayers().writeObject();
    // Close succeeds with no scripted answer, because the save has just cleared the changed flag.
    EXPECT_TRUE(window->close());
    frmVLDoc *again = modFileOpen::openDocument(saved);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getDocLayers().writeObject(), layers);
}

// The same name rule as the "/home/a/my.docs/card" row of the table, checked end to end through
// SaveAs inside the dotted folder.
TEST_F(FileSave, ANameWithoutExtensionInAFolderWithADotGetsTheDocumentExtension)
{
    frmVLDoc *window = newChangedWindow();
    answerSave(docs + "/card");
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::SaveAs, true));
    EXPECT_TRUE(QFileInfo(docs + "/card.vlm").isFile());
    EXPECT_EQ(window->caption(), "card.vlm");
}

TEST_F(FileSave, SaveWritesASavedDocumentInPlaceWithoutADialog)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    setChanged(*window, true);
    const QByteArray before = vlm::test::readBytes(docs + "/card.vlm");
    // Moving an object changes the layers, so the bytes rewritten in place must differ from the
    // original file.
    window->getDocLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->moveObject(7, 9);

    // The window already has a path and was not new, so Save writes straight to that path and
    // shows no dialog.
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, false));
    EXPECT_TRUE(fileDialogs().savesShown().empty());
    EXPECT_NE(vlm::test::readBytes(docs + "/card.vlm"), before);
    EXPECT_FALSE(vlm::documentNeedsSaving(*window->getDocumentData()));
    // A save in place also records the file in the recent list.
    EXPECT_EQ(recentFiles(), QStringList{docs + "/card.vlm"});
}

TEST_F(FileSave, ACancelledDialogWritesNothingAndSaveAsPutsTheFlagBack)
{
    frmVLDoc *saved = windowOnFile("card.vlm");
    setChanged(*saved, true);
    const QString workingDirectory = getApplicationPreferences().getWorkingDirectory();

    // Save As: the command sets the flag and passes the one before.
    saved->setNewDocument(true);
    EXPECT_FALSE(modFileSave::saveDocument(saved, SaveMode::SaveAs, false));
    EXPECT_EQ(fileDialogs().savesShown().size(), 1u);
    EXPECT_FALSE(saved->isNewDocument());
    EXPECT_TRUE(vlm::documentNeedsSaving(*saved->getDocumentData()));
    // A cancelled dialog leaves the working folder as it was.
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), workingDirectory);

    // Save of a new document: it stays new.
    frmVLDoc *fresh = newChangedWindow();
    // The previous flag passed is true, so after the cancel the window is still new.
    EXPECT_FALSE(modFileSave::saveDocument(fresh, SaveMode::Save, true));
    EXPECT_TRUE(fresh->isNewDocument());
    // Neither cancel wrote anything; only the file opened at the start is in the folder.
    EXPECT_EQ(QDir(docs).entryList(QDir::Files), QStringList{"card.vlm"});
    EXPECT_TRUE(messages().shown().empty());
    // A null window gives false.
    EXPECT_FALSE(modFileSave::saveDocument(nullptr, SaveMode::Save, true));
}

TEST_F(FileSave, SaveAsOntoAnotherWindowsFileIsRefusedAndOntoItsOwnWritesIt)
{
    windowOnFile("other.vlm");
    frmVLDoc *window = windowOnFile("card.vlm");
    const QByteArray otherText = vlm::test::readBytes(docs + "/other.vlm");
    const QByteArray cardText = vlm::test::readBytes(docs + "/card.vlm");
    window->getDocLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->moveObject(7, 9);
    // The two answers are used in order: "other.txt" becomes "other.vlm", the file another window
    // shows, and "card" becomes "card.vlm", this window's own file.
    answerSave(docs + "/other.txt");
    answerSave(docs + "/card");

    window->setNewDocument(true);
    EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::SaveAs, false));
    ASSERT_EQ(messages().shown().size(), 1u);
    // The refusal is the only message, it is a warning, and the other window's file keeps its
    // bytes.
    EXPECT_EQ(messages().shown()[0].text, "Document already open");
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Warning);
    EXPECT_EQ(vlm::test::readBytes(docs + "/other.vlm"), otherText);
    EXPECT_EQ(window->caption(), "card.vlm");
    // After the refusal the flag is restored to the false that was passed in.
    EXPECT_FALSE(window->isNewDocument());

    window->setNewDocument(true);
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::SaveAs, false));
    // Writing over the window's own file adds no message; the count stays at the earlier warning.
    EXPECT_EQ(messages().shown().size(), 1u);
    EXPECT_NE(vlm::test::readBytes(docs + "/card.vlm"), cardText);
    EXPECT_EQ(window->caption(), "card.vlm");
    EXPECT_FALSE(window->isNewDocument());
}

TEST_F(FileSave, ExportWritesTheDesignAtItsSizeInDotsAsJpegOrBitmap)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    const vlm::test::SampleDesign design;
    answerSave(docs + "/name");
    // The first export takes filter 1 (JPEG). The second takes filter 2 and gives name.bmp from
    // the same typed name.
    answerSave(docs + "/name", 2);

    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Export, false));
    ASSERT_EQ(fileDialogs().savesShown().size(), 1u);
    const vlm::FileDialogRequest &asked = fileDialogs().savesShown()[0];
    EXPECT_EQ(asked.title, "Export file as...");
    ASSERT_EQ(asked.filters.size(), 2);
    EXPECT_EQ(asked.filters[0].description, "JPEG File (*.jpg)");
    EXPECT_EQ(asked.filters[0].pattern, "*.jpg");
    EXPECT_EQ(asked.filters[1].description, "BMP File (*.bmp)");
    EXPECT_EQ(asked.filters[1].pattern, "*.bmp");

    QImageReader jpeg(docs + "/name.jpg");
    // format() detects the type from the file's bytes, so this checks the content really is JPEG
    // and not just the extension.
    EXPECT_EQ(jpeg.format(), "jpeg");
    const QImage fromJpeg = jpeg.read();
    ASSERT_EQ(fromJpeg.size(), design.size);
    const QRgb inside = fromJpeg.pixel(design.rectangle.center());
    // JPEG is lossy, so the fill colour is compared within 12 per channel. The bitmap below is
    // compared exactly.
    EXPECT_NEAR(qRed(inside), vlm::redOf(design.fill), 12);
    EXPECT_NEAR(qGreen(inside), vlm::greenOf(design.fill), 12);

    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Export, false));
    const std::optional<QImage> bitmap = vlm::decodeBmp(vlm::test::readBytes(docs + "/name.bmp"));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->size(), design.size);
    // Masking with 0xFFFFFF drops the alpha byte, so only red, green and blue are compared.
    EXPECT_EQ(bitmap->pixel(design.rectangle.center()) & 0xFFFFFF, vlm::toQRgb(design.fill) & 0xFFFFFF);
    // This point is expected to lie outside the design's rectangle and to show the paper colour.
    EXPECT_EQ(bitmap->pixel(1000, 550) & 0xFFFFFF, design.paper & 0xFFFFFF);

    // An export is no save: the window keeps its file and flags.
    EXPECT_EQ(window->caption(), "card.vlm");
    // Neither opening the file in windowOnFile nor the two exports added anything to the recent
    // list.
    EXPECT_EQ(recentFiles(), QStringList{});
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(FileSave, AWriteThatFailsSaysSoAndKeepsTheDocumentChanged)
{
    frmVLDoc *window = newChangedWindow();
    // A folder at the target path makes the write fail however the program writes.
    QDir().mkpath(docs + "/taken.vlm"); // a folder where the file would go
    answerSave(docs + "/taken");

    EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::Save, true));
    ASSERT_EQ(messages().shown().size(), 1u);
    // Only the start of the text is fixed. The rest is the reason the system gave.
    EXPECT_TRUE(messages().shown()[0].text.startsWith("The document could not be saved as [ " + docs
                                                      + "/taken.vlm ]."))
        << messages().shown()[0].text.toStdString();
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_TRUE(window->isNewDocument());
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
    // A failed save of a new document leaves it new, changed and without a path.
    EXPECT_TRUE(window->filePath().isEmpty());
    EXPECT_TRUE(QFileInfo(docs + "/taken.vlm").isDir());
    EXPECT_EQ(recentFiles(), QStringList{});
    // The progress display is hidden again even when the save fails.
    EXPECT_FALSE(host.progress->isVisible());
}

// A block whose owner fails while the file is written: the container then
// gives no text at all.
class FailingBlock final : public vlm::DocumentBlockOwner {
public:
    QByteArray blockName() const override { return "BROKEN"; }
    // Throws while the file text is being built. The next test expects saveDocument to catch this
    // and report it, rather than let the exception escape.
    std::optional<QByteArray> writeBlock(clsDocument &) const override { throw std::runtime_error("no"); }
    // Does nothing, so the owner has no effect when files are read.
    void readBlock(clsDocument &, QByteArrayView) const override {}
};

TEST_F(FileSave, AnIncompleteFileTextIsNeverWrittenOverTheFile)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    setChanged(*window, true);
    const QByteArray before = vlm::test::readBytes(docs + "/card.vlm");
    fakes.keep(vlm::services::documentBlockOwners);
    vlm::registerDocumentBlockOwner(std::make_shared<FailingBlock>());

    EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::Save, false));
    // The existing file keeps its old bytes: text that could not be completed is not written over
    // it.
    EXPECT_EQ(vlm::test::readBytes(docs + "/card.vlm"), before);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.contains(docs + "/card.vlm"));
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
    // Only the original file is in the folder, so no partly written file is left beside it.
    EXPECT_EQ(QDir(docs).entryList(QDir::Files), QStringList{"card.vlm"}); // no file left beside it
}

TEST_F(FileSave, AnExportThatFailsSaysSo)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    // One target named like a JPEG and one like a bitmap, each already taken by a folder.
    for (const QString &name : {QStringLiteral("pic.jpg"), QStringLiteral("pic.bmp")}) {
        QDir().mkpath(docs + "/" + name);
        // Cleared on each pass, so each failure must give exactly one message.
        messages().clear();
        // exportDocumentPicture takes the format separately from the path, so it is chosen here
        // from the name's ending.
        const auto format =
            name.endsWith(".bmp") ? modFileSave::ExportFormat::Bitmap : modFileSave::ExportFormat::Jpeg;
        EXPECT_FALSE(modFileSave::exportDocumentPicture(window, docs + "/" + name, format));
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_EQ(messages().shown()[0].text, "The picture could not be exported as [ " + docs + "/" + name
                                                  + " ].\r\nIt is a folder, not a file.");
    }
}

TEST_F(FileSave, ASaveOrExportOntoAFullDiskSaysWhyAndKeepsTheFile)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    const QByteArray before = vlm::test::readBytes(docs + "/card.vlm");
    vlm::test::writeBytes(docs + "/pic.bmp", "old picture");
    vlm::test::writeBytes(docs + "/pic.jpg", "old picture");
    // The faked free space is 0, 4096 and half the size of the saved file. In each case the test
    // expects the save and both exports to fail.
    for (const qint64 space : {qint64(0), qint64(4096), before.size() / 2}) {
        SCOPED_TRACE(space);
        messages().clear();
        // Every path reports this amount of space, so the save and the exports all see the same
        // limit.
        fakes.install(vlm::services::diskSpaceLeft, [space](const QString &) { return space; });
        // A fresh change on each pass, so every save has something to write.
        window->getDocLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->moveObject(7, 9);
        setChanged(*window, true);

        EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::Save, false));
        EXPECT_EQ(vlm::test::readBytes(docs + "/card.vlm"), before);
        EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
        EXPECT_FALSE(
            modFileSave::exportDocumentPicture(window, docs + "/pic.bmp", modFileSave::ExportFormat::Bitmap));
        EXPECT_FALSE(
            modFileSave::exportDocumentPicture(window, docs + "/pic.jpg", modFileSave::ExportFormat::Jpeg));
        ASSERT_EQ(messages().shown().size(), 3u);
        for (const vlm::MessageRequest &shown : messages().shown())
            EXPECT_TRUE(shown.text.endsWith("\r\nThere is not enough space on the disk."))
                << shown.text.toStdString();
        // QDir::Hidden also lists dot-named files, so a leftover hidden file from a failed write
        // would show up here.
        EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"card.vlm", "pic.bmp", "pic.jpg"}));
    }
    // After three failed exports the bitmap still holds its old bytes.
    EXPECT_EQ(vlm::test::readBytes(docs + "/pic.bmp"), "old picture");
}

// The same on a disk that is full indeed: the system's reason, and the
// file as it was.
TEST_F(FileSave, ASaveOntoARealFullDiskSaysWhyAndKeepsTheFile)
{
    // A file system of 1 << 20 bytes (1 MiB). The test is skipped when this process may not mount
    // one.
    const vlm::test::SmallDisk disk(1 << 20);
    if (!disk.isMounted())
        GTEST_SKIP() << "this process may not mount a file system";
    // Redirects the fixture's folder to the small disk, so windowOnFile writes card.vlm there.
    docs = disk.path();
    frmVLDoc *window = windowOnFile("card.vlm");
    // windowOnFile only EXPECTs a window, so the test has to stop here if there is none.
    ASSERT_NE(window, nullptr);
    const QByteArray before = vlm::test::readBytes(docs + "/card.vlm");
    // Filled after card.vlm was written, so the file exists but its new text has no room. "filler"
    // is the only other file expected.
    disk.fill();
    messages().clear();
    window->getDocLayers().getLayerItem(1)->getObjects()->getObjectItem(1)->moveObject(7, 9);
    setChanged(*window, true);

    EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::Save, false));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.endsWith("\r\nThere is not enough space on the disk."))
        << messages().shown()[0].text.toStdString();
    EXPECT_EQ(vlm::test::readBytes(docs + "/card.vlm"), before);
    EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden), (QStringList{"card.vlm", "filler"}));
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
}

TEST_F(FileSave, ADocumentNameOfTheLongestLengthIsSaved)
{
    frmVLDoc *window = newChangedWindow();
    // 251 + 4 ASCII characters make 255 bytes.
    const QString name = QString(251, QLatin1Char('n')) + ".vlm"; // 255 bytes
    answerSave(docs + "/" + name);
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, true));
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_TRUE(vlm::test::readBytes(docs + "/" + name).startsWith("<VLM>"));
    // The save leaves only this file, hidden files included.
    EXPECT_EQ(QDir(docs).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

TEST_F(FileSave, AFileAnotherProgramWroteIsReplacedOnlyWhenTheUserSaysSo)
{
    frmVLDoc *window = windowOnFile("card.vlm");
    setChanged(*window, true);
    const QByteArray theirs = vlm::test::documentFileText(std::make_shared<clsDocument>());
    // The window's file is replaced with an empty document's text, so it no longer matches what
    // the window opened.
    vlm::test::writeBytes(docs + "/card.vlm", theirs); // another copy of the program saved it

    messages().answer(vlm::MessageAnswer::No);
    // Answering No refuses the replacement: the save fails, the other bytes stay and the document
    // is still changed.
    EXPECT_FALSE(modFileSave::saveDocument(window, SaveMode::Save, false));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              "The document [ " + docs
                  + "/card.vlm ] was changed by another program since this window "
                    "opened or saved it.\r\nDo you want to replace it with this "
                    "window's document?");
    EXPECT_EQ(messages().shown()[0].buttons, vlm::MessageButtons::YesNo);
    EXPECT_EQ(messages().shown()[0].defaultButton, 1);
    EXPECT_EQ(vlm::test::readBytes(docs + "/card.vlm"), theirs);
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));

    messages().clear();
    messages().answer(vlm::MessageAnswer::Yes);
    // Answering Yes writes this window's document. The single message is the question.
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, false));
    EXPECT_EQ(messages().shown().size(), 1u);
    const QByteArray ours = vlm::test::readBytes(docs + "/card.vlm");
    EXPECT_NE(ours, theirs);

    // The file is this window's own again: the next save asks nothing.
    messages().clear();
    setChanged(*window, true);
    // The file now matches what this window last wrote, so the next save shows no question.
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, false));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(FileSave, A600DpiLetterCardKeepsItsTwoPaintingsThroughOpenSaveAndReopen)
{
    // 8.5 x 11 inches at 600 dpi, written as the program writes it (the
    // snapshot before the page settings).
    auto document = std::make_shared<clsDocument>();
    // 8.5 in × 600 dpi = 5100 and 11 in × 600 dpi = 6600.
    document->getPageSettings().setDocumentDimensions(0, 5100, 6600, 600);
    std::vector<QImage> paintings;
    for (const QRgb colour : {qRgb(200, 30, 30), qRgb(20, 60, 160)}) {
        QImage painting(5100, 6600, QImage::Format_RGB32);
        // Each painting is filled with the transparent key colour first, so only the lines carry
        // that painting's colour.
        painting.fill(vlm::toQRgb(modColor::transparentKeyColor()));
        // The first painting starts its lines at y = 300 and the second at 1200, one line every
        // 1800 rows below 6000. Each line falls one row for every ten columns, so at x = 4999 it
        // is 499 rows lower. The lowest line, from 5700, ends at 6199, still inside 6600.
        for (int y = 300 + int(paintings.size()) * 900; y < 6000; y += 1800)
            for (int x = 200; x < 5000; ++x)
                painting.setPixel(x, y + x / 10, colour);
        auto layer = std::make_shared<clsLayer>();
        layer->setDrawMode(LayerDrawMode::Paint);
        layer->setPaintPicture(painting);
        document->getDocumentLayers().addLayer(layer);
        paintings.push_back(painting);
    }
    const QString path = docs + "/letter.vlm";
    vlm::test::writeBytes(path, vlm::test::documentFileText(document));
    const auto paintingsIn = [](clsCollLayers &layers) {
        std::vector<QImage> found;
        // Walks from the highest layer index down. Matching the insertion order means the test
        // expects the first layer added to have the highest index.
        for (int32_t i = layers.getNumberOfLayers(); i >= 1; --i)
            if (layers.getLayerItem(i)->getDrawMode() == LayerDrawMode::Paint)
                found.push_back(layers.getLayerItem(i)->getPaintPicture());
        return found;
    };

    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages().shown().empty());
    // QImage equality compares the pixels, so both paintings must open unchanged.
    EXPECT_TRUE(paintingsIn(window->getDocLayers()) == paintings);

    // A layer added and the card saved: both paintings stay in the file.
    modLayerManagement::addNewLayer(window, LayerDrawMode::Object, false);
    EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, false));
    clsVLMFile reread;
    // The saved file is read back directly rather than through a window, and no picture may be
    // held back as unshown.
    ASSERT_EQ(reread.readObject(vlm::test::readBytes(path)), clsVLMFile::ReadSucceeded);
    EXPECT_EQ(reread.getUnshownPictures(), 0);
    clsCollLayers &layers = reread.getDocumentData()->getDocumentLayers();
    // Two painted layers plus the added object layer.
    EXPECT_EQ(layers.getNumberOfLayers(), 3);
    EXPECT_TRUE(paintingsIn(layers) == paintings);
}

TEST_F(FileSave, APictureTooLargeToShowIsToldOnceAndSavedAsItWasStored)
{
    // An image's picture and a paint layer's, each beyond the card's
    // single-picture limit: the object or layer opens blank, the notice
    // says so, and a save writes the picture's bytes back.
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {{"an image", vlm::test::documentWithSquareOneBitPicture(8200)},
                 {"a paint layer", vlm::test::documentWithOversizedPainting()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        const QString path = docs + "/" + c.name + ".vlm";
        vlm::test::writeBytes(path, c.text);
        frmVLDoc *window = modFileOpen::openDocument(path);
        ASSERT_NE(window, nullptr);
        // Each file gives exactly one notice when it opens.
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_EQ(messages().shown()[0].text,
                  "A picture of the document [ " + path
                      + " ] is too large to be shown or cannot be read; it stays in the "
                        "file as it is until its layer or image is given a new picture.");
        EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Information);

        setChanged(*window, true);
        EXPECT_TRUE(modFileSave::saveDocument(window, SaveMode::Save, false));
        // The picture record runs from the "<#PIC#>\r\n<#PICOS#>" marker up to, but not including,
        // "<##PIC##>". After the save those bytes must still appear in the file.
        const qsizetype begin = c.text.indexOf("<#PIC#>\r\n<#PICOS#>");
        // indexOf gives -1 when the marker is missing, so this also checks that the fixture text
        // contains a picture record.
        ASSERT_GT(begin, 0);
        const QByteArray record = c.text.mid(begin, c.text.indexOf("<##PIC##>", begin) - begin);
        EXPECT_TRUE(vlm::test::readBytes(path).contains(record));
    }
}

// A document whose rows and columns reach beyond the paper is told once
// at its opening; one whose cells all lie on the paper is not.
TEST_F(FileSave, ADocumentOfCellsBeyondThePaperIsToldWhenItOpens)
{
    const QString path = docs + "/cells.vlm";
    vlm::test::writeBytes(path, vlm::test::documentOfCells(100, 100));
    frmVLDoc *window = modFileOpen::openDocument(path);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(messages().shown().size(), 1u);
    // The notice text is the one the page settings build for this path.
    EXPECT_EQ(messages().shown()[0].text, window->getPageSettings().cellsBeyondThePaperNotice(path));
    EXPECT_TRUE(messages().shown()[0].text.contains(
        "asks for 100 rows and 100 columns of cards, but only 5 rows and 2 columns lie on its paper"));
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Information);

    messages().clear();
    const QString fitting = docs + "/fitting.vlm";
    vlm::test::writeBytes(fitting, vlm::test::documentOfCells(4, 2));
    // A grid of 4 × 2 cells opens with no notice.
    ASSERT_NE(modFileOpen::openDocument(fitting), nullptr);
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(FileSave, ClosingAWindowWhoseSaveFailsKeepsItOpenWithItsChanges)
{
    // Closing goes through this service, so it is pointed at the real saveDocument to make the
    // close use the actual save.
    fakes.install(vlm::services::saveDocumentFlow, [](frmVLDoc &w, SaveMode mode, bool previous) {
        return modFileSave::saveDocument(&w, mode, previous);
    });
    frmVLDoc *window = newChangedWindow();
    // A folder named as the target file, so the save started by the close fails.
    QDir().mkpath(docs + "/taken.vlm");
    answerSave(docs + "/taken");
    messages().answer(vlm::MessageAnswer::Yes); // save the changes

    // The save fails, so the close is refused and the window stays among the document windows with
    // its changes.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(modDocumentManagement::documentWindows().contains(window));
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
    EXPECT_EQ(messages().shown().size(), 2u); // the question, then the failure
}

} // namespace

TEST_F(FileSave, TheSystemsSaveDialogListsEachTypeWithItsPatternOnce)
{
    // Uses the real system save dialog instead of the scripted one.
    fakes.install(vlm::services::fileDialogs, &vlm::systemFileDialogs());
    frmVLDoc *window = newChangedWindow();
    const std::pair<SaveMode, QStringList> cases[] = {
        {SaveMode::SaveAs, {"Corvane Vellumo (*.vlm)"}},
        {SaveMode::Export, {"JPEG File (*.jpg)", "BMP File (*.bmp)"}},
    };
    for (const auto &[mode, types] : cases) {
        QStringList listed;
        // The first function runs on the modal dialog when it appears, while the second starts the
        // save that opens it.
        vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                auto *list = dialog.findChild<QComboBox *>("fileTypeCombo");
                // An ASSERT inside this function only returns from the function, not from the
                // test.
                ASSERT_NE(list, nullptr);
                for (int i = 0; i < list->count(); ++i)
                    listed.append(list->itemText(i));
                // Rejecting cancels the save, so nothing is written and the next mode can open its
                // own dialog.
                dialog.reject();
            },
            [&] { return modFileSave::saveDocument(window, mode, true); });
        // Each type is listed once, by its description alone, in the order the dialog request
        // gives.
        EXPECT_EQ(listed, types);
    }
    // Both dialogs were cancelled, so the document still has unsaved changes.
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));
}
