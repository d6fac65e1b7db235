#include "shell/commandline.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *line;
    const char *document;
};

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, TakesTheFirstTokenWhenItNamesADocument)
{
    EXPECT_EQ(vlm::commandLineDocument(QString::fromUtf8(GetParam().line)).toStdString(),
              GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(LineCase{"\"/home/ann/My Cards/a b.VLM\" word", "/home/ann/My Cards/a b.VLM"},
                      LineCase{"/tmp/x.vlm", "/tmp/x.vlm"},
                      LineCase{"   /tmp/x.vlm second third", "/tmp/x.vlm"},
                      LineCase{"\"  padded.vlm  \"", "padded.vlm"}, LineCase{"/tmp/x.txt", ""},
                      LineCase{"ab\"c.vlm", ""}, LineCase{"\"/tmp/a b.vlm", ""}, LineCase{"x.vlmx", ""},
                      LineCase{"vlm", ""}, LineCase{"\"\" x.vlm", ""}, LineCase{"", ""},
                      LineCase{"    ", ""}));

TEST(CommandLineOf, QuotesArgumentsThatHoldABlankSoThatTheFirstStaysWhole)
{
    struct Case {
        QStringList arguments;
        QString line;
        QString document;
    } cases[] = {
        {{"/home/ann/My Cards/a.vlm", "--other"},
         "\"/home/ann/My Cards/a.vlm\" --other",
         "/home/ann/My Cards/a.vlm"},
        {{"/tmp/x.vlm"}, "/tmp/x.vlm", "/tmp/x.vlm"},
        {{"", "/tmp/x.vlm"}, "\"\" /tmp/x.vlm", ""},
        {{}, "", ""},
    };
    for (const Case &c : cases) {
        const QString line = vlm::commandLineOf(c.arguments);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(vlm::commandLineDocument(line), c.document) << line.toStdString();
    }
}

} // namespace
