/*
 * Writes and reads the file header as one tagged field per line, converting each text value to the
 * CP1252 code page on write and back on read. A new header takes the program's own texts, the
 * screen's colour depth and the operating-system name. Reading overwrites these from the text, and
 * matchesDisplayDepth compares the read depth with the screen's.
 */
#include "document/file/clsVLMHeader.h"

#include "common/modColor.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "platform/cp1252.h"
#include "printsetup/modPrinterDriver.h"

namespace {

QByteArray openTag(QByteArrayView name)
{
    return "<" + name.toByteArray() + ">";
}

QByteArray closeTag(QByteArrayView name)
{
    return "</" + name.toByteArray() + ">";
}

QByteArray field(QByteArrayView name, QByteArrayView value)
{
    return openTag(name) + value.toByteArray() + closeTag(name) + "\r\n";
}

QByteArray valueOf(QByteArrayView header, QByteArrayView name)
{
    // Matching is exact in case and takes the first match from the start; a missing field gives an
    // empty text.
    return modStringHandler::getTextBetween(header, openTag(name), closeTag(name), 0,
                                            modStringHandler::BinaryCompare);
}

int32_t comparableDepth(int32_t bits)
{
    // 32 and 24 compare as equal, so a 32-bit file opens on a 24-bit screen and the reverse; other
    // depths must match exactly.
    return bits == 32 ? 24 : bits;
}

} // namespace

QString clsVLMHeader::productName()
{
    return QStringLiteral("Vellumo");
}

QString clsVLMHeader::versionText()
{
    return QStringLiteral("1.0 Beta v99-2");
}

QString clsVLMHeader::editionText()
{
    return QStringLiteral("Linux");
}

void clsVLMHeader::assignObject(const clsVLMHeader &vlmHeader)
{
    *this = vlmHeader;
}

void clsVLMHeader::initializeObject()
{
    product_ = productName();
    version_ = versionText();
    edition_ = editionText();
    bitsPerPixel_ = modColor::getDisplayBitsPerPixel();
    windowsPlatform_ = modPrinterDriver::getOperatingSystemName();
}

void clsVLMHeader::readObject(QByteArrayView buffer)
{
    product_ = vlm::fromCp1252(valueOf(buffer, "PRODUCT"));
    version_ = vlm::fromCp1252(valueOf(buffer, "VERSION"));
    edition_ = vlm::fromCp1252(valueOf(buffer, "EDITION"));
    const std::optional<int32_t> bits = vlm::parseLong(vlm::fromCp1252(valueOf(buffer, "BPP")));
    // A missing, non-numeric or out-of-range BPP keeps the depth already held. For a new header
    // that is the screen's depth, so such a file passes the depth check.
    if (bits && *bits >= 0 && *bits <= 255)
        bitsPerPixel_ = *bits;
    windowsPlatform_ = vlm::fromCp1252(valueOf(buffer, "OS"));
}

QByteArray clsVLMHeader::writeObject() const
{
    return getBeginSaveTag() + "\r\n" + field("PRODUCT", vlm::toCp1252(product_))
           + field("VERSION", vlm::toCp1252(version_)) + field("EDITION", vlm::toCp1252(edition_))
           + field("BPP", QByteArray::number(bitsPerPixel_)) + field("OS", vlm::toCp1252(windowsPlatform_))
           + getEndSaveTag() + "\r\n";
}

bool clsVLMHeader::matchesDisplayDepth() const
{
    return comparableDepth(bitsPerPixel_) == comparableDepth(modColor::getDisplayBitsPerPixel());
}
