/*
 * Reads the document path and the program's options from the command line. commandLineDocument
 * scans one raw string, and commandLineOf rebuilds such a string from arguments that are already
 * split. programOptions classifies the arguments for answerProgramOptions, which prints the help,
 * the version or a refusal and returns the exit status, or nothing when the program should go on
 * starting.
 */
#include "shell/commandline.h"

#include <cstdio>

namespace vlm {

QString commandLineDocument(const QString &commandLine)
{
    const QChar blank = QLatin1Char(' ');
    const QChar quote = QLatin1Char('"');
    qsizetype i = 0;
    while (i < commandLine.size() && commandLine[i] == blank)
        ++i;
    if (i == commandLine.size())
        return QString();

    QString token;
    if (commandLine[i] == quote) {
        // A quoted token keeps its inner blanks: for "My Card.vlm" followed by more words, the
        // token is My Card.vlm. With no closing quote the whole line gives no document.
        const qsizetype closing = commandLine.indexOf(quote, i + 1);
        if (closing < 0)
            return QString();
        token = commandLine.mid(i + 1, closing - i - 1);
    } else {
        for (; i < commandLine.size() && commandLine[i] != blank; ++i) {
            if (commandLine[i] == quote)
                return QString();
            token += commandLine[i];
        }
    }
    token = token.trimmed();
    // The test is on the last four characters in lower case, so card.VLM is kept and card.txt
    // gives "". A quoted empty token passes through as "".
    if (!token.isEmpty() && token.right(4).toLower() != QLatin1String(".vlm"))
        return QString();
    return token;
}

QString commandLineOf(const QStringList &arguments)
{
    QStringList words;
    for (const QString &argument : arguments)
        words.append(argument.isEmpty() || argument.contains(QLatin1Char(' '))
                         ? QLatin1Char('"') + argument + QLatin1Char('"')
                         : argument);
    return words.join(QLatin1Char(' '));
}

ProgramOptions programOptions(const QStringList &arguments)
{
    ProgramOptions options;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {ProgramOptions::Help, {}};
        if (argument == QLatin1String("--version"))
            return {ProgramOptions::Version, {}};
        // Help or version returns at once wherever it appears, even after an unknown option. Only
        // the first unknown option is kept, because once answer is Unknown the condition fails for
        // every later one.
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")
            && options.answer == ProgramOptions::Start)
            options = {ProgramOptions::Unknown, argument};
    }
    return options;
}

std::optional<int> answerProgramOptions(const QStringList &arguments, bool beforeQt)
{
    const ProgramOptions options = programOptions(arguments);
    switch (options.answer) {
    case ProgramOptions::Help:
        std::fputs("Usage: vellumo [FILE.vlm]\n"
                   "Designs business cards, envelopes, labels and barcode labels, and prints\n"
                   "them over sheets of label stock, filled from a database and numbered.\n"
                   "\n"
                   "  FILE.vlm     the document to open\n"
                   "  -h, --help   show this help and end\n"
                   "  --version    show the program's version and end\n"
                   "\n"
                   "Qt's own options (-platform, -style, -display, ...) are taken too.\n",
                   stdout);
        return 0;
    case ProgramOptions::Version: std::fputs("vellumo " VLM_VERSION "\n", stdout); return 0;
    case ProgramOptions::Unknown:
        // Before Qt has removed its own options, an option such as -platform still looks unknown
        // here, so the refusal waits for the call made after Qt.
        if (beforeQt)
            return std::nullopt;
        std::fprintf(stderr, "vellumo: unknown option %s (vellumo --help lists the options)\n",
                     qPrintable(options.unknown));
        return 2;
    case ProgramOptions::Start: break;
    }
    return std::nullopt;
}

} // namespace vlm
