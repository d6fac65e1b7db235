/*
 * Holds a barcode drawing object's settings and keeps its forms of the code in step. setRawCode
 * derives the formatted code and the numeric code from the current type, so the type must be set
 * before the code. Size setters convert to whole pixels and report an overflow through a failure
 * wrapper instead of storing it. Records are written as tagged fields and read back type first,
 * and a field that is missing or unparsable mostly leaves the current value. Each path that sets
 * the serial data afterwards forces it to pad with zeros.
 */
#include "barcode/clsBarcode.h"

#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/symbologies.h"
#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modDefaults.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "common/taggedrecord.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/file/recordnumber.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

// A whole pixel count from a real, halves to even; a value beyond 32 bits is
// an overflow.
int32_t wholePixels(double value)
{
    // recordLong gives no value when the real does not fit in 32 bits, so that case becomes an
    // Overflow error for the caller's failure wrapper.
    if (const std::optional<int32_t> pixels = vlm::recordLong(value))
        return *pixels;
    throw vlm::Error(vlm::ErrorNumber::Overflow);
}

// The flags that read False only for "false" in any case.
bool trueUnlessFalse(const QByteArray &value)
{
    // An empty or missing tag, or any other text, reads True; "FALSE" and "False" read False.
    return value.toLower() != "false";
}

} // namespace

clsBarcode::clsBarcode()
{
    initializeObject();
}

// ---- the drawing-object protocol

QString clsBarcode::getObjectIdentifier() const
{
    return QStringLiteral("barcode");
}

void clsBarcode::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings)
{
    // The new box is built whole before it is assigned. An overflow in any of the four products
    // therefore leaves box_ unchanged, and no redraw follows.
    const bool rescaled = vlm::reportingFailures(QStringLiteral("rescaleObject"), vlm::ErrorsOnly, [&] {
        const clsBoundingBox scaled(
            wholePixels(box_.getX() * widthRatio), wholePixels(box_.getY() * heightRatio),
            wholePixels(box_.getWidth() * widthRatio), wholePixels(box_.getHeight() * heightRatio));
        box_ = scaled;
    });
    if (!rescaled)
        return;
    // The redraw uses the stored code, with no token replacement, sequence 0 and no records.
    recreatePicture(pageSettings, false, 0, nullptr);
}

bool clsBarcode::showPropertyEditor(clsDocument &documentData)
{
    return vlm::reportingFailures(QStringLiteral("showPropertyEditor"), vlm::ErrorsOnly, [&] {
        return vlm::PropertyEditors::show(ObjectType::Barcode, *this, &documentData);
    });
}

// ---- copies and defaults

void clsBarcode::assignObject(const vlm::DrawingObject &newBarcodeSettings)
{
    // Only another clsBarcode can be assigned; any other drawing object is a TypeMismatch.
    const auto *other = dynamic_cast<const clsBarcode *>(&newBarcodeSettings);
    if (!other)
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    if (other == this)
        return;
    const QString fontType = fontType_;
    const QString inputCode = inputCode_;
    *this = *other;
    // The font type and the input code stay this barcode's; the code is set
    // anew for the copied type, and the number settings pad with zeros.
    fontType_ = fontType;
    inputCode_ = inputCode;
    // The whole-object copy took the other's type, so setRawCode derives the formatted and numeric
    // codes for that type. setRawCode also sets givenCode_ to the formatted code, so the next line
    // puts back the other's given code.
    setRawCode(other->formattedCode_);
    givenCode_ = other->givenCode_;
    serialData_.setPrependOption(PrependOption::Zeros);
}

void clsBarcode::initializeObject()
{
    codeType_ = modDefaults::getDefaultBarcodeType();
    numericCode_.clear();
    formattedCode_.clear();
    inputCode_.clear();
    allowableCode_ = modBarcode::AllSymbologies;
    box_.setBounds(0, 0, 900, 150);
    backColor_ = modColor::getNonTransparentColor(vlm::White);
    fontName_ = modDefaults::getDefaultFontName();
    // Zeroed first so that a default size that overflows 16 bits, which setFontSize rejects,
    // leaves 0 and not an old value. A default text that does not parse gives size 8.
    fontSize_ = 0;
    setFontSize(vlm::parseDouble(modDefaults::getDefaultFontSize()).value_or(8));
    fontType_.clear();
    textDisplayed_ = true;
    showCheckDigit_ = true;
    serialized_ = false;
    databaseAssociated_ = false;
    fieldName_.clear();
    picture_ = QImage();
    serialData_.initializeObject();
    serialData_.setPrependOption(PrependOption::Zeros);
    drawingError_.reset();
    leftOut_.clear();
    givenCode_.clear();
    redrawnNotice_.clear();
    cutNotice_.clear();
    flawNotices_.clear();
    edgeNotices_.clear();
    negativeNumber_.clear();
    numberColumnValue_ = false;
    barsArea_.reset();
    drawnCode_.clear();
    moduleWidth_ = 0;
}

void clsBarcode::resetDefaults(DocumentType documentType)
{
    // Label documents only drop the database link. Envelopes also switch to POSTNET and a fixed
    // sample code, with the type set first so the code is formatted for it. Other document types
    // keep everything.
    if (documentType == DocumentType::BarcodeLabel) {
        clearDatabaseLink();
    } else if (documentType == DocumentType::Envelope) {
        setCodeType(BarcodeType::Postnet);
        setRawCode(QStringLiteral("55555-1234"));
        clearDatabaseLink();
    }
}

// Clearing the link leaves nothing to put in the field's place, so no replacement is returned.
std::optional<vlm::FieldLinkedObject::Replacement> clsBarcode::unlinkField()
{
    clearDatabaseLink();
    return std::nullopt;
}

void clsBarcode::clearDatabaseLink()
{
    fieldName_.clear();
    databaseAssociated_ = false;
}

// ---- the code

void clsBarcode::setRawCode(const QString &rawCode)
{
    // The formatted code is the symbology's hyphenated form, or the raw text for an unknown type.
    // The numeric code is the raw text for an alphanumeric symbology and otherwise the formatted
    // code's digits.
    givenCode_ = rawCode;
    const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
    formattedCode_ = row ? QString::fromStdString(row->hyphenate(rawCode.toStdString())) : rawCode;
    numericCode_ = row && row->alphanumeric()
                       ? rawCode
                       : QString::fromStdString(modBarcode::keepDigits(formattedCode_.toStdString()));
}

int32_t clsBarcode::calculateCheckdigit(const QString &sCode) const
{
    return modBarcode::getCheckDigitForType(sCode.toStdString(), codeType_);
}

void clsBarcode::setCodeType(int32_t newBarcodeType)
{
    codeType_ = newBarcodeType;
    const modBarcode::Symbology *row = modBarcode::findSymbology(newBarcodeType);
    // Switching to a type that shows no check digit clears the flag; switching back does not set
    // it again.
    if (row && !row->showsCheckDigit)
        showCheckDigit_ = false;
}

void clsBarcode::makeAllowableCode(bool allow_UPCA, bool allow_POSTNET, bool allow_EAN13, bool allow_ISBN,
                                   bool allow_ISSN, bool allow_CODE39, bool allow_SUPP5, bool allow_SUPP2)
{
    const bool allowed[] = {allow_UPCA, allow_POSTNET, allow_EAN13, allow_ISBN,
                            allow_ISSN, allow_CODE39,  allow_SUPP5, allow_SUPP2};
    int32_t mask = 0;
    // Bit n stands for type n in BarcodeType order, and flags at or past SymbologyCount are
    // dropped. For example, UPC-A and Code 39 allowed gives 1 + 32 = 33.
    for (int type = 0; type < int(std::size(allowed)) && type < modBarcode::SymbologyCount; ++type)
        if (allowed[type])
            mask += 1 << type;
    allowableCode_ = mask;
}

void clsBarcode::setSerialDataProperties(const clsSerializedData &serialDataProperties)
{
    serialData_.assignObject(serialDataProperties);
    // Zero padding is forced after the copy, whatever the given settings ask.
    serialData_.setPrependOption(PrependOption::Zeros);
}

// ---- size and text

double clsBarcode::getHeightInInches(int32_t documentDpi) const
{
    return vlm::reportingFailures(QStringLiteral("getHeightInInches"), vlm::ErrorsOnly, [&] {
        // A zero DPI is reported through the wrapper instead of dividing by it.
        if (documentDpi == 0)
            throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
        return double(box_.getHeight()) / documentDpi;
    });
}

double clsBarcode::getWidthInInches(int32_t documentDpi) const
{
    return vlm::reportingFailures(QStringLiteral("getWidthInInches"), vlm::ErrorsOnly, [&] {
        if (documentDpi == 0)
            throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
        return double(box_.getWidth()) / documentDpi;
    });
}

void clsBarcode::setHeightInPixels(int32_t scaleMode, double length, int32_t documentDpi)
{
    vlm::reportingFailures(QStringLiteral("setHeightInPixels"), vlm::ErrorsOnly, [&] {
        // The length is converted to pixels in the given scale mode, then made whole. An overflow
        // is reported and keeps the old height.
        box_.setHeight(wholePixels(modConversion::convertUnitToPixels(scaleMode, length, documentDpi)));
    });
}

void clsBarcode::setWidthInPixels(int32_t scaleMode, double length, int32_t documentDpi)
{
    vlm::reportingFailures(QStringLiteral("setWidthInPixels"), vlm::ErrorsOnly, [&] {
        box_.setWidth(wholePixels(modConversion::convertUnitToPixels(scaleMode, length, documentDpi)));
    });
}

float clsBarcode::getPrintoutFontSize(int32_t documentDpi) const
{
    // A point is 1/72 inch, so size 8 at 300 DPI gives 300 × 8 / 72 ≈ 33.3 pixels.
    return float(documentDpi) * float(fontSize_) / 72.0f;
}

void clsBarcode::setFontSize(double size)
{
    // NaN fails both range comparisons. So NaN, and any size that rounds outside the int16 range
    // (such as 40000), is reported as Overflow and keeps the old size.
    const double r = std::nearbyint(size);
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max())) {
        modError::reportError(QStringLiteral("setFontSize"), vlm::ErrorNumber::Overflow);
        return;
    }
    fontSize_ = static_cast<int16_t>(r);
}

// ---- the record

QByteArray clsBarcode::writeObject() const
{
    // A failure while writing is handled by the skipping wrapper. The coordinate and serial-data
    // records are inserted raw among the tags at these places.
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter out;
        // The formatted code, not the given one, is what INPUTCODE stores.
        out.raw(writeCoordinates())
            .add("INPUTCODE", formattedCode_)
            .add("FONTSIZE", int32_t(fontSize_))
            .add("FONTTYPE", fontType_)
            .add("BTYPE", codeType_)
            .add("SHOWTEXT", textDisplayed_)
            .add("FILLCOLOR", backColor_)
            .add("BAC", allowableCode_)
            .add("FDF", databaseAssociated_)
            .add("BSER", serialized_)
            .raw(serialData_.writeObject())
            .add("DBF", fieldName_)
            .add("BCD", showCheckDigit_)
            .add("FONTNAME", fontName_);
        return out.result();
    });
}

void clsBarcode::readObject(QByteArrayView record)
{
    const vlm::TaggedReader in(record);
    // value trims a tag's raw bytes and serves numbers and flags; text tags are read through
    // in.text instead.
    auto value = [&in](QByteArrayView tag) { return in.bytes(tag).trimmed(); };

    // Height, width, left and top; a part that is missing, or whose number
    // does not fit, leaves its field.
    readCoordinateField(record);

    // The type first: it decides how the code is read.
    if (const auto type = vlm::parseLong(QString::fromLatin1(value("BTYPE"))))
        codeType_ = *type;
    // An alphanumeric code keeps its blanks, which are characters of it.
    if (in.has("INPUTCODE")) {
        const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
        const QString code = in.text("INPUTCODE");
        setRawCode(row && row->alphanumeric() ? code : code.trimmed());
    }
    if (const auto size = vlm::parseDouble(QString::fromLatin1(value("FONTSIZE"))))
        setFontSize(*size);
    fontType_ = in.text("FONTTYPE").trimmed();
    textDisplayed_ = trueUnlessFalse(value("SHOWTEXT"));
    if (const auto color = vlm::parseLong(QString::fromLatin1(value("FILLCOLOR"))))
        backColor_ = static_cast<vlm::Color>(*color);
    const QByteArray allowed = value("BAC");
    // A missing or empty BAC allows every symbology; a value that does not parse keeps the current
    // mask.
    if (allowed.isEmpty())
        allowableCode_ = modBarcode::AllSymbologies;
    else if (const auto mask = vlm::parseLong(QString::fromLatin1(allowed)))
        allowableCode_ = *mask;
    // An FDF value that does not parse as a boolean keeps the current link flag.
    if (const auto linked = vlm::parseBoolean(QString::fromLatin1(value("FDF"))))
        databaseAssociated_ = *linked;
    // Unlike SHOWTEXT and BCD, BSER defaults to off: only "true" in any case turns serial
    // numbering on.
    serialized_ = value("BSER").toLower() == "true";
    // The serial data reads its own tags from the whole record, then is set again to pad with
    // zeros.
    serialData_.readObject(record);
    serialData_.setPrependOption(PrependOption::Zeros);
    fieldName_ = in.text("DBF").trimmed();
    showCheckDigit_ = trueUnlessFalse(value("BCD"));
    // Records of older writers name no font: theirs stays the preferences' one.
    if (const QString font = in.text("FONTNAME").trimmed(); !font.isEmpty())
        fontName_ = font;
}
