// Every input that once made a fuzz target fail, run through it again:
// each must now go through without a crash or a hang.

#include "tests/fuzz/targets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(FuzzRegressions, EveryInputThatOnceFailedGoesThrough)
{
    int argc = 0;
    vlm::fuzz::setUp(&argc, nullptr);
    int inputs = 0;
    for (const vlm::fuzz::Target &target : vlm::fuzz::targets()) {
        const QDir folder(QStringLiteral(VLM_FUZZ_FOLDER "/regressions/") + QLatin1String(target.name));
        for (const QString &name : folder.entryList(QDir::Files)) {
            SCOPED_TRACE(std::string(target.name) + "/" + name.toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            target.run(file.readAll());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "the regression cases were not found";
}

} // namespace
