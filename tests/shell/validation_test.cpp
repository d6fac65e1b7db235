/*
 * These tests build a throw-away installation and check modValidation::checkInstallation against
 * it. When the library, both image-format plugins and the catalogue exist, it returns true and
 * shows no box. When files are missing, it shows one warning listing each missing path in checking
 * order, and returns according to the answer. The Installation fixture fills InstallationFolders
 * from the temporary root in SetUp, and its put helpers lay out the files. The scripted messages
 * record every box shown and hand back the answer set with answer(), so each check clears them
 * first to count from zero.
 */
#include "shell/modValidation.h"
#include "tests/support/scriptedmessages.h"

#include "platform/paths.h"
#include "platform/vlmimg.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vlm::MessageAnswer;
using vlm::test::messages;

// An installation in a throw-away folder: the program's library folder, two
// plugin folders (Qt's own first) and the templates folder.
class Installation : public ::testing::Test {
protected:
    // Every folder lies under root_, so each test starts with no files. Plugin folder 1 is the
    // same "bin" folder as the library.
    void SetUp() override
    {
        folders_.libraryFolder = root_.filePath("bin");
        folders_.pluginFolders = {root_.filePath("qt/plugins"), root_.filePath("bin")};
        folders_.templatesFolder = root_.filePath("bin/templates");
    }

    // mkpath first, so a file can go into a folder that does not exist yet. A failed ASSERT_TRUE
    // here only returns from this helper, not from the test.
    void put(const QString &folder, const QString &name)
    {
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    void putLibrary() { put(folders_.libraryFolder, "libvlmimg.so"); }
    // Plugins go into the imageformats subfolder of the chosen plugin folder, folder 0 unless one
    // is given.
    void putPlugin(const QString &name, int folder = 0)
    {
        put(folders_.pluginFolders[folder] + "/imageformats", name);
    }
    void putCatalogue() { put(folders_.templatesFolder, "vlml.vdb"); }
    void putEverything()
    {
        putLibrary();
        putPlugin("libqjpeg.so");
        putPlugin("libqgif.so");
        putCatalogue();
    }

    QString libraryPath() const { return folders_.libraryFolder + "/libvlmimg.so"; }
    // Always built from folder 0, so a missing plugin is expected to be reported under the first
    // plugin folder, even though a copy in folder 1 also satisfies the check.
    QString pluginPath(const QString &name) const
    {
        return folders_.pluginFolders[0] + "/imageformats/" + name;
    }
    QString cataloguePath() const { return folders_.templatesFolder + "/vlml.vdb"; }
    // The report names the catalogue with a blank before its file name.
    QString catalogueLine() const { return folders_.templatesFolder + "/ vlml.vdb"; }

    // For {a, b} this gives "CORRUPTED INSTALLATION\r\n\r\nmissing file a\r\nmissing file
    // b\r\n\r\nDo you wish to continue.": one blank line after the heading and one before the
    // question.
    static QString boxText(const QStringList &missing)
    {
        QString text = "CORRUPTED INSTALLATION\r\n";
        for (const QString &path : missing)
            text += "\r\nmissing file " + path;
        return text + "\r\n\r\nDo you wish to continue.";
    }

    QTemporaryDir root_;
    modValidation::InstallationFolders folders_;
};

TEST_F(Installation, CompleteGoesOnWithoutABox)
{
    putEverything();
    EXPECT_TRUE(modValidation::checkInstallation(folders_));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(Installation, NamesEachMissingFileInTheWarning)
{
    struct Case {
        QString path;
        QString reported;
    };
    // Only the catalogue's case reports a text that differs from the path that is removed.
    const Case cases[] = {{libraryPath(), libraryPath()},
                          {pluginPath("libqjpeg.so"), pluginPath("libqjpeg.so")},
                          {pluginPath("libqgif.so"), pluginPath("libqgif.so")},
                          {cataloguePath(), catalogueLine()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each round puts back every file, including the one removed in the round before, then
        // removes just one, so exactly one path is missing.
        putEverything();
        ASSERT_TRUE(QFile::remove(c.path));
        messages().clear();

        // Unanswered, the box takes its default button: No.
        EXPECT_FALSE(modValidation::checkInstallation(folders_));
        ASSERT_EQ(messages().shown().size(), 1u);
        const vlm::MessageRequest &box = messages().shown()[0];
        EXPECT_EQ(box.text, boxText({c.reported}));
        EXPECT_EQ(box.title, "Warning");
        EXPECT_EQ(box.icon, vlm::MessageIcon::Error);
        EXPECT_EQ(box.buttons, vlm::MessageButtons::YesNo);
        EXPECT_EQ(box.defaultButton, 1); // No
    }
}

TEST_F(Installation, ListsSeveralMissingFilesOneUnderTheOtherInCheckingOrder)
{
    // The library and the GIF plugin are absent. Their expected order shows that the library is
    // checked before the plugins.
    putPlugin("libqjpeg.so");
    putCatalogue();
    modValidation::checkInstallation(folders_);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, boxText({libraryPath(), pluginPath("libqgif.so")}));

    messages().clear();
    // Removing the whole root leaves all four files missing, and they are listed library, JPEG,
    // GIF, catalogue.
    QDir(root_.path()).removeRecursively();
    modValidation::checkInstallation(folders_);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              boxText({libraryPath(), pluginPath("libqjpeg.so"), pluginPath("libqgif.so"), catalogueLine()}));
}

TEST_F(Installation, APluginInAnyOfQtsFoldersCounts)
{
    putLibrary();
    putCatalogue();
    // Both plugins exist only in folder 1, under bin/imageformats.
    putPlugin("libqjpeg.so", 1);
    putPlugin("libqgif.so", 1);
    EXPECT_TRUE(modValidation::checkInstallation(folders_));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(Installation, TheAnswerDecidesWhetherTheProgramGoesOn)
{
    struct Case {
        MessageAnswer answer;
        bool goesOn;
    } cases[] = {{MessageAnswer::No, false}, {MessageAnswer::Yes, true}};
    // No file is put in this test, so every round finds all four missing and shows one box. The
    // scripted answer alone decides the result.
    for (const Case &c : cases) {
        messages().clear();
        messages().answer(c.answer);
        EXPECT_EQ(modValidation::checkInstallation(folders_), c.goesOn);
        EXPECT_EQ(messages().shown().size(), 1u);
    }
}

TEST(InstalledFolders, LookWhereTheProgramLoadsFrom)
{
    const modValidation::InstallationFolders folders = modValidation::installedFolders();
    EXPECT_EQ(folders.libraryFolder + "/libvlmimg.so", vlm::ImageLibrary::libraryPath());
    EXPECT_EQ(folders.templatesFolder, vlm::Paths::templatesFolder());
    ASSERT_FALSE(folders.pluginFolders.isEmpty());
    // Qt's own plugins path must come first, the same order the fixture uses.
    EXPECT_EQ(folders.pluginFolders[0], QLibraryInfo::path(QLibraryInfo::PluginsPath));
}

} // namespace
