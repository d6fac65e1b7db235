#pragma once
// Stored records: runs of fields "<#NAME#>value<##NAME##>", each as a rule
// followed by a line break. Every field is read on its own: a missing field
// reads "", a field whose strict conversion fails keeps the current value,
// and a field read by its leading number reads 0.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vlm {

QByteArray beginTag(QByteArrayView name); // "<#NAME#>"
QByteArray endTag(QByteArrayView name);   // "<##NAME##>"

// User text as a record stores it: code-page bytes (platform/cp1252.h
// toStoredCp1252, so that characters beyond the code page come back) in
// which each "<#" (the
// start of every tag) gets a 0x01 byte between "<" and "#", and each "<",
// 0x01 bytes, "#" one more, so that no text ever ends or splits the record
// around it. A text without "<#" is stored as it stands; reading takes the
// added byte away again, so older records read as they always did.
QByteArray storedText(QStringView text);
QString textFromStored(QByteArrayView bytes);

class TaggedReader {
public:
    // Tags are compared without regard to case unless told otherwise.
    explicit TaggedReader(QByteArrayView record, bool ignoreCase = true);

    // The raw value; "" when a tag is missing or the tags are misordered.
    QByteArray bytes(QByteArrayView name) const;
    // The value as user text (textFromStored).
    QString text(QByteArrayView name) const;
    // True when the field exists (both tags, in order).
    bool has(QByteArrayView name) const;

    // Strict conversions: on failure the value is left unchanged and the
    // answer is false.
    bool read(QByteArrayView name, int32_t &value) const;
    bool read(QByteArrayView name, int16_t &value) const;
    bool read(QByteArrayView name, double &value) const;
    bool read(QByteArrayView name, bool &value) const;
    bool read(QByteArrayView name, uint32_t &value) const; // a colour: 0 to 16777215 and beyond

    // The number the value starts with; 0 when it starts with none.
    double leading(QByteArrayView name) const;

    QByteArrayView record() const { return record_; }

private:
    QByteArrayView record_;
    int mode_;
};

class TaggedWriter {
public:
    // Appends "<#NAME#>value<##NAME##>" and a line break.
    TaggedWriter &add(QByteArrayView name, QByteArrayView value);
    // User text, as storedText gives it.
    TaggedWriter &add(QByteArrayView name, const QString &value);
    TaggedWriter &add(QByteArrayView name, const char *value) { return add(name, QByteArrayView(value)); }
    TaggedWriter &add(QByteArrayView name, int32_t value);
    TaggedWriter &add(QByteArrayView name, uint32_t value);
    TaggedWriter &add(QByteArrayView name, double value);
    TaggedWriter &add(QByteArrayView name, bool value);
    // Appends bytes as they stand.
    TaggedWriter &raw(QByteArrayView bytes);

    const QByteArray &result() const { return out_; }

private:
    QByteArray out_;
};

} // namespace vlm
