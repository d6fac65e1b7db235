/*
 * Drives the image property dialog and the picture chooser through their widgets as a user would,
 * and checks what they show and return. The ImageDialog fixture sets up a 300 dpi document; open()
 * shows a frmNewImgProp on an image and finds its unit box, size boxes and aspect check box, and
 * tests type, switch units, click OK and read getObject. The PictureChooser fixture fills a
 * temporary folder with good, damaged and unlisted files, makes it the current folder and shows a
 * frmNewPic, whose previews are read on another thread and awaited by polling. Scripted message
 * and chooser doubles record what was shown.
 */
#include "common/modColor.h"
#include "datamerge/clsDBPicture.h"
#include "document/clsDocument.h"
#include "document/objects/clsImage.h"
#include "editor/frmNewImgProp.h"
#include "editor/frmNewPic.h"
#include "editor/propertydialogs.h"
#include "common/ucTextbox.h"
#include "platform/picturebudget.h"
#include "tests/platform/wmfwriter.h"
#include "tests/support/bytes.h"
#include "tests/support/hostilepictures.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/unreadablefiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A solid picture of the given size, used both as an image's original and as the content of
// picture files saved to disk.
QImage pictureOf(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    return picture;
}

// An image of the box's size showing an original of its own size.
clsImage imageOf(int width, int height, int originalWidth, int originalHeight, bool keepAspect)
{
    clsImage image;
    image.setOriginalImage(pictureOf(originalWidth, originalHeight));
    // The box's left of 10 is what the property editor test checks afterwards, to show that
    // resizing keeps the position.
    image.reshapeObject(10, 20, width, height);
    image.setMaintainAspect(keepAspect);
    return image;
}

// Types the number into the box's whole part, as the user does.
void type(ucTextbox *box, const char *whole)
{
    // Only the whole part of the box is typed into; selecting it first makes the keys replace the
    // old number instead of adding digits to it.
    auto *part = box->findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
    part->selectAll();
    QTest::keyClicks(part, whole);
}

void click(QWidget &dialog, const char *name)
{
    // An ASSERT here ends only this helper, so a missing button fails the test but the caller goes
    // on.
    auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

class ImageDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        // At 300 dpi, 1050 shows as 1050 in pixels, 3.5 in inches (1050 / 300) and 8.89 in the
        // third unit (3.5 × 2.54), as the first test expects of lblOWValue.
        document.getPageSettings().setDocumentDPI(300);
        document.getPageSettings().setDocumentDimensions(0, 1050, 600, 300);
    }

    void open(const clsImage &image)
    {
        // Making a new dialog destroys the one before, so a test may call open more than once, as
        // the zero-size and picture-change tests do.
        dialog = std::make_unique<frmNewImgProp>();
        dialog->setDPI(300);
        dialog->setDocument(&document);
        dialog->setObject(&image);
        dialog->show();
        // These widgets belong to the dialog just made, so they must be found again after each
        // open.
        units = dialog->findChild<QComboBox *>(QStringLiteral("cboScaleMode"));
        width = dialog->findChild<ucTextbox *>(QStringLiteral("txt_width"));
        height = dialog->findChild<ucTextbox *>(QStringLiteral("txt_height"));
        aspect = dialog->findChild<QCheckBox *>(QStringLiteral("chkAspect"));
        ASSERT_TRUE(units && width && height && aspect);
    }
    // Reads a label of the open dialog by name; the name must exist, as the result is used without
    // a check.
    QString label(const char *name) const
    {
        return dialog->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }

    clsDocument document;
    std::unique_ptr<frmNewImgProp> dialog;
    QComboBox *units = nullptr;
    ucTextbox *width = nullptr;
    ucTextbox *height = nullptr;
    QCheckBox *aspect = nullptr;
};

} // namespace

TEST_F(ImageDialog, ShowsTheSizeInTheUnitAtTheDocumentsResolution)
{
    // Pixels is the unit shown first; the width of 600 and height of 300 appear unchanged in it.
    open(imageOf(600, 300, 600, 300, false));
    EXPECT_EQ(units->currentText(), "Pixels");
    EXPECT_DOUBLE_EQ(width->getValue(), 600);
    EXPECT_DOUBLE_EQ(height->getValue(), 300);
    EXPECT_EQ(label("lblOWValue"), "1050");
    EXPECT_EQ(label("lblSMW"), "px");
    // Index 1 is inches, so at the document's 300 dpi 600 px becomes 2 and 300 px becomes 1.
    units->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(width->getValue(), 2);
    EXPECT_DOUBLE_EQ(height->getValue(), 1);
    EXPECT_EQ(label("lblOWValue"), "3.5");
    EXPECT_EQ(label("lblOHValue"), "2");
    EXPECT_EQ(label("lblSMH"), "in");
    units->setCurrentIndex(2);
    EXPECT_EQ(label("lblOWValue"), "8.89");
    EXPECT_FALSE(aspect->isChecked());
    EXPECT_FALSE(dialog->findChild<QLabel *>(QStringLiteral("lblAspectRatioNote"))->isVisible());
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(ImageDialog, TheAspectLockMakesOneSizeFollowTheOther)
{
    // A locked 400 by 200 image keeps the ratio 2: a width of 100 gives a height of 50, and a
    // height of 150 gives a width of 300.
    open(imageOf(400, 200, 400, 200, true));
    EXPECT_TRUE(aspect->isChecked());
    EXPECT_TRUE(dialog->findChild<QLabel *>(QStringLiteral("lblAspectRatioNote"))->isVisible());
    type(width, "100");
    EXPECT_DOUBLE_EQ(height->getValue(), 50);
    type(height, "150");
    EXPECT_DOUBLE_EQ(width->getValue(), 300);
    // Unchecking the lock hides the note and lets the width change alone, so OK takes 120 by 150
    // and stores the lock as off.
    aspect->setChecked(false);
    EXPECT_FALSE(dialog->findChild<QLabel *>(QStringLiteral("lblAspectRatioNote"))->isVisible());
    type(width, "120");
    EXPECT_DOUBLE_EQ(height->getValue(), 150) << "unlocked, the height stays";
    click(*dialog, "cmdOk");
    ASSERT_TRUE(dialog->getExitStatus());
    EXPECT_EQ(dialog->getObject()->getWidth(), 120);
    EXPECT_EQ(dialog->getObject()->getHeight(), 150);
    EXPECT_FALSE(dialog->getObject()->getMaintainAspect());
}

TEST_F(ImageDialog, CheckingTheLockOnAStretchedImageRestoresItsOwnSize)
{
    // A 400 by 200 original stretched into 300 by 300, shown in inches before the lock is checked.
    open(imageOf(300, 300, 400, 200, false));
    units->setCurrentIndex(1);
    // Checking the lock goes back to Pixels and to the original's 400 by 200, rather than keeping
    // the stretched sizes.
    QTest::mouseClick(aspect, Qt::LeftButton);
    EXPECT_TRUE(aspect->isChecked());
    EXPECT_EQ(units->currentText(), "Pixels");
    EXPECT_DOUBLE_EQ(width->getValue(), 400);
    EXPECT_DOUBLE_EQ(height->getValue(), 200);
    click(*dialog, "cmdOk");
    EXPECT_EQ(dialog->getObject()->getWidth(), 400);
    EXPECT_EQ(dialog->getObject()->getHeight(), 200);
    EXPECT_TRUE(dialog->getObject()->getMaintainAspect());
}

TEST_F(ImageDialog, RestoresTheOriginalSizeOnRequest)
{
    open(imageOf(90, 60, 400, 200, false));
    // Index 3 is a unit other than pixels, so the check below shows restoring also returns the
    // unit to Pixels.
    units->setCurrentIndex(3);
    click(*dialog, "cmdRestoreOriginal");
    EXPECT_EQ(units->currentText(), "Pixels");
    EXPECT_DOUBLE_EQ(width->getValue(), 400);
    EXPECT_DOUBLE_EQ(height->getValue(), 200);
    // The preview is fitted into 220 x 220, centred on its frame.
    const auto *preview = dialog->findChild<QLabel *>(QStringLiteral("imgOrig"));
    // A 400 by 200 picture fitted into 220 by 220 keeps its ratio of 2, giving 220 by 110.
    EXPECT_EQ(preview->size(), QSize(220, 110));
}

TEST_F(ImageDialog, RefusesAHeightOrWidthOfZero)
{
    struct Case {
        bool heightZero;
        const char *message;
    };
    const Case cases[] = {{true, "Height must be greater than zero."},
                          {false, "Width must be greater than zero."}};
    // Each case opens a fresh dialog on a 100 by 100 image, so only the one box typed to 0 is
    // wrong and it alone is named in the message.
    for (const Case &c : cases) {
        vlm::test::messages().clear();
        open(imageOf(100, 100, 100, 100, false));
        type(c.heightZero ? height : width, "0");
        click(*dialog, "cmdOk");
        // The refusal leaves the exit status false and shows exactly one error message.
        EXPECT_FALSE(dialog->getExitStatus());
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text, c.message);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
    }
}

TEST_F(ImageDialog, ChangesThePictureThroughTheChooserUnlessItIsAMergePicture)
{
    clsImage merged = imageOf(100, 100, 100, 100, false);
    // An image whose source is not editable is how a merge picture comes to the dialog, and its
    // change button must be disabled.
    merged.setSourceEditable(false);
    open(merged);
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("cmdNewPicture"))->isEnabled());

    open(imageOf(100, 100, 100, 100, false));
    auto *change = dialog->findChild<QPushButton *>(QStringLiteral("cmdNewPicture"));
    ASSERT_TRUE(change->isEnabled());
    // No answer is scripted for this first opening, so the chooser returns nothing and the sizes
    // stay at 100.
    QTest::mouseClick(change, Qt::LeftButton); // cancelled: nothing changes
    vlm::test::pictureChooser().answer(pictureOf(50, 80));
    QTest::mouseClick(change, Qt::LeftButton);
    // shown() holds one entry per opening of the chooser, two here.
    EXPECT_EQ(vlm::test::pictureChooser().shown(), std::vector<bool>({true, true}));
    // The new 50 by 80 picture also resets the sizes to its own, which OK then stores with the
    // picture.
    EXPECT_DOUBLE_EQ(width->getValue(), 50);
    EXPECT_DOUBLE_EQ(height->getValue(), 80);
    click(*dialog, "cmdOk");
    EXPECT_EQ(dialog->getObject()->getOriginalImage().size(), QSize(50, 80));
    EXPECT_EQ(dialog->getObject()->getWidth(), 50);
}

TEST_F(ImageDialog, IsTheImagesEditor)
{
    // Kept alive for the whole test, so the property editor's dialog is the one these tests mean.
    const vlm::test::RegisteredPropertyDialogs dialogs;
    clsImage image = imageOf(600, 300, 600, 300, false);
    // onModalDialog runs the first lambda on the dialog that the second lambda opens, and returns
    // what the second returns.
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &shown) {
            EXPECT_EQ(shown.windowTitle(), "Image Properties");
            shown.findChild<QComboBox *>(QStringLiteral("cboScaleMode"))->setCurrentIndex(1);
            type(shown.findChild<ucTextbox *>(QStringLiteral("txt_width")), "1");
            click(shown, "cmdOk");
        },
        [&] { return image.showPropertyEditor(document); }));
    // One inch typed in inches is 300 px at the document's 300 dpi; the height was already 300
    // and, unlocked, stays so.
    EXPECT_EQ(image.getWidth(), 300) << "one inch at the document's 300 dpi";
    EXPECT_EQ(image.getHeight(), 300);
    EXPECT_EQ(image.getObjectPicture().size(), QSize(300, 300)) << "the picture built again";
    EXPECT_EQ(image.getLeft(), 10);

    // A merge picture hands its image to the same dialog, which may resize
    // it but not change its picture.
    clsDBPicture merged;
    // The merge picture holds a copy of an image; its resize is read back through
    // getImageProperties.
    merged.setImageProperties(imageOf(100, 100, 100, 100, false));
    EXPECT_TRUE(vlm::test::onModalDialog(
        [](QDialog &shown) {
            EXPECT_FALSE(shown.findChild<QPushButton *>(QStringLiteral("cmdNewPicture"))->isEnabled());
            type(shown.findChild<ucTextbox *>(QStringLiteral("txt_height")), "40");
            click(shown, "cmdOk");
        },
        [&] { return merged.showPropertyEditor(document); }));
    EXPECT_EQ(merged.getImageProperties().getHeight(), 40);
}

namespace {

// A folder of pictures, the chooser's current folder while the test runs.
class PictureChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept here too, as the damaged-file test reads metafiles and its messages come from the
        // shared scripted doubles.
        modColor::initializeTransparentColors();
        // The folder becomes the current folder for the test, so the old one is kept to be
        // restored in TearDown.
        saved = QDir::currentPath();
        ASSERT_TRUE(pictureOf(400, 200).save(folder.filePath("logo.bmp"), "BMP"));
        ASSERT_TRUE(pictureOf(30, 60).save(folder.filePath("PHOTO.JPG"), "JPG"));
        QFile broken(folder.filePath("broken.gif"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // A file that begins like a GIF but holds nothing readable after that, for the
        // damaged-file test.
        broken.write("GIF89a but nothing after it");
        broken.close();
        QFile metafile(folder.filePath("clip.wmf"));
        ASSERT_TRUE(metafile.open(QIODevice::WriteOnly));
        // A small metafile holding one rectangle, so the chooser's metafile path is covered.
        metafile.write(vlm::test::WmfWriter(0, 0, 100, 50, 100).rectangle(0, 0, 100, 50).bytes());
        metafile.close();
        // An empty file of an extension the chooser does not list, to show that only picture
        // extensions appear.
        QFile notes(folder.filePath("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.close();
        // A subfolder with one icon, reached through the folder tree and used as a known good file
        // to click after each refused one.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("more")));
        ASSERT_TRUE(pictureOf(10, 10).save(folder.filePath("more/icon.ico"), "ICO"));
        // The current folder is set before the chooser is made, as the listing test expects it to
        // open on this folder.
        QDir::setCurrent(folder.path());
        dialog = std::make_unique<frmNewPic>();
        dialog->show();
        files = dialog->findChild<QListWidget *>(QStringLiteral("filListBox"));
        ASSERT_TRUE(files);
    }
    void TearDown() override
    {
        // The chooser is destroyed before the old folder is restored.
        dialog.reset();
        QDir::setCurrent(saved);
    }

    // The file names in list order, for comparing with the expected listing.
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < files->count(); ++i)
            names << files->item(i)->text();
        return names;
    }
    // A click on the file, and the wait for its preview, which is read on
    // another thread.
    void clickFile(const QString &name)
    {
        const auto found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Clicks the centre of the item on the list's viewport, so the click passes through the
        // list's own mouse handling.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
        // Returns only when no preview read is running, so the checks after it see the finished
        // preview or refusal.
        waitForPreview(*dialog);
    }
    static void waitForPreview(frmNewPic &chooser)
    {
        QElapsedTimer waited;
        waited.start();
        // Polls for up to 10 seconds, handing events 5 ms at a time so the reading thread's result
        // can arrive; the ASSERT then fails if it is still reading.
        while (chooser.isReadingPreview() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(chooser.isReadingPreview());
    }
    void doubleClickFile(const QString &name)
    {
        const auto found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QPoint at = files->visualItemRect(found[0]).center();
        // Does not wait for a preview, as a double click is meant to act on the picture already
        // chosen.
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    }
    bool crossShown() const
    {
        // Both lines lin1 and lin2 are visible only when the chooser shows its cross for a picture
        // it cannot read.
        return dialog->findChild<QWidget *>(QStringLiteral("lin1"))->isVisible()
               && dialog->findChild<QWidget *>(QStringLiteral("lin2"))->isVisible();
    }
    QPushButton *ok() const { return dialog->findChild<QPushButton *>(QStringLiteral("cmdOk")); }

    QTemporaryDir folder;
    QString saved;
    std::unique_ptr<frmNewPic> dialog;
    QListWidget *files = nullptr;
};

} // namespace

TEST_F(PictureChooser, ListsThePicturesOfTheFolderWhateverTheirCase)
{
    EXPECT_EQ(dialog->windowTitle(), "New Picture");
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("txtFileInput"))->text(),
              "*.BMP, *.JPG, *.WMF, *.GIF, *.ICO");
    // The extension matches whatever its case, so PHOTO.JPG is listed, while notes.txt and the
    // folder more are not.
    EXPECT_EQ(listed(), QStringList({"broken.gif", "clip.wmf", "logo.bmp", "PHOTO.JPG"}));
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("dirListBox"));
    QTreeWidgetItem *current = tree->currentItem();
    ASSERT_TRUE(current);
    // Each tree item keeps its folder path under Qt::UserRole; the current one is the temporary
    // folder.
    EXPECT_EQ(QDir(current->data(0, Qt::UserRole).toString()), QDir(folder.path()));
    current->setExpanded(true);
    ASSERT_EQ(current->childCount(), 1);
    tree->setCurrentItem(current->child(0));
    // Choosing the subfolder in the tree lists its files instead.
    EXPECT_EQ(listed(), QStringList({"icon.ico"}));
}

TEST_F(PictureChooser, PreviewsAPictureAndEndsWithIt)
{
    // OK with nothing chosen tells the user to select a picture and leaves the chooser open.
    click(*dialog, "cmdOk");
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text, "Please select a picture.");
    EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Information);
    EXPECT_FALSE(dialog->getExitStatus());

    clickFile(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_FALSE(crossShown());
    // A 400 by 200 picture previewed at 210 by 105, keeping its ratio of 2.
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("imgPreview"))->size(), QSize(210, 105));
    clickFile(QStringLiteral("clip.wmf"));
    EXPECT_TRUE(ok()->isEnabled()) << "metafiles go through the player";
    clickFile(QStringLiteral("logo.bmp"));
    doubleClickFile(QStringLiteral("logo.bmp"));
    EXPECT_TRUE(dialog->getExitStatus());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getSelectedPicture().size(), QSize(400, 200));
    // Still the one message from the start: no message came from reading the good files.
    EXPECT_EQ(vlm::test::messages().shown().size(), 1u);
}

TEST_F(PictureChooser, ADamagedFileShowsTheCrossAndCannotEndTheChooser)
{
    clickFile(QStringLiteral("broken.gif"));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              QStringLiteral("The picture file \"%1\" cannot be read: It is damaged: it holds a block of no "
                             "known kind.")
                  .arg(folder.filePath("broken.gif")));
    EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_EQ(vlm::test::messages().shown()[0].title, "Vellumo");
    EXPECT_TRUE(crossShown());
    // The refused file keeps OK disabled, and the double click after it, going through OK, does
    // nothing.
    EXPECT_FALSE(ok()->isEnabled());
    doubleClickFile(QStringLiteral("broken.gif"));
    EXPECT_FALSE(dialog->getExitStatus()) << "a double click acts as OK only while OK is enabled";
    EXPECT_TRUE(dialog->isVisible());

    // Choosing a readable file clears the cross and enables OK again.
    clickFile(QStringLiteral("PHOTO.JPG"));
    EXPECT_FALSE(crossShown());
    EXPECT_TRUE(ok()->isEnabled());
    click(*dialog, "cmdOk");
    EXPECT_TRUE(dialog->getExitStatus());
    EXPECT_EQ(dialog->getSelectedPicture().size(), QSize(30, 60));
}

// A picture file larger than a picture can be, or a link to a device, is
// refused at once with the reason, without being read; a FIFO and a folder
// are not listed.
TEST_F(PictureChooser, WhatCannotBeAPictureFileIsRefusedAtOnceWithTheReason)
{
    const auto unreadable =
        vlm::test::makeUnreadableFiles(folder.filePath("more"), ".bmp", vlm::mostPictureFileBytes());
    // Four such files are made, but only the ones listed can be clicked; the loop skips the rest.
    ASSERT_EQ(unreadable.size(), 4);
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("dirListBox"));
    tree->currentItem()->setExpanded(true);
    tree->setCurrentItem(tree->currentItem()->child(0));
    ASSERT_EQ(listed(), QStringList({"huge.bmp", "icon.ico", "zero.bmp"}));
    for (const auto &file : unreadable) {
        const QString name = QFileInfo(file.path).fileName();
        if (!listed().contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        vlm::test::messages().clear();
        QElapsedTimer clock;
        clock.start();
        clickFile(name);
        // Each refusal must arrive within a second, showing that the file was refused before being
        // read.
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].text,
                  QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(file.path, file.failure));
        EXPECT_TRUE(crossShown());
        EXPECT_FALSE(ok()->isEnabled());
        // Clicking the good icon after each refusal shows the chooser recovers and enables OK
        // again.
        clickFile(QStringLiteral("icon.ico"));
        EXPECT_TRUE(ok()->isEnabled());
    }
}

// A picture that cannot be read whole, or whose header would cost a reader
// minutes, is refused within a second, and the message names the file and
// what is wrong with it.
TEST_F(PictureChooser, APictureThatCannotBeReadWholeIsRefusedAtOnceWithTheReason)
{
    const QByteArray stripes = vlm::test::gifOfStripes(40, 30);
    const struct {
        const char *name;
        QByteArray bytes;
        const char *says;
    } cases[] = {
        {"markers.jpg", vlm::test::jpegAfterEmptyMarkers(500000),
         "Its header holds more than 1000 segments before the picture's size"},
        {"cut.gif", stripes.left(stripes.size() / 2), "It is damaged: it ends before the picture does."},
        {"code.gif", vlm::test::gifOfStripes(40, 30, 12), "its code size of 12 bits is not from 1 to 11"},
        {"huge.gif", vlm::test::gifOfStripes(40, 30, 2, QSize(65535, 65535)), "does not lie on its screen"},
        {"palette.wmf", vlm::test::metafileOfAPaletteOfMoreEntriesThanItHolds(),
         "a drawing record is too short"},
        {"font.wmf", vlm::test::metafileOfAFontOfHeight(-32768), "a drawing record is too short"},
    };
    const QString hostile = folder.filePath("more");
    // Every hostile file is written into the subfolder next to the good icon used to recover after
    // each one.
    for (const auto &c : cases)
        vlm::test::writeBytes(hostile + QLatin1Char('/') + QLatin1String(c.name), c.bytes);
    auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("dirListBox"));
    tree->currentItem()->setExpanded(true);
    tree->setCurrentItem(tree->currentItem()->child(0));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::messages().clear();
        QElapsedTimer clock;
        clock.start();
        clickFile(QLatin1String(c.name));
        EXPECT_LT(clock.elapsed(), 1000);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        const QString &text = vlm::test::messages().shown()[0].text;
        // The message begins with the file's full path, and the test then looks only for the
        // reason's key words.
        EXPECT_TRUE(text.startsWith(QStringLiteral("The picture file \"%1/%2\" cannot be read: ")
                                        .arg(hostile, QLatin1String(c.name))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
        EXPECT_TRUE(crossShown());
        EXPECT_FALSE(ok()->isEnabled());
        clickFile(QStringLiteral("icon.ico"));
        EXPECT_TRUE(ok()->isEnabled());
    }
}

// The chooser answers while a picture is read: OK waits for the preview,
// and Cancel ends the chooser at once.
TEST_F(PictureChooser, AnswersWhileAPictureIsRead)
{
    const auto found = files->findItems(QStringLiteral("logo.bmp"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Clicked without waiting, so the preview read is still running when the checks below run.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    ASSERT_TRUE(dialog->isReadingPreview());
    EXPECT_FALSE(ok()->isEnabled());
    // Cancel hides the chooser at once while the read is still under way, with a false exit
    // status.
    click(*dialog, "cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->getExitStatus());
    // Waits for the read to end before the fixture destroys the chooser, and then checks that it
    // produced no message.
    waitForPreview(*dialog);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(PictureChooser, IsTheProgramsPictureChooser)
{
    vlm::NewPictureChooser chooser;
    const std::optional<QImage> chosen = vlm::test::onModalDialog(
        [](QDialog &shown) {
            auto *list = shown.findChild<QListWidget *>(QStringLiteral("filListBox"));
            // Choosing the row sets the current file as a click would; the preview must then
            // finish before OK can take it.
            list->setCurrentRow(
                list->row(list->findItems(QStringLiteral("logo.bmp"), Qt::MatchExactly).value(0)));
            // The shown dialog is a frmNewPic, so it can be waited on like the fixture's chooser.
            waitForPreview(dynamic_cast<frmNewPic &>(shown));
            click(shown, "cmdOk");
        },
        [&] { return chooser.choosePicture(nullptr, false); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), QSize(400, 200));
    const std::optional<QImage> cancelled =
        vlm::test::onModalDialog([](QDialog &shown) { QTest::keyClick(&shown, Qt::Key_Escape); },
                                 [&] { return chooser.choosePicture(nullptr, true); });
    EXPECT_FALSE(cancelled);
}
