// The clip-art gallery on a folder of its own: pages of 16 thumbnails, the
// selection kept across pages, a broken file shown disabled, the import
// copying the chosen files; and the clip-art tool placing the inserted
// picture as one image object, or its message when there is none.

#include "tests/editor/editorfixture.h"

#include "common/clipartfiles.h"
#include "common/clsPreferences.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/services.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "editor/canvasinput.h"
#include "editor/clsEditHistory.h"
#include "editor/frmClipArt.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/paths.h"
#include "tests/platform/wmfwriter.h"
#include "tests/support/bytes.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/unreadablefiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using vlm::test::EditorTest;

// Each test gets the clip-art folder path ending in a slash, and the folder is created if it is
// missing.
class ClipArt : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        folder = vlm::Paths::clipartFolder() + "/";
        QDir().mkpath(folder);
    }
    // A picture file of the size in the folder.
    static void writePicture(const QString &path, QSize size = {20, 10})
    {
        // The contents are always BMP, whatever extension the path gives, so names such as
        // LOGO.JPG still hold a readable picture.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // ASSERT_TRUE in a void helper returns only from the helper, not from the test that called
        // it.
        ASSERT_TRUE(picture.save(path, "BMP"));
    }
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            writePicture(folder + QStringLiteral("art%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
    }
    // d is the slot on the current page, 0 to PageSize - 1, not the file's index in the whole
    // list.
    static QToolButton *thumb(frmClipArt &gallery, int d)
    {
        return gallery.findChild<QToolButton *>(QStringLiteral("optClipArt%1").arg(d));
    }
    static QPushButton *button(frmClipArt &gallery, const char *name)
    {
        return gallery.findChild<QPushButton *>(QLatin1String(name));
    }
    // isVisibleTo checks visibility against the gallery, so the count works even before the
    // gallery is shown.
    static int visibleThumbs(frmClipArt &gallery)
    {
        int count = 0;
        for (int d = 0; d < frmClipArt::PageSize; ++d)
            count += thumb(gallery, d)->isVisibleTo(&gallery) ? 1 : 0;
        return count;
    }

    QString folder;
};

TEST_F(ClipArt, PagesHoldSixteenThumbnailsWithTheirPageButtons)
{
    struct Case {
        int files;
        int firstPage;
        int secondPage; // 0: no second page
    };
    // 16 files fill one page exactly, 17 spill one onto a second page, and 32 fill two pages.
    for (const Case &c : {Case{16, 16, 0}, Case{17, 16, 1}, Case{32, 16, 16}}) {
        SCOPED_TRACE(c.files);
        // The folder is emptied for each case so files from earlier cases do not add up.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        fill(c.files);
        frmClipArt gallery;
        EXPECT_TRUE(gallery.hasCliparts());
        EXPECT_EQ(visibleThumbs(gallery), c.firstPage);
        // cmdNext0 goes back a page and cmdNext1 goes forward, so going back is never enabled on
        // the first page.
        EXPECT_FALSE(button(gallery, "cmdNext0")->isEnabled());
        EXPECT_EQ(button(gallery, "cmdNext1")->isEnabled(), c.secondPage > 0);
        if (c.secondPage == 0)
            continue;
        QTest::mouseClick(button(gallery, "cmdNext1"), Qt::LeftButton);
        EXPECT_EQ(visibleThumbs(gallery), c.secondPage);
        EXPECT_TRUE(button(gallery, "cmdNext0")->isEnabled());
        EXPECT_FALSE(button(gallery, "cmdNext1")->isEnabled());
        // The first slot of page two holds the seventeenth file, art16.bmp.
        EXPECT_EQ(thumb(gallery, 0)->toolTip(), " File name:  \"" + folder + "art16.bmp\" ");
    }
}

TEST_F(ClipArt, TheSelectionIsPressedAgainWhenItsPageReturns)
{
    fill(17);
    // 17 art files plus LOGO.JPG give 18 listed files, leaving two for page two; the .ico is
    // skipped.
    writePicture(folder + "LOGO.JPG"); // listed whatever the case of its extension
    writePicture(folder + "icon.ico"); // not listed
    frmClipArt gallery;
    gallery.show();
    EXPECT_TRUE(thumb(gallery, 0)->isChecked()); // pressed on activation
    QTest::mouseClick(thumb(gallery, 5), Qt::LeftButton);
    EXPECT_TRUE(thumb(gallery, 5)->isChecked());
    EXPECT_FALSE(thumb(gallery, 0)->isChecked());
    QTest::mouseClick(button(gallery, "cmdNext1"), Qt::LeftButton);
    EXPECT_EQ(visibleThumbs(gallery), 2);
    for (int d = 0; d < 2; ++d)
        EXPECT_FALSE(thumb(gallery, d)->isChecked());
    // Insert stays enabled although no slot on this page is pressed, because the selection is kept
    // across pages.
    EXPECT_TRUE(button(gallery, "cmdInsert")->isEnabled()); // the selection stays
    QTest::mouseClick(button(gallery, "cmdNext0"), Qt::LeftButton);
    EXPECT_TRUE(thumb(gallery, 5)->isChecked());
    QTest::mouseClick(button(gallery, "cmdInsert"), Qt::LeftButton);
    EXPECT_TRUE(gallery.getExitStatus());
    // The inserted picture is the chosen file's own 20 x 10 image.
    EXPECT_EQ(gallery.getSelectedClipartImage().size(), QSize(20, 10));
}

TEST_F(ClipArt, ABrokenFileIsADisabledButtonThatIsNeverPressed)
{
    QFile broken(folder + "broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    frmClipArt gallery;
    gallery.show();
    QToolButton *first = thumb(gallery, 0);
    // An unreadable file still takes a slot, captioned with its file name, but it cannot be
    // pressed.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->text(), QStringLiteral("broken.jpg"));
    EXPECT_FALSE(first->isChecked());
    // With nothing selected, Insert neither closes the gallery nor reports success.
    QTest::mouseClick(button(gallery, "cmdInsert"), Qt::LeftButton);
    EXPECT_FALSE(gallery.getExitStatus());
    EXPECT_TRUE(gallery.isVisible());
}

TEST_F(ClipArt, AMetafileIsListedAndInsertedThroughThePlayer)
{
    // One inch by half an inch, red on its left half.
    vlm::test::WmfWriter w(0, 0, 1440, 720, 1440);
    // The filled rectangle spans 0 to 720 of the 1440-unit width, the left half of the picture.
    w.pen(5, 0, Qt::black).select(0).brush(0, Qt::red).select(1).rectangle(0, 0, 720, 720);
    QFile file(folder + "ART.WMF");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(w.bytes());
    file.close();
    frmClipArt gallery;
    gallery.show();
    ASSERT_EQ(visibleThumbs(gallery), 1);
    EXPECT_TRUE(thumb(gallery, 0)->isEnabled());
    EXPECT_FALSE(thumb(gallery, 0)->icon().isNull());
    QTest::mouseClick(button(gallery, "cmdInsert"), Qt::LeftButton);
    ASSERT_TRUE(gallery.getExitStatus());
    const QImage picture = gallery.getSelectedClipartImage();
    // One inch by half an inch comes out as 96 x 48 pixels, 96 pixels to the inch here; (10, 10)
    // lies in the red half.
    EXPECT_EQ(picture.size(), QSize(96, 48));
    EXPECT_EQ(vlm::fromQRgb(picture.pixel(10, 10)), vlm::rgb(255, 0, 0));
}

TEST_F(ClipArt, ImportCopiesTheChosenFilesWithItsProgress)
{
    QTemporaryDir source;
    const QStringList names = {"a.bmp", "b.gif", "c.ico"};
    QStringList paths;
    for (const QString &name : names) {
        paths.append(source.filePath(name));
        writePicture(paths.last());
    }
    // b.gif is written again as a real GIF, since writePicture would have saved BMP data under
    // that name.
    QImage(5, 5, QImage::Format_RGB32).save(paths[1], "GIF");
    writePicture(folder + "inside.bmp", {30, 30});
    frmClipArt gallery;
    ASSERT_EQ(visibleThumbs(gallery), 1);

    // Cancelled: nothing changes.
    getApplicationPreferences().setWorkingDirectory(QStringLiteral("/before"));
    vlm::test::fileDialogs().answerOpenFiles(std::nullopt);
    QTest::mouseClick(button(gallery, "cmdImport"), Qt::LeftButton);
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), QStringLiteral("/before"));
    // QDir counts "." and ".." by default, so 3 means inside.bmp alone is in the folder.
    EXPECT_EQ(QDir(folder).count(), 3u);

    // Three files, the icon copied but not listed.
    vlm::test::fileDialogs().answerOpenFiles(paths);
    QTest::mouseClick(button(gallery, "cmdImport"), Qt::LeftButton);
    ASSERT_FALSE(vlm::test::fileDialogs().opensShown().empty());
    EXPECT_EQ(vlm::test::fileDialogs().opensShown().back().title, QStringLiteral("Import Clipart"));
    // The progress bar's range is the number of chosen files, three here.
    EXPECT_EQ(gallery.findChild<QProgressBar *>("pbImport")->maximum(), 3);
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
    // A finished import moves the working directory to the folder the files came from.
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), source.path());
    EXPECT_EQ(visibleThumbs(gallery), 3); // a.bmp, b.gif, inside.bmp

    // One file, lying in the folder already: it stays.
    vlm::test::fileDialogs().answerOpenFiles(QStringList{folder + "inside.bmp"});
    QTest::mouseClick(button(gallery, "cmdImport"), Qt::LeftButton);
    EXPECT_EQ(QImage(folder + "inside.bmp").size(), QSize(30, 30));
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), QDir(folder).absolutePath());
}

// What cannot be clip art (a FIFO that no one writes, a device, a folder,
// a file larger than the gallery shows) is not imported and is named with the
// reason, at once; the files beside it are, and a clip art of the same
// name stays as it was.
TEST_F(ClipArt, ImportRefusesWhatCannotBeClipArtAtOnce)
{
    QTemporaryDir source;
    const auto at = [&](const char *name) { return source.filePath(QLatin1String(name)); };
    // Four sources are made that cannot be read as pictures, one of them over the MostFileBytes
    // limit; a huge.bmp already in the folder must keep its bytes.
    const auto unreadable =
        vlm::test::makeUnreadableFiles(source.path(), ".bmp", vlm::clipArt::MostFileBytes);
    ASSERT_EQ(unreadable.size(), 4);
    writePicture(at("good.bmp"));
    writePicture(folder + "huge.bmp", {30, 30});
    const QByteArray kept = vlm::test::readBytes(folder + "huge.bmp");
    frmClipArt gallery;
    vlm::test::messages().clear();
    QStringList chosen;
    QStringList refused;
    for (const auto &file : unreadable) {
        chosen.append(file.path);
        // Each refusal names the path and its failure, in the order the files were chosen.
        refused.append(
            QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(file.path, file.failure));
    }
    vlm::test::fileDialogs().answerOpenFiles(chosen + QStringList{at("good.bmp")});
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button(gallery, "cmdImport"), Qt::LeftButton);
    // Opening a FIFO that no one writes blocks the reader, so finishing within a second shows the
    // refused files were never waited on.
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    // All refusals come in one message, one per line, not one box per file.
    EXPECT_EQ(vlm::test::messages().shown()[0].text, refused.join('\n'));
    for (const char *name : {"fifo.bmp", "zero.bmp", "folder.bmp"})
        EXPECT_FALSE(QFileInfo::exists(folder + name)) << name;
    EXPECT_TRUE(vlm::test::readBytes(folder + "huge.bmp") == kept);
    EXPECT_TRUE(vlm::test::readBytes(folder + "good.bmp") == vlm::test::readBytes(at("good.bmp")));
}

TEST_F(ClipArt, MoreClipartOpensTheAddOnsBox)
{
    fakes.keep(vlm::services::addOnsBox);
    int opened = 0;
    vlm::services::addOnsBox.install([&] { ++opened; });
    frmClipArt gallery;
    // The signal is emitted directly, so any link text opens the box without a real click.
    emit gallery.findChild<QLabel *>("lblMoreClipart")->linkActivated(QStringLiteral("more"));
    EXPECT_EQ(opened, 1);
}

// The tool tests run on a shown business-card window with edit history registered and the tool
// palette reset.
class ClipArtTool : public ClipArt {
protected:
    void SetUp() override
    {
        ClipArt::SetUp();
        fakes.keep(vlm::services::documentHistoryMaker);
        vlm::registerEditHistory();
        vlm::toolPalette().reset();
        window = shownWindow(DocumentType::BusinessCard);
        ASSERT_TRUE(window);
        window->getDocumentData()->assignDocumentHistory(nullptr);
    }
    void TearDown() override
    {
        // The tool palette is reset on teardown too, so the clip-art tool chosen in click does not
        // carry into later tests.
        vlm::toolPalette().reset();
        ClipArt::TearDown();
    }
    // The tool is chosen again before every press, and the press and release land on the same
    // point; the result is always true so click can serve as onModalDialog's action.
    bool click(QPoint at)
    {
        vlm::toolPalette().setCurrentTool(ToolNumber::ClipArt);
        window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, at.x(), at.y());
        window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, at.x(), at.y());
        return true;
    }
    clsCollObj &objects() { return *window->getDocLayers().getCurrentLayer()->getObjects(); }

    frmVLDoc *window = nullptr;
};

TEST_F(ClipArtTool, InsertPlacesTheChosenPictureAsOneImageObject)
{
    writePicture(folder + "logo.bmp", {40, 30});
    window->redisplayCanvas(50, true, RenderFlag::AllLayers);
    // The first gallery is cancelled, and no object may come of it.
    vlm::test::onModalDialog([](QDialog &dialog) { dialog.reject(); }, [&] { return click({10, 15}); });
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    vlm::test::onModalDialog(
        [](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>("cmdInsert"), Qt::LeftButton);
        },
        [&] {
            return click({10, 15});
        });
    ASSERT_EQ(objects().getNumberOfObjects(), 1);
    const auto &image = dynamic_cast<const clsImage &>(*objects().getObjectItem(1)->getObjectData());
    // The window is shown at zoom 50, so the click at (10, 15) places the picture at (20, 30),
    // twice the click point, at its own 40 x 30 size.
    EXPECT_EQ(QRect(image.getLeft(), image.getTop(), image.getWidth(), image.getHeight()),
              QRect(20, 30, 40, 30));
    // The insertion adds a single step to the history.
    EXPECT_EQ(vlm::editHistory(*window->getDocumentData())->getBackwardHistoryCount(), 1);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(ClipArtTool, AnEmptyGalleryShowsTheAddOnsMessageAndCreatesNothing)
{
    // The folder holds only an .ico, which the gallery does not list, so it has nothing to show.
    writePicture(folder + "icon.ico");
    // No dialog opens here, so the click runs without onModalDialog and the message is shown
    // instead.
    click({10, 10});
    EXPECT_EQ(objects().getNumberOfObjects(), 0);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.startsWith(
        "Cliparts for Vellumo are currently not installed on your system.\r\n"));
}

} // namespace
