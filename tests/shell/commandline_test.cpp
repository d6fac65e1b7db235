/*
 * Checks how the shell picks the document out of a command line, how it builds a line from
 * arguments, and how it reads program options. commandLineDocument must take only the first token,
 * and only if that token ends in .vlm in any letter case; blanks inside quotes are trimmed.
 * commandLineOf quotes arguments so that the first argument comes back whole through
 * commandLineDocument. programOptions is first checked in-process for which answer wins. The built
 * program is then started without a display, to show that help, version and unknown options answer
 * before any window could open.
 */
#include "shell/commandline.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// One command line and the document expected from it; an empty string means no document.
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

// A quoted first token keeps its blanks and leading blanks are skipped. A wrong or longer
// extension gives no document, and so do a bare extension, an unclosed quote, a quote inside a
// token, an empty quoted first token, an empty line and a blank line.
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
    // Each built line must also give back its expected document: a round trip from arguments to
    // line to document.
    for (const Case &c : cases) {
        const QString line = vlm::commandLineOf(c.arguments);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(vlm::commandLineDocument(line), c.document) << line.toStdString();
    }
}

} // namespace

namespace {

// Help or version wins even after an unknown option, and between the two the first one given wins.
// A file name or a lone "-" still starts the program. "-v" and an option with "=" appended count
// as unknown, and only the first unknown one is named.
TEST(ProgramOptions, HelpOrVersionAnywhereWinsAndTheFirstUnknownOptionIsRefused)
{
    using vlm::ProgramOptions;
    struct Case {
        QStringList arguments;
        ProgramOptions::Answer answer;
        QString unknown;
    } cases[] = {
        {{}, ProgramOptions::Start, ""},
        {{"/tmp/card.vlm"}, ProgramOptions::Start, ""},
        {{"-"}, ProgramOptions::Start, ""},
        {{"--help"}, ProgramOptions::Help, ""},
        {{"-h"}, ProgramOptions::Help, ""},
        {{"/tmp/card.vlm", "--version"}, ProgramOptions::Version, ""},
        {{"--bogus", "--help"}, ProgramOptions::Help, ""},
        {{"--version", "--help"}, ProgramOptions::Version, ""},
        {{"/tmp/card.vlm", "--bogus", "-x"}, ProgramOptions::Unknown, "--bogus"},
        {{"-v"}, ProgramOptions::Unknown, "-v"},
        {{"--help=me"}, ProgramOptions::Unknown, "--help=me"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramOptions options = vlm::programOptions(c.arguments);
        EXPECT_EQ(options.answer, c.answer);
        EXPECT_EQ(options.unknown, c.unknown);
    }
}

// The exit code, or -1 when the process did not exit normally, and both output streams as text.
struct ProgramRun {
    int status;
    QString output;
    QString errors;
};

// The program built beside the test, on the given platform.
ProgramRun vellumo(const QStringList &arguments, const QString &platform)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The caller picks the Qt platform. Removing DISPLAY and WAYLAND_DISPLAY leaves xcb no display
    // to reach.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vellumo"), arguments);
    // Waits up to 30 seconds. A process still running is killed and reported as a failure before
    // its results are read.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "vellumo " << arguments.join(' ').toStdString() << " did not end";
    }
    // A crash or a kill gives -1, which never matches the expected 0 or 2.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

TEST(ProgramOptions, HelpAndVersionAnswerOnStandardOutputWithoutADisplay)
{
    // Without a display the window could not start: an answer shows that
    // nothing but the answer ran.
    for (const char *option : {"--help", "-h"}) {
        // The file name before the option shows that help is found after a document argument.
        const ProgramRun run = vellumo({"/tmp/card.vlm", QLatin1String(option)}, "xcb");
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.output.startsWith("Usage: vellumo [FILE.vlm]\n")) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("--version")) << run.output.toStdString();
        EXPECT_EQ(run.errors, "");
    }
    const ProgramRun version = vellumo({"--version"}, "xcb");
    EXPECT_EQ(version.status, 0) << version.errors.toStdString();
    // The version text must be exactly one line built from VLM_VERSION.
    EXPECT_EQ(version.output, "vellumo " VLM_VERSION "\n");
    EXPECT_EQ(version.errors, "");
}

TEST(ProgramOptions, AnUnknownOptionIsNamedAndStartsNothingWhileQtsOwnAreTaken)
{
    // Qt's own -platform offscreen is consumed rather than reported, and offscreen could open a
    // window. So exit status 2, empty output and the named option show the refusal came before any
    // start.
    const ProgramRun run = vellumo({"-platform", "offscreen", "--bogus", "/tmp/card.vlm"}, "xcb");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(run.errors.contains("unknown option --bogus")) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("-platform")) << run.errors.toStdString();
}

} // namespace
