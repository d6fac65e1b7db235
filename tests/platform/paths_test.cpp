#include "platform/paths.h"
#include "platform/services.h"
#include "platform/usersettings.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using vlm::Paths;

namespace {

// An environment variable set for the test's life, put back after it.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char *name, const QString &value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , kept_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentSetting()
    {
        if (had_)
            qputenv(name_, kept_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray kept_;
};

int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

TEST(Paths, FollowTheProgramFolderAndComeBack)
{
    {
        vlm::test::TempProgramFolder folder;
        EXPECT_EQ(Paths::programFolder(), folder.path());
        EXPECT_EQ(Paths::writableFolder(), folder.path());
        EXPECT_EQ(Paths::iniPath(), folder.path() + "/vlm.ini");
        EXPECT_EQ(Paths::recentFilesPath(), folder.path() + "/res.voi");
        EXPECT_EQ(Paths::userSettingsPath("Vellumo"), folder.path() + "/Vellumo.conf");
        EXPECT_EQ(Paths::tempFolder(), folder.path() + "/temp");
        EXPECT_EQ(Paths::templatesFolder(), folder.path() + "/templates");
        EXPECT_EQ(Paths::clipartFolder(), folder.path() + "/clipart");
    }
    EXPECT_EQ(Paths::programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(Paths::executableFolder(), QCoreApplication::applicationDirPath());
}

// Only a folder that holds the build's mark keeps what its programs write:
// the build folder these tests run from does, a folder like an installed
// one does not.
TEST(Paths, OnlyTheBuildFolderKeepsTheProgramsFilesBesideThem)
{
    EXPECT_TRUE(Paths::keepsFilesBeside(Paths::executableFolder()));
    const QTemporaryDir installed;
    for (const char *file : {"vellumo", "vlmrender", "libvlmimg.so", "TIPOFTHEDAY.TXT"})
        QFile(installed.filePath(QLatin1String(file))).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Paths::keepsFilesBeside(installed.path()));
    QFile::copy(Paths::executableFolder() + "/vellumo-build-folder",
                installed.filePath("vellumo-build-folder"));
    EXPECT_TRUE(Paths::keepsFilesBeside(installed.path()));
    EXPECT_FALSE(Paths::keepsFilesBeside(installed.filePath("missing")));
}

// Both programs share the user's folders under the name Vellumo, whatever
// the running program is called.
TEST(Paths, TheUsersFoldersAreVellumosForEveryProgram)
{
    const QTemporaryDir home;
    const EnvironmentSetting config("XDG_CONFIG_HOME", home.filePath("config"));
    const EnvironmentSetting cache("XDG_CACHE_HOME", home.filePath("cache"));
    const QString name = QCoreApplication::applicationName();
    for (const char *program : {"Vellumo", "vlmrender"}) {
        SCOPED_TRACE(program);
        QCoreApplication::setApplicationName(QLatin1String(program));
        EXPECT_EQ(Paths::userSettingsFolder(), home.filePath("config/Vellumo"));
        EXPECT_EQ(Paths::userTempFilesFolder(), home.filePath("cache/Vellumo"));
    }
    QCoreApplication::setApplicationName(name);
    EXPECT_TRUE(QFileInfo(home.filePath("config/Vellumo")).isDir());
    EXPECT_TRUE(QFileInfo(home.filePath("cache/Vellumo")).isDir());
}

// A cache folder that cannot be made (here, under a file) gives the user's
// own folder in TMPDIR, private; a folder of that name open to others is
// never taken.
TEST(Paths, WithoutACacheFolderTheTempFilesGoToAPrivateFolderInTmpdir)
{
    const QTemporaryDir home;
    QFile(home.filePath("file")).open(QIODevice::WriteOnly);
    const EnvironmentSetting cache("XDG_CACHE_HOME", home.filePath("file"));
    const EnvironmentSetting tmp("TMPDIR", home.filePath("tmp"));
    QDir().mkpath(home.filePath("tmp"));
    const QString own = home.filePath("tmp/Vellumo-") + QString::number(::geteuid());
    EXPECT_EQ(Paths::userTempFilesFolder(), own);
    EXPECT_EQ(modeOf(own), 0700);
    EXPECT_EQ(Paths::userTempFilesFolder(), own) << "the same folder again";

    ASSERT_TRUE(QDir(own).removeRecursively());
    QDir().mkpath(own);
    ::chmod(QFile::encodeName(own).constData(), 0777);
    const QString other = Paths::userTempFilesFolder();
    EXPECT_NE(other, own);
    EXPECT_TRUE(other.startsWith(home.filePath("tmp/Vellumo-")));
    EXPECT_EQ(modeOf(other), 0700);
    EXPECT_EQ(modeOf(own), 0777) << "the open folder is left as it was";
}

// The program's own settings store (the printer chosen, the tip shown
// last) lies beside vlm.ini, in the same folder by the same rule.
TEST(Paths, TheSettingsStoreLiesBesideTheIniFile)
{
    vlm::test::TempProgramFolder folder;
    vlm::test::FakeServices fakes;
    fakes.install(vlm::services::userSettings, nullptr);
    vlm::userSettings().setValue("Vellumo", "Printer", "Name", "Office");
    EXPECT_EQ(vlm::userSettings().value("Vellumo", "Printer", "Name"), "Office");
    EXPECT_EQ(QFileInfo(Paths::iniPath()).absolutePath(),
              QFileInfo(folder.file("Vellumo.conf")).absolutePath());
    QFile store(folder.file("Vellumo.conf"));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_TRUE(store.readAll().contains("Name=Office"));
}

TEST(Paths, StoredBackslashesBecomeSeparators)
{
    EXPECT_EQ(Paths::fromStored("C:\\data\\cards\\one.vlm"), QString("C:/data/cards/one.vlm"));
    EXPECT_EQ(Paths::fromStored("/already/fine"), QString("/already/fine"));
}
