#include "document/file/clsBlockReader.h"

#include "common/numbertext.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype LongestText = std::numeric_limits<int32_t>::max() - 4;

// What follows a block's data.
const QByteArray ClosingTag = QByteArrayLiteral("\r\n</BLOCK>");

// The text of an attribute inside an opening tag: from the end of its name
// to the terminator; "" when either is missing.
QByteArrayView attribute(QByteArrayView tag, QByteArrayView name, char terminator)
{
    const qsizetype at = tag.indexOf(name);
    if (at < 0)
        return {};
    const qsizetype begin = at + name.size();
    const qsizetype end = tag.indexOf(terminator, begin);
    if (end < 0)
        return {};
    return tag.sliced(begin, end - begin);
}

// The leading number of the SIZE attribute as a whole number of characters,
// held between 0 and the characters that are left after the data's start.
qsizetype blockSize(QByteArrayView value, qsizetype left)
{
    const int32_t size = vlm::roundHalfEven(vlm::leadingNumber(vlm::fromCp1252(value)));
    if (size <= 0 || left <= 0)
        return 0;
    return std::min(qsizetype(size), left);
}

} // namespace

void clsBlockReader::initializeObject()
{
    setBuffer({});
}

void clsBlockReader::setBuffer(const QByteArray &buffer)
{
    buffer_ = buffer;
    blocks_.assign(1, clsBlockInfo());
    found_ = 0;
    damage_.clear();
    endsInsideABlock_ = false;
    endOfBlocks_ = 0;
    if (!buffer_.isEmpty())
        indexBlocks();
}

clsBlockInfo clsBlockReader::getBlockInformation(int index) const
{
    if (index < 0 || size_t(index) >= blocks_.size())
        return clsBlockInfo();
    return blocks_[size_t(index)];
}

QByteArrayView clsBlockReader::getBlockData(const clsBlockInfo &block) const
{
    const qsizetype begin = qsizetype(block.getBlockPosition()) - 1;
    if (begin < 0 || begin >= buffer_.size() || block.getBlockSize() <= 0)
        return {};
    return QByteArrayView(buffer_).sliced(begin,
                                          std::min(qsizetype(block.getBlockSize()), buffer_.size() - begin));
}

void clsBlockReader::indexBlocks()
{
    static const QByteArray blockTag = QByteArrayLiteral("<BLOCK ");
    const QByteArrayView text(buffer_);
    // Positions and sizes are 32-bit in the table: a text too long for it
    // is indexed only as far as it reaches.
    const qsizetype length = std::min(text.size(), LongestText);
    std::vector<clsBlockInfo> found;
    qsizetype from = 0; // 0-based
    while (from < length) {
        const qsizetype tagStart = text.indexOf(blockTag, from);
        if (tagStart < 0 || tagStart >= length)
            break;
        const qsizetype tagEnd = text.indexOf('>', tagStart);
        if (tagEnd < 0 || tagEnd >= length)
            break;
        const QByteArrayView tag = text.sliced(tagStart, tagEnd - tagStart + 1);
        const qsizetype dataStart = tagEnd + 1 + 2; // past the line break, 0-based
        const QByteArrayView sizeText = attribute(tag, "SIZE=", '>');
        const qsizetype size = blockSize(sizeText, length - dataStart);

        clsBlockInfo block;
        block.setBlockName(attribute(tag, "ID=", ' ').toByteArray());
        block.setBlockSize(int32_t(size));
        block.setBlockPosition(int32_t(dataStart + 1));
        found.push_back(block);

        // Just after the data, which always lies past the opening tag.
        from = dataStart + size;
        const QString name = vlm::fromCp1252(block.getBlockName());
        if (dataStart + vlm::leadingNumber(vlm::fromCp1252(sizeText)) > text.size()) {
            damage_.append(QStringLiteral("the block %1 is cut short").arg(name));
            endsInsideABlock_ = true;
            endOfBlocks_ = text.size();
            break;
        }
        if (text.sliced(std::min(from, text.size())).startsWith(ClosingTag)) {
            endOfBlocks_ = from + ClosingTag.size();
        } else {
            damage_.append(QStringLiteral("the block %1 has no closing tag").arg(name));
            endOfBlocks_ = from;
        }
    }
    if (!found.empty()) {
        found_ = int(found.size());
        blocks_ = std::move(found);
    }
}
