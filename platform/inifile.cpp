/*
 * Holds a profile file as its lines without line ends: lookups find a section header and then a
 * key before the next header, setValue edits or inserts one line, and save joins every line with
 * CR LF and replaces the file whole. A file refused when read keeps its reason, which stops save.
 */
#include "platform/inifile.h"

#include "platform/cp1252.h"
#include "platform/filecontents.h"

#include <QDir>
#include <QFileInfo>

namespace vlm {
namespace {

// A line whose first non-blank is [ counts as a header even without a ], so it also ends the
// section before it.
bool isHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

// The name of a "[name]" line.
QString headerName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    const qsizetype close = t.indexOf(']');
    // "[ Main ]" gives "Main"; without a ] the rest of the line after the [ is the name.
    return fromCp1252(t.mid(1, close < 0 ? -1 : close - 1).trimmed());
}

bool sameName(const QByteArray &bytes, QStringView name)
{
    return fromCp1252(bytes).compare(name, Qt::CaseInsensitive) == 0;
}

QByteArray keyLine(QStringView key, QStringView value)
{
    QString v = value.toString();
    // The CR LF pair is replaced first so that it becomes one blank, not two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return toCp1252(key) + '=' + toStoredCp1252(v);
}

} // namespace

IniFile::IniFile(const QString &path)
    : path_(path)
{
    // A missing file leaves no refusal, so save may create it.
    if (!QFileInfo::exists(path))
        return;
    QString failure;
    const std::optional<QByteArray> read = readWholeFile(path, SizeBudget, &failure);
    if (!read) {
        refused_ = failure;
        return;
    }
    const QByteArray &bytes = *read;
    if (bytes.isEmpty())
        return;
    // Text ending in a line end splits into one empty piece too many, which is dropped so that
    // saving does not add a blank line.
    lines_ = bytes.split('\n');
    if (bytes.endsWith('\n'))
        lines_.removeLast();
    // The CR left before each LF is removed, so files with LF or CR LF ends both read; save writes
    // CR LF for all.
    for (QByteArray &line : lines_)
        if (line.endsWith('\r'))
            line.chop(1);
}

qsizetype IniFile::findSection(QStringView section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (isHeader(lines_[i]) && headerName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < lines_.size() && !isHeader(lines_[i]))
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, QStringView key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const qsizetype eq = lines_[i].indexOf('=');
        if (eq >= 0 && sameName(lines_[i].left(eq).trimmed(), key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    const QByteArray &text = lines_[line];
    // Everything after the first = is the value: "a=b=c" reads as "b=c".
    return fromStoredCp1252(text.mid(text.indexOf('=') + 1).trimmed());
}

QString IniFile::value(QStringView section, QStringView key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

void IniFile::setValue(QStringView section, QStringView key, QStringView value)
{
    qsizetype header = findSection(section);
    if (header < 0) {
        lines_.append('[' + toCp1252(section) + ']');
        lines_.append(keyLine(key, value));
        return;
    }
    const qsizetype line = findKey(header, key);
    if (line >= 0) {
        lines_[line] = keyLine(key, value);
        return;
    }
    // After the section's last line that is not blank.
    qsizetype at = sectionEnd(header);
    // With a key followed by two blank lines and then the next header, the new key goes right
    // after that key, so the blanks still separate the sections.
    while (at > header + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, keyLine(key, value));
}

bool IniFile::save(QString *failure) const
{
    const auto fail = [&](const QString &reason) {
        if (failure)
            *failure = reason;
        return false;
    };
    if (!refused_.isEmpty())
        return fail(QStringLiteral("It was not read, so it is left as it is: ") + refused_);
    const QFileInfo info(path_);
    if (!info.dir().exists() || (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)))
        return fail(QString());
    QByteArray text;
    for (const QByteArray &line : lines_)
        text += line + "\r\n";
    if (const std::optional<QString> reason = replaceWholeFile(path_, text))
        return fail(*reason);
    return true;
}

} // namespace vlm
