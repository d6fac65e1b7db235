#pragma once
// A profile file: "[section]" lines followed by "key=value" lines, stored in
// the Windows code page with CR LF line ends. Section and key names are
// compared without regard to case and the first match wins. A value is the
// text after the first "=", without surrounding blanks, read whole; "key="
// reads as the empty text. Writing keeps every other line of the file as it
// was, byte for byte.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vlm {

class IniFile {
public:
    // The largest file read: a profile of the program's own is a few
    // kilobytes.
    static constexpr qint64 SizeBudget = qint64(1) << 20;

    // Reads the file; a missing or unreadable file reads as empty, and so
    // does one that is no regular file (a FIFO, a device) or is larger than
    // the budget, which is never read.
    explicit IniFile(const QString &path);

    // The value of a key; nothing when the section or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // The value of a key, or the default when the section or the key is missing.
    QString value(QStringView section, QStringView key, const QString &defaultValue) const;

    // Sets a key: its line is rewritten where it stands, or the key is added
    // at the end of its section, or the section is added at the end of the
    // file. A line break inside the value becomes a blank, so that the value
    // stays on its line.
    void setValue(QStringView section, QStringView key, QStringView value);

    // Writes the file whole or not at all (platform/filecontents.h),
    // creating it when missing. False when it cannot be written: a missing
    // folder or a file without write permission (no reason given), a full
    // disk, or a file that exists but was refused when read (it stays as
    // it is); the reason then goes to `failure` when one is given.
    bool save(QString *failure = nullptr) const;

private:
    // Index of the header line of a section, or -1.
    qsizetype findSection(QStringView section) const;
    // Index of a key's line in the section that starts at a header, or -1.
    qsizetype findKey(qsizetype header, QStringView key) const;
    // Index one past the last line of the section that starts at a header.
    qsizetype sectionEnd(qsizetype header) const;

    QString path_;
    QString refused_;         // why an existing file was not read; "" when it was
    QList<QByteArray> lines_; // without their line ends
};

} // namespace vlm
