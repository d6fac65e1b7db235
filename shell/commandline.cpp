#include "shell/commandline.h"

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

} // namespace vlm
