#pragma once
// The settings of a numbering sequence and the text printed for a sequence
// number: prefix, start + sequence number x increment padded to a digit
// count, suffix. Auto-number objects and serialized barcodes own one and
// store it inside their record as "<#AT#>" ... "<##AT##>".

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the padding digits become.
namespace PrependOption {
constexpr int32_t Zeros = 0;
constexpr int32_t Spaces = 1;
constexpr int32_t Dropped = 2;
} // namespace PrependOption

class clsSerializedData {
public:
    clsSerializedData();

    // Start 1, increment 1, no padding, per copy, no prefix or suffix, zeros.
    void initializeObject();
    // Every setting of the other.
    void assignObject(const clsSerializedData &other) { *this = other; }

    // Fields from the first occurrence of each tag in the owner's whole
    // record (tags without regard to case). Numbers by their leading number,
    // a missing one reading 0 and one out of range keeping its value; per
    // copy only for "true" in any case; a missing prefix or suffix reads "".
    void readObject(QByteArrayView buffer);
    // The settings record, one CRLF-ended line a field.
    QByteArray writeObject() const;

    void setFixedLength(int32_t value) { fixedLength_ = value; }
    int32_t getFixedLength() const { return fixedLength_; }
    void setIncrement(int32_t value) { increment_ = value; }
    int32_t getIncrement() const { return increment_; }
    void setMin(int32_t value) { min_ = value; }
    int32_t getMin() const { return min_; }
    void setPerCopy(bool value) { perCopy_ = value; }
    bool isPerCopy() const { return perCopy_; }
    void setPrefix(const QString &text) { prefix_ = text; }
    const QString &getPrefix() const { return prefix_; }
    void setSuffix(const QString &text) { suffix_ = text; }
    const QString &getSuffix() const { return suffix_; }
    void setPrependOption(int32_t value) { prependOption_ = value; }
    int32_t getPrependOption() const { return prependOption_; }

    // Prefix + the number of the sequence number + suffix. A number outside
    // the 32-bit range, or a digit count above 32767, throws vlm::Error 6
    // (overflow) for the caller to report.
    QString generateAutoNumber(int32_t sequenceNumber) const;

private:
    int32_t fixedLength_;
    int32_t increment_;
    int32_t min_;
    bool perCopy_;
    QString prefix_;
    QString suffix_;
    int32_t prependOption_;
};
