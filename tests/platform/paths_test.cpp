#include "platform/paths.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using vlm::Paths;

TEST(Paths, FollowTheProgramFolderAndComeBack)
{
    {
        vlm::test::TempProgramFolder folder;
        EXPECT_EQ(Paths::programFolder(), folder.path());
        EXPECT_EQ(Paths::writableFolder(), folder.path());
        EXPECT_EQ(Paths::iniPath(), folder.path() + "/vlm.ini");
        EXPECT_EQ(Paths::recentFilesPath(), folder.path() + "/res.voi");
        EXPECT_EQ(Paths::tempFolder(), folder.path() + "/temp");
        EXPECT_EQ(Paths::templatesFolder(), folder.path() + "/templates");
        EXPECT_EQ(Paths::clipartFolder(), folder.path() + "/clipart");
    }
    EXPECT_EQ(Paths::programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(Paths::executableFolder(), QCoreApplication::applicationDirPath());
}

TEST(Paths, StoredBackslashesBecomeSeparators)
{
    EXPECT_EQ(Paths::fromStored("C:\\data\\cards\\one.vlm"), QString("C:/data/cards/one.vlm"));
    EXPECT_EQ(Paths::fromStored("/already/fine"), QString("/already/fine"));
}
