// The open dialog: the extension a typed name is completed with, the fit of
// the preview, and the dialog itself previewing the file its name field
// names and taking what the name completes to.

#include "platform/openfiledialog.h"
#include "tests/support/scriptedmessages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using vlm::FileFilter;

// The only document type, so filter index 1 always means "*.vlm".
const QList<FileFilter> Documents = {{"Corvane Vellumo (*.vlm)", "*.vlm"}};
// The bitmap pattern starts with a blank; the "logo" case with filter 1 shows that this blank is
// ignored when the extension is taken from the pattern.
const QList<FileFilter> Pictures = {
    {"Bitmap files (*.bmp)", " *.bmp"}, {"JPG/JPEG files (*.jpg)", "*.jpg"}, {"GIF files (*.gif)", "*.gif"}};

TEST(OpenDialogNames, TheExpectedExtensionIsTheNamesOwnOrTheChosenTypes)
{
    struct Case {
        QString name;
        QList<FileFilter> filters;
        int filterIndex;
        QString extension;
    };
    // One type lists two patterns separated by a semicolon, and the other type, "*.*", fixes no
    // extension; both show how a pattern becomes an extension.
    const QList<FileFilter> databases = {{"SQLite Database", "*.db;*.sqlite"}, {"All files", "*.*"}};
    // Filter indexes count from 1. The cases show three rules. A name whose own extension appears
    // in a pattern of any listed type keeps that extension, in lower case: "logo.bmp" under the
    // GIF type gives ".bmp". Any other name gets the first pattern of the chosen type: "card.txt"
    // gives ".vlm" and "names" gives ".db". A "*.*" type or an index past the end, such as 7,
    // gives "".
    const Case cases[] = {
        {"mydoc", Documents, 1, ".vlm"},
        {"card.txt", Documents, 1, ".vlm"},
        {"mydoc.VLM", Documents, 1, ".vlm"},
        {"logo", Pictures, 3, ".gif"},
        {"logo.bmp", Pictures, 3, ".bmp"},
        {"logo", Pictures, 1, ".bmp"}, // the blank before the pattern does not count
        {"photo.JPG", Pictures, 1, ".jpg"},
        {"names.sqlite", databases, 1, ".sqlite"},
        {"names", databases, 1, ".db"},
        {"names", databases, 2, ""},
        {"names", databases, 7, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vlm::expectedExtension(c.name, c.filters, c.filterIndex), c.extension)
            << c.name.toStdString() << " " << c.filterIndex;
}

TEST(OpenDialogNames, ANameIsCompletedInTheFolderUnlessItEndsInTheExtension)
{
    // A relative name is joined to the folder, and the extension is appended.
    EXPECT_EQ(vlm::completedPath("/home/a", "mydoc", ".vlm"), "/home/a/mydoc.vlm");
    // The name already ends in the extension, ignoring case, so nothing is appended and the name
    // keeps its own case.
    EXPECT_EQ(vlm::completedPath("/home/a", "mydoc.VLM", ".vlm"), "/home/a/mydoc.VLM");
    // An absolute name ignores the folder but still gets the extension.
    EXPECT_EQ(vlm::completedPath("/home/a", "/tmp/x/logo", ".gif"), "/tmp/x/logo.gif");
    // ".." is resolved against the folder, so /home/a/../b/card becomes /home/b/card.vlm.
    EXPECT_EQ(vlm::completedPath("/home/a", "../b/card", ".vlm"), "/home/b/card.vlm");
    EXPECT_EQ(vlm::completedPath("/home/a", "notes", ""), "/home/a/notes");
}

TEST(OpenDialogNames, APreviewIs150PixelsAlongItsLongerSide)
{
    // The longer side is scaled to 150 and the other side keeps the ratio: 100 × 150 / 300 = 50.
    EXPECT_EQ(vlm::fitPreview(QSize(300, 100)), QSize(150, 50));
    EXPECT_EQ(vlm::fitPreview(QSize(100, 300)), QSize(50, 150));
    // A smaller picture is enlarged, not only shrunk.
    EXPECT_EQ(vlm::fitPreview(QSize(40, 40)), QSize(150, 150));
    EXPECT_EQ(vlm::fitPreview(QSize(1000, 3)), QSize(150, 0)); // 0.45 rounds to 0
    EXPECT_EQ(vlm::fitPreview(QSize(7, 3)), QSize(150, 64));   // 64.29
    // A zero side gives an invalid size, so no preview size exists.
    EXPECT_FALSE(vlm::fitPreview(QSize(0, 10)).isValid());
}

// A folder with files whose previews are pictures of given sizes; a file
// without a size gives no preview (a damaged one).
class OpenDialog : public ::testing::Test {
protected:
    // The message record is cleared so that each test counts only the messages it caused itself.
    void SetUp() override { vlm::test::messages().clear(); }

    // Each file holds one byte so that it exists on disk. Only files given a size get a preview,
    // and sizes are keyed by full path so that they match the paths the dialog passes to the
    // preview.
    void file(const QString &name, QSize previewSize = {})
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        if (previewSize.isValid())
            sizes[dir.filePath(name)] = previewSize;
    }

    vlm::FileDialogRequest request(const QList<FileFilter> &filters)
    {
        vlm::FileDialogRequest r;
        r.title = "Open Document";
        r.folder = dir.path();
        r.filters = filters;
        // The callback records every name the dialog asks about, then returns a red picture of the
        // recorded size. A file without a size returns nullopt, which stands for a damaged file.
        // The lambda captures this, so the request must not outlive the fixture.
        r.preview = [this](const QString &path) -> std::optional<QImage> {
            asked.append(QFileInfo(path).fileName());
            const auto found = sizes.find(path);
            if (found == sizes.end())
                return std::nullopt;
            QImage picture(found->second, QImage::Format_RGB32);
            picture.fill(Qt::red);
            return picture;
        };
        return r;
    }

    static QLineEdit *nameField(vlm::OpenFileDialog &dialog)
    {
        return dialog.findChild<QLineEdit *>("txtFileName");
    }
    static QSize previewSize(vlm::OpenFileDialog &dialog)
    {
        // This relies on the dialog having a "picPreview" label, which exists only when a preview
        // callback is set.
        return dialog.findChild<QLabel *>("picPreview")->pixmap().size();
    }

    // The folder and its files are removed when the fixture is destroyed.
    QTemporaryDir dir;
    std::map<QString, QSize> sizes;
    QStringList asked;
};

TEST_F(OpenDialog, ANameWithoutItsExtensionPreviewsTheDocumentAndOpensIt)
{
    file("mydoc.vlm", QSize(300, 100));
    file("other.vlm", QSize(100, 300));
    file("notes.txt");
    vlm::OpenFileDialog dialog(request(Documents));

    QListWidget *files = dialog.findChild<QListWidget *>("lstFiles");
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed.append(files->item(i)->text());
    // notes.txt is left out because the list shows only files matching the chosen type.
    EXPECT_EQ(listed, (QStringList{"mydoc.vlm", "other.vlm"}));

    // Five keystrokes pass through "m", "my" and so on. Only "mydoc" completes to an existing
    // file, mydoc.vlm, and that file is previewed at 300×100 fitted to 150×50.
    QTest::keyClicks(nameField(dialog), "mydoc");
    EXPECT_EQ(dialog.previewedFile(), dir.filePath("mydoc.vlm"));
    EXPECT_EQ(previewSize(dialog), QSize(150, 50));
    // Each name is read once, when the name first names it.
    EXPECT_EQ(asked, QStringList{"mydoc.vlm"});

    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOpen"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().path, dir.filePath("mydoc.vlm"));
    // The filter index reported in the choice counts from 1, like expectedExtension.
    EXPECT_EQ(dialog.choice().filterIndex, 1);
}

TEST_F(OpenDialog, SelectingAFilePreviewsItAndATallOneFitsItsHeight)
{
    file("mydoc.vlm", QSize(300, 100));
    file("other.vlm", QSize(100, 300));
    vlm::OpenFileDialog dialog(request(Documents));
    QListWidget *files = dialog.findChild<QListWidget *>("lstFiles");
    // Selecting a row copies its name into the name field, and that change drives the preview. The
    // 100×300 file fits to 50×150.
    files->setCurrentRow(1);
    EXPECT_EQ(nameField(dialog)->text(), "other.vlm");
    EXPECT_EQ(dialog.previewedFile(), dir.filePath("other.vlm"));
    EXPECT_EQ(previewSize(dialog), QSize(50, 150));
}

TEST_F(OpenDialog, ADamagedFileLeavesThePreviewAsItWas)
{
    file("mydoc.vlm", QSize(300, 100));
    file("broken.vlm");
    vlm::OpenFileDialog dialog(request(Documents));
    QTest::keyClicks(nameField(dialog), "mydoc");
    // broken.vlm is asked for, but its nullopt leaves mydoc's preview and the previewed path
    // unchanged.
    nameField(dialog)->setText("broken");
    EXPECT_EQ(asked, (QStringList{"mydoc.vlm", "broken.vlm"}));
    EXPECT_EQ(dialog.previewedFile(), dir.filePath("mydoc.vlm"));
    EXPECT_EQ(previewSize(dialog), QSize(150, 50));
}

TEST_F(OpenDialog, TheGifTypeCompletesANameAndAPictureNameKeepsItsOwnExtension)
{
    file("logo.gif", QSize(20, 10));
    file("logo.bmp", QSize(10, 20));
    vlm::OpenFileDialog dialog(request(Pictures));
    // The combo box counts from 0, so index 2 is the GIF type, which is filter index 3 in the
    // choice.
    dialog.findChild<QComboBox *>("cboFileType")->setCurrentIndex(2);
    QTest::keyClicks(nameField(dialog), "logo");
    EXPECT_EQ(dialog.previewedFile(), dir.filePath("logo.gif"));
    // Appending ".bmp" gives a name with its own listed extension, so the GIF type no longer
    // completes it.
    QTest::keyClicks(nameField(dialog), ".bmp");
    EXPECT_EQ(dialog.previewedFile(), dir.filePath("logo.bmp"));
    dialog.accept();
    EXPECT_EQ(dialog.choice().path, dir.filePath("logo.bmp"));
    // The chosen type stays GIF even though the file taken is a bitmap.
    EXPECT_EQ(dialog.choice().filterIndex, 3);
}

TEST_F(OpenDialog, OpenTakesTheTypedNameNotAFileSelectedBefore)
{
    file("mydoc.vlm", QSize(300, 100));
    file("other.vlm", QSize(100, 300));
    vlm::OpenFileDialog dialog(request(Documents));
    dialog.show();
    dialog.findChild<QListWidget *>("lstFiles")->setCurrentRow(1); // other.vlm
    nameField(dialog)->setText("mydoc");
    // Return accepts with the completed typed name, and the earlier list selection of other.vlm is
    // discarded.
    QTest::keyClick(nameField(dialog), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().path, dir.filePath("mydoc.vlm"));

    // A name that names no file is taken as typed (the caller reports it).
    vlm::OpenFileDialog again(request(Documents));
    nameField(again)->setText("gone");
    again.accept();
    EXPECT_EQ(again.choice().path, dir.filePath("gone"));
}

TEST_F(OpenDialog, AFolderNameOpensTheFolderAndIsNeverTaken)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    file("sub/inner.vlm", QSize(30, 30));
    vlm::OpenFileDialog dialog(request(Documents));
    dialog.show();
    // A name that is a folder makes accept open the folder instead of closing the dialog. The name
    // field and the preview are cleared, and the list then shows the folder's contents.
    nameField(dialog)->setText("sub");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.folder(), dir.filePath("sub"));
    EXPECT_TRUE(nameField(dialog)->text().isEmpty());
    EXPECT_EQ(dialog.findChild<QListWidget *>("lstFiles")->item(0)->text(), "inner.vlm");
    EXPECT_TRUE(dialog.previewedFile().isEmpty());

    // ".." in the folder list goes back up.
    QListWidget *folders = dialog.findChild<QListWidget *>("lstFolders");
    ASSERT_EQ(folders->item(0)->text(), "..");
    // Emitting the signal directly stands in for double-clicking or pressing Enter on the item.
    emit folders->itemActivated(folders->item(0));
    EXPECT_EQ(dialog.folder(), dir.path());
    dialog.reject();
}

TEST_F(OpenDialog, AFileThatMustExistIsAskedForAgain)
{
    vlm::FileDialogRequest r = request({{"SQLite Database", "*.db"}});
    // With mustExist set, a name that names no file keeps the dialog open and shows exactly one
    // "File not found." message through the recorded messages.
    r.mustExist = true;
    vlm::OpenFileDialog dialog(r);
    dialog.show();
    nameField(dialog)->setText("missing");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("File not found."));
    dialog.reject();
}

TEST_F(OpenDialog, WithoutAPreviewThereIsNoPreviewArea)
{
    vlm::FileDialogRequest r = request(Documents);
    // An empty preview callback means the dialog builds no preview label at all; the title is
    // still taken from the request.
    r.preview = {};
    vlm::OpenFileDialog dialog(r);
    EXPECT_EQ(dialog.findChild<QLabel *>("picPreview"), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Open Document");
}

} // namespace
