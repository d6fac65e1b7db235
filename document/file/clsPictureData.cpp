/*
 * Writes and reads the picture record and counts stated pixels without unpacking. writeObject
 * compresses the picture, or reuses the kept stored bytes, and writes both sizes before the data.
 * readObject takes the first occurrence of each field and unpacks the picture only when the data's
 * length equals the compressed size; otherwise it can keep the bytes unshown. A thread-local
 * pointer chains the live UnshownCount objects of a thread, so readObject adds only to the
 * innermost one.
 */
#include "document/file/clsPictureData.h"

#include "common/failures.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "document/file/modCompression.h"

#include <optional>
#include <utility>

namespace {

// The value between a field's tags, first occurrence, exact case.
QByteArray field(QByteArrayView buffer, const char *name)
{
    // For "PICOS" the tags are "<#PICOS#>" and "<##PICOS##>".
    const QByteArray n(name);
    return modStringHandler::getTextBetween(buffer, "<#" + n + "#>", "<##" + n + "##>", 0,
                                            modStringHandler::BinaryCompare);
}

// A whole number as the record writes it; none for anything else.
std::optional<qint64> wholeNumber(const QByteArray &text)
{
    bool ok = false;
    // Trimming lets a value padded with blanks or a line break still parse; "12x" gives none.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The thread's own (platform/perthread.h).
thread_local clsPictureData::UnshownCount *unshownCount = nullptr;

} // namespace

// Each counter becomes the thread's current one and remembers the previous; the destructor
// restores it, so nested counters must end in reverse order of creation.
clsPictureData::UnshownCount::UnshownCount()
    : previous_(std::exchange(unshownCount, this))
{
}

clsPictureData::UnshownCount::~UnshownCount()
{
    unshownCount = previous_;
}

QByteArray clsPictureData::writeObject()
{
    // Reset first, so a record without a picture notes sizes 0.
    uncompressedSize_ = 0;
    compressedSize_ = 0;
    StoredPicture stored = unshown_;
    if (picture_.isNull() && stored.isEmpty())
        return getBeginSaveTag() + getEndSaveTag();
    if (!picture_.isNull()) {
        std::optional<vlm::CompressedPicture> packed = modCompression::compressPicture(picture_);
        // A picture that cannot be compressed is written as the empty record, and any kept bytes
        // are not used.
        if (!packed)
            return getBeginSaveTag() + getEndSaveTag();
        stored = {packed->uncompressedSize, std::move(packed->data)};
    }
    uncompressedSize_ = stored.uncompressedSize;
    compressedSize_ = stored.data.size();
    QByteArray out = getBeginSaveTag();
    out += "\r\n<#PICOS#>" + QByteArray::number(uncompressedSize_) + "<##PICOS##>\r\n";
    out += "<#PICCS#>" + QByteArray::number(compressedSize_) + "<##PICCS##>\r\n";
    out += "<#PICDT#>" + stored.data + "<##PICDT##>\r\n";
    out += getEndSaveTag();
    return out;
}

void clsPictureData::readObject(QByteArrayView buffer)
{
    // Clears everything first, so nothing from an earlier read survives a failed step.
    initializeObject();
    QByteArray data;
    // Each step on its own: a size that cannot be read stays 0.
    vlm::skippingFailures([&] {
        if (const std::optional<qint64> size = wholeNumber(field(buffer, "PICOS")))
            uncompressedSize_ = *size;
    });
    vlm::skippingFailures([&] {
        if (const std::optional<qint64> size = wholeNumber(field(buffer, "PICCS")))
            compressedSize_ = *size;
    });
    if (!vlm::skippingFailures([&] { data = field(buffer, "PICDT"); }))
        return;
    // The data travels as one character a byte, so the two lengths agree.
    if (data.size() != compressedSize_)
        return;
    picture_ = modCompression::decompressPicture(uncompressedSize_, data);
    // Bytes are kept only when unpacking failed, there is data and the declared size is above 0;
    // an empty data field keeps nothing.
    if (picture_.isNull() && !data.isEmpty() && uncompressedSize_ > 0) {
        unshown_ = {uncompressedSize_, data};
        if (unshownCount)
            ++unshownCount->count_;
    }
}

qint64 clsPictureData::statedPixels(QByteArrayView text)
{
    // The number between the tags after `at`, which moves past them.
    const auto numberAfter = [&](qsizetype &at, QByteArrayView begin,
                                 QByteArrayView end) -> std::optional<qint64> {
        // On success `at` moves past the end tag; on failure it stays where it was.
        const qsizetype from = text.indexOf(begin, at);
        const qsizetype to = from < 0 ? -1 : text.indexOf(end, from + begin.size());
        if (to < 0)
            return std::nullopt;
        at = to + end.size();
        return wholeNumber(text.sliced(from + begin.size(), to - from - begin.size()).toByteArray());
    };
    const QByteArrayView dataBegin = "<#PICDT#>", dataEnd = "<##PICDT##>";
    qint64 pixels = 0;
    // Each record's fields in the order writeObject writes them; its data,
    // as readObject takes it, up to the first end tag.
    for (qsizetype at = text.indexOf("<#PICOS#>"); at >= 0; at = text.indexOf("<#PICOS#>", at)) {
        const std::optional<qint64> uncompressed = numberAfter(at, "<#PICOS#>", "<##PICOS##>");
        const std::optional<qint64> compressed = numberAfter(at, "<#PICCS#>", "<##PICCS##>");
        // The data is looked for after the size fields; with no data end tag left, the scan stops.
        const qsizetype data = text.indexOf(dataBegin, at);
        const qsizetype end = data < 0 ? -1 : text.indexOf(dataEnd, data + dataBegin.size());
        if (end < 0)
            break;
        const qsizetype begin = data + dataBegin.size();
        // The next search for "<#PICOS#>" starts after this record's data, so tags inside the data
        // are never taken for a record.
        at = end + dataEnd.size();
        // Same rule as readObject: a PICCS of 100 with 99 bytes between the data tags counts
        // nothing.
        if (!uncompressed || !compressed || end - begin != *compressed)
            continue;
        if (const std::optional<QSize> size =
                vlm::statedPictureSize(*uncompressed, text.sliced(begin, end - begin).toByteArray()))
            pixels += qint64(size->width()) * size->height();
    }
    return pixels;
}

void clsPictureData::initializeObject()
{
    uncompressedSize_ = 0;
    compressedSize_ = 0;
    picture_ = QImage();
    unshown_ = {};
}
