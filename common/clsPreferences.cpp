/*
 * Holds the program's preferences and carries them to and from the ini file through one table of
 * Setting rows. Each row names a section and key, a function giving the text a missing key reads
 * as, an apply function and a written function. apply converts text to its setter's parameter type
 * and tests it against the row's bounds; written formats the getter's result. readPreferences
 * walks kReadOrder and falls back to a row's default text when the stored text is refused.
 * writeObject walks kWriteOrder and saves once. Bounded setters pass every value through their own
 * row's bounds as well.
 */
#include "common/clsPreferences.h"

#include "common/fontlists.h"
#include "common/modColor.h"
#include "common/modConversion.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "common/services.h"
#include "common/settingbounds.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

// The character that stands for a line break in the sender address: 230 of
// the Windows code page.
constexpr QChar kLineBreakMark(0x00E6);

using vlm::clamped;
using vlm::refused;
using vlm::replaced;
using Bounds = vlm::SettingBounds;

// Brush and eraser sizes: 1, 2, 4, 8, 16 or 32.
bool isPowerOfTwo(double v)
{
    // The value is truncated to an unsigned integer, which must have exactly one bit set: 8 and
    // 8.5 pass, while 12 (two bits) and 0 fail.
    return std::has_single_bit(static_cast<unsigned>(v));
}

// As many barcode types as the barcode floor's table has rows; any while
// it has none.
bool isBarcodeType(double v)
{
    // The count is asked for on every call. With a count of 5, types 0 to 4 pass and 5 fails.
    const int count = vlm::services::barcodeTypeCount.current();
    return count <= 0 || v < count;
}

// --- Text of the ini file to the type of a setting and back -------------
// A key present with nothing after "=" reads as the empty text, 0 or False.

template <typename T> std::optional<T> fromText(const QString &text);

template <> std::optional<QString> fromText<QString>(const QString &text)
{
    return text;
}

template <> std::optional<bool> fromText<bool>(const QString &text)
{
    // parseBoolean decides which texts count as true or false; a text it refuses gives no value,
    // and apply then fails.
    return text.isEmpty() ? std::optional<bool>(false) : vlm::parseBoolean(text);
}

template <> std::optional<int> fromText<int>(const QString &text)
{
    // An empty text is 0 rather than a failure, so a key written as "Key=" reads as 0 and is then
    // judged by the bounds like any other value.
    return text.isEmpty() ? std::optional<int>(0) : vlm::parseLong(text);
}

template <> std::optional<int16_t> fromText<int16_t>(const QString &text)
{
    return text.isEmpty() ? std::optional<int16_t>(0) : vlm::parseInteger(text);
}

template <> std::optional<double> fromText<double>(const QString &text)
{
    return text.isEmpty() ? std::optional<double>(0) : vlm::parseDouble(text);
}

// Colours are stored as the signed 32-bit number of their bits.
template <> std::optional<vlm::Color> fromText<vlm::Color>(const QString &text)
{
    // The text is read as a signed 32-bit number and cast to Color; whether that colour is kept is
    // left to the row's bounds.
    const auto v = fromText<int>(text);
    return v ? std::optional<vlm::Color>(static_cast<vlm::Color>(*v)) : std::nullopt;
}

QString toText(const QString &v)
{
    return v;
}
QString toText(bool v)
{
    return vlm::formatBoolean(v);
}
QString toText(int v)
{
    return vlm::formatNumber(v);
}
QString toText(int16_t v)
{
    return vlm::formatNumber(v);
}
QString toText(double v)
{
    return vlm::formatNumber(v);
}
QString toText(vlm::Color v)
{
    // Written back as the signed 32-bit number, the same form that fromText<Color> reads.
    return vlm::formatNumber(static_cast<int32_t>(v));
}

// Takes the parameter type out of a setter's member-function pointer, so that apply knows what to
// convert the text into: setFontName(const QString &) gives QString, and setPaperSizeNumber gives
// int16_t.
template <typename M> struct SetterArgument;
template <typename C, typename T> struct SetterArgument<void (C::*)(T)> {
    using type = std::remove_cvref_t<T>;
};

// Whose setters and getters a setting calls: the preferences' own, or
// those of the size of one document type.
struct Own {
    static clsPreferences &of(clsPreferences &p) { return p; }
    static const clsPreferences &of(const clsPreferences &p) { return p; }
};
template <clsPreferences::SizedType Type> struct SizeOf {
    // Each SizedType value gives its own instance, which works on the document size that sizeOf
    // returns for that type, so one apply template serves all four document types.
    static DocumentSize &of(clsPreferences &p) { return p.sizeOf(Type); }
    static const DocumentSize &of(const clsPreferences &p) { return p.sizeOf(Type); }
};

// Converts the text and hands it to the setter; false when it does not
// convert, or when the setting's bounds refuse it.
template <typename Of, auto Set> bool apply(clsPreferences &p, const QString &text, const Bounds &bounds)
{
    const auto value = fromText<typename SetterArgument<decltype(Set)>::type>(text);
    // The row's bounds only decide here whether the value is rejected. A value they let through
    // still passes through the setter, which applies the same bounds again with kept.
    if (!value || bounds.refuses(*value))
        return false;
    (Of::of(p).*Set)(*value);
    return true;
}

template <typename Of, auto Get> QString written(const clsPreferences &p)
{
    // Calls the getter on the object that apply would set, and formats the result with the toText
    // overload chosen by the getter's return type.
    return toText((Of::of(p).*Get)());
}

// --- The stored settings ---------------------------------------------------

struct Setting {
    const char16_t *section;
    const char16_t *key;
    QString (*readDefault)(); // the text a missing key reads as
    // The bounds come in as an argument, so that the row data stays in the row and readPreferences
    // can pass it for both the stored text and the default.
    bool (*apply)(clsPreferences &, const QString &, const Bounds &);
    QString (*written)(const clsPreferences &);
    Bounds bounds = {}; // none: the setter takes any value of its type
};

QString programFolder()
{
    // A function rather than a fixed text, so that the default folder is asked for each time it is
    // needed.
    return vlm::Paths::programFolder();
}
QString colorText(vlm::Color c)
{
    // Colour defaults go through getNonTransparentColor before formatting, as initializeObject
    // does for the same colours.
    return toText(modColor::getNonTransparentColor(c));
}

// The bounds several rows share. A grid size, font size or colour outside
// the dialogs' choices, and a width or height that no document could have
// (up to 100 inches at 999 dpi), are refused.
constexpr Bounds kColors = refused(0, 0xFFFFFF);
constexpr Bounds kSides = refused(1, 100000);
constexpr Bounds kSizeUnits =
    replaced(modConversion::Pixels, modConversion::Millimetres, modConversion::Inches);
constexpr Bounds kDpis = clamped(modConversion::LeastDpi, modConversion::MostDpi);
constexpr Bounds kStrokeWidths = replaced(1, 10, 4);
constexpr Bounds kStrokeStyles = replaced(0, 6, 0);
constexpr Bounds kToolSizes = replaced(1, 32, 4, isPowerOfTwo);

// Makes a lambda that captures nothing, which converts to the plain function pointer that
// readDefault holds.
#define FIXED(text) [] { return QStringLiteral(text); }
// A row; the bounds, when given, are the last argument.
#define SETTING(section, key, readDefault, set, get, ...)                                                    \
    constexpr Setting set##_                                                                                 \
    {                                                                                                        \
        section, key, readDefault, &apply<Own, &clsPreferences::set>, &written<Own, &clsPreferences::get>,   \
            __VA_ARGS__                                                                                      \
    }

// The size of a document type: its width, height, scale mode and
// resolution, under the type's section.
#define SIZED(section, type, name, key, readDefault, bounds)                                                 \
    constexpr Setting type##name##_                                                                          \
    {                                                                                                        \
        section, key, readDefault, &apply<SizeOf<clsPreferences::type>, &DocumentSize::set##name>,           \
            &written<SizeOf<clsPreferences::type>, &DocumentSize::get##name>, bounds                         \
    }
// Expands to four rows named after the type, such as BusinessCardWidth_. Each applies through
// SizeOf, so that one document type's width, height, scale mode and DPI are read and written
// together. Scale mode defaults to 1 and DPI to 300 for every type.
#define SIZE(section, type, width, height)                                                                   \
    SIZED(section, type, Width, u"Width", FIXED(width), kSides);                                             \
    SIZED(section, type, Height, u"Height", FIXED(height), kSides);                                          \
    SIZED(section, type, ScaleMode, u"Scale Mode", FIXED("1"), kSizeUnits);                                  \
    SIZED(section, type, DPI, u"DPI", FIXED("300"), kDpis)

// A path read from an old file may use backslashes.
constexpr Setting setWorkingDirectory_{u"Working Directory", u"Path", programFolder,
                                       [](clsPreferences &p, const QString &text, const Bounds &) {
                                           // Paths::fromStored turns the stored text into the path
                                           // kept in memory. This row takes any text, so its apply
                                           // never fails and its default text is never used in
                                           // place of a stored one.
                                           p.setWorkingDirectory(vlm::Paths::fromStored(text));
                                           return true;
                                       },
                                       &written<Own, &clsPreferences::getWorkingDirectory>};
// Each SETTING row is named after its setter with a trailing underscore. Bounded setters read
// their bounds through that name, as setGridSize does with setGridSize_.bounds.
SETTING(u"Window", u"Hint", FIXED("True"), setHintWindowVisibililty, isHintWindowVisible);
SETTING(u"Window", u"Tips", FIXED("True"), setTipsWindowVisibililty, isTipsWindowVisible);
SETTING(u"General", u"PaperScaleMode", FIXED("1"), setPaperDisplayScaleMode, getPaperDisplayScaleMode,
        replaced(modConversion::Inches, modConversion::Millimetres, modConversion::Inches));
// The upper bound is the int16_t maximum, the largest value the setter's parameter can hold.
SETTING(u"General", u"PaperSizeNumber", FIXED("1"), setPaperSizeNumber, getPaperSizeNumber,
        replaced(1, std::numeric_limits<int16_t>::max(), 1));
SETTING(u"Grid", u"Size", FIXED("50"), setGridSize, getGridSize,
        refused(clsPreferences::LeastGridSize, clsPreferences::MostGridSize));
SETTING(u"Grid", u"Color", FIXED("12632256"), setGridColor, getGridColor, kColors);
SETTING(u"Grid", u"Scale Mode", FIXED("0"), setGridScaleMode, getGridScaleMode,
        refused(modConversion::Pixels, modConversion::Millimetres));
SETTING(u"Grid", u"Show", FIXED("True"), setGridVisibililty, isGridVisible);
SETTING(u"Grid", u"type", FIXED("1"), setGridStyle, getGridStyle, refused(1, 2));
// The default width and height texts are what a missing key reads as, so after readPreferences
// they decide the size rather than initializeObject.
SIZE(u"Business Card", BusinessCard, "1050", "600");
SIZE(u"Envelope", Envelope, "2664", "1164");
SETTING(u"Envelope", u"Note", FIXED(""), setEnvelopeNote, getEnvelopeNote);
SETTING(u"Envelope", u"Stamp", FIXED("0"), setEnvelopeStamp, getEnvelopeStamp, replaced(0, 4, 0));
// The file holds the stored form, with character 230 for each line break.
constexpr Setting setEnvelopeSenderAddress_{
    u"Envelope", u"Sender Address", FIXED(""), &apply<Own, &clsPreferences::setEnvelopeSenderAddress>,
    [](const clsPreferences &p) {
        // Writes the stored form: the getter turns each mark into CR LF, and this turns each CR LF
        // back into the mark, so the file holds no line break. Reading goes through
        // setEnvelopeSenderAddress, which keeps a mark as it is.
        return p.getEnvelopeSenderAddress().replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    }};
SETTING(u"Envelope", u"Feed", FIXED("11"), setEnvelopeFeedStyle, getEnvelopeFeedStyle, replaced(0, 11, 11));
SIZE(u"Label", Label, "1050", "600");
SETTING(u"Label", u"LabelCategory", FIXED("<custom>"), setLabelCategory, getLabelCategory);
SETTING(u"Label", u"LabelProduct", FIXED("<custom>"), setLabelProduct, getLabelProduct);
SIZE(u"Barcode", Barcode, "1050", "600");
// The row passes isBarcodeType to its bounds as an extra test, so the accepted types follow the
// barcode table count at the time the row is applied.
SETTING(u"Barcode", u"Type", FIXED("0"), setBarcodeType, getbarcodeType,
        replaced(0, std::numeric_limits<int>::max(), 0, isBarcodeType));
SETTING(u"Barcode", u"BarcodeLabelCategory", FIXED("<Custom>"), setBarcodeLabelCategory,
        getBarcodeLabelCategory);
SETTING(u"Barcode", u"BarcodeLabelProduct", FIXED("<Custom>"), setBarcodeLabelProduct,
        getBarcodeLabelProduct);
SETTING(u"Tool", u"Line Width", FIXED("4"), setLineWidth, getLineWidth, kStrokeWidths);
SETTING(u"Tool", u"Line Style", FIXED("1"), setLineStyle, getLineStyle, kStrokeStyles);
SETTING(u"Tool", u"Border Width", FIXED("4"), setBorderWidth, getBorderWidth, kStrokeWidths);
SETTING(u"Tool", u"Border Style", FIXED("1"), setBorderStyle, getBorderStyle, kStrokeStyles);
SETTING(u"Tool", u"Shape Type", FIXED("0"), setShapeStyle, getShapeStyle, replaced(0, 2, 0));
SETTING(u"Tool", u"Fill Style", FIXED("0"), setFillStyle, getFillStyle, replaced(0, 7, 0));
// Brush and eraser sizes share kToolSizes, whose extra test is isPowerOfTwo.
SETTING(u"Tool", u"Brush Size", FIXED("4"), setBrushSize, getBrushSize, kToolSizes);
SETTING(u"Tool", u"Eraser Size", FIXED("4"), setEraserSize, getEraserSize, kToolSizes);
SETTING(u"Tool", u"Gradient Style", FIXED("0"), setGradientType, getGradientType, replaced(0, 1, 0));
// Colour rows build their default text when it is asked for, through colorText.
SETTING(
    u"Tool", u"Foreground Color", [] { return colorText(vlm::Black); }, setForegroundColor,
    getForegroundColor, kColors);
SETTING(
    u"Tool", u"Background Color", [] { return colorText(vlm::White); }, setBackgroundColor,
    getBackgroundColor, kColors);
SETTING(u"Font", u"Font Name", FIXED("Arial"), setFontName, getFontName);
SETTING(u"Font", u"Font Size", FIXED("8"), setFontSize, getFontSize,
        refused(vlm::LeastFontSize, vlm::MostFontSize));
SETTING(
    u"Font", u"Font Color", [] { return colorText(vlm::Black); }, setFontColor, getFontColor, kColors);

#undef SIZE
#undef SIZED
#undef SETTING
#undef FIXED

// Each of the 49 rows appears once in each list. The read order puts each document type's scale
// mode and DPI before its width and height, while the write order lists them after.
// highlightActiveLayer_ has no row, so it is neither read nor written.
const Setting *const kReadOrder[] = {
    &setWorkingDirectory_,
    &setPaperSizeNumber_,
    &setPaperDisplayScaleMode_,
    &setHintWindowVisibililty_,
    &setTipsWindowVisibililty_,
    &setGridVisibililty_,
    &setGridSize_,
    &setGridScaleMode_,
    &setGridStyle_,
    &setGridColor_,
    &BusinessCardScaleMode_,
    &BusinessCardDPI_,
    &BusinessCardWidth_,
    &BusinessCardHeight_,
    &EnvelopeScaleMode_,
    &EnvelopeDPI_,
    &EnvelopeWidth_,
    &EnvelopeHeight_,
    &setEnvelopeNote_,
    &setEnvelopeStamp_,
    &setEnvelopeSenderAddress_,
    &setEnvelopeFeedStyle_,
    &LabelScaleMode_,
    &LabelDPI_,
    &LabelWidth_,
    &LabelHeight_,
    &setLabelCategory_,
    &setLabelProduct_,
    &BarcodeScaleMode_,
    &BarcodeDPI_,
    &BarcodeWidth_,
    &BarcodeHeight_,
    &setBarcodeType_,
    &setBarcodeLabelCategory_,
    &setBarcodeLabelProduct_,
    &setLineWidth_,
    &setLineStyle_,
    &setBorderWidth_,
    &setBorderStyle_,
    &setShapeStyle_,
    &setFillStyle_,
    &setBrushSize_,
    &setEraserSize_,
    &setGradientType_,
    &setForegroundColor_,
    &setBackgroundColor_,
    &setFontName_,
    &setFontSize_,
    &setFontColor_,
};

const Setting *const kWriteOrder[] = {
    &setWorkingDirectory_,
    &setHintWindowVisibililty_,
    &setTipsWindowVisibililty_,
    &setPaperSizeNumber_,
    &setPaperDisplayScaleMode_,
    &setGridColor_,
    &setGridSize_,
    &setGridVisibililty_,
    &setGridScaleMode_,
    &setGridStyle_,
    &BusinessCardWidth_,
    &BusinessCardHeight_,
    &BusinessCardScaleMode_,
    &BusinessCardDPI_,
    &EnvelopeWidth_,
    &EnvelopeHeight_,
    &EnvelopeScaleMode_,
    &EnvelopeDPI_,
    &setEnvelopeNote_,
    &setEnvelopeStamp_,
    &setEnvelopeSenderAddress_,
    &setEnvelopeFeedStyle_,
    &LabelWidth_,
    &LabelHeight_,
    &LabelScaleMode_,
    &LabelDPI_,
    &setLabelCategory_,
    &setLabelProduct_,
    &BarcodeWidth_,
    &BarcodeHeight_,
    &BarcodeScaleMode_,
    &BarcodeDPI_,
    &setBarcodeLabelCategory_,
    &setBarcodeLabelProduct_,
    &setBarcodeType_,
    &setLineWidth_,
    &setLineStyle_,
    &setBorderWidth_,
    &setBorderStyle_,
    &setShapeStyle_,
    &setFillStyle_,
    &setBrushSize_,
    &setEraserSize_,
    &setGradientType_,
    &setForegroundColor_,
    &setBackgroundColor_,
    &setFontName_,
    &setFontSize_,
    &setFontColor_,
};

// Both lists must hold the same rows. Only their lengths are compared here, so a row added to one
// list must also be added to the other.
static_assert(std::size(kReadOrder) == std::size(kWriteOrder));

} // namespace

clsPreferences::clsPreferences()
{
    // Sets the built-in values and the ini path; nothing is read from the file until
    // readPreferences is called.
    initializeObject();
}

// --- Setters and getters ---------------------------------------------------

void clsPreferences::setWorkingDirectory(const QString &path)
{
    workingDirectory_ = path;
}
QString clsPreferences::getWorkingDirectory() const
{
    // An empty folder, as after initializeObject, reads back as the program folder, so writeObject
    // stores that folder instead of an empty text.
    return workingDirectory_.isEmpty() ? vlm::Paths::programFolder() : workingDirectory_;
}

void clsPreferences::setHintWindowVisibililty(bool visible)
{
    hintWindowVisible_ = visible;
}
bool clsPreferences::isHintWindowVisible() const
{
    return hintWindowVisible_;
}
void clsPreferences::setTipsWindowVisibililty(bool visible)
{
    tipsWindowVisible_ = visible;
}
bool clsPreferences::isTipsWindowVisible() const
{
    return tipsWindowVisible_;
}

void clsPreferences::setPaperDisplayScaleMode(int mode)
{
    // Each bounded setter passes the value through its own row's bounds, so values set from code
    // keep the same range as values read from the file.
    paperDisplayScaleMode_ = setPaperDisplayScaleMode_.bounds.kept(mode);
}
int clsPreferences::getPaperDisplayScaleMode() const
{
    return paperDisplayScaleMode_;
}
void clsPreferences::setPaperSizeNumber(int16_t number)
{
    paperSizeNumber_ = setPaperSizeNumber_.bounds.kept(number);
}
int16_t clsPreferences::getPaperSizeNumber() const
{
    return paperSizeNumber_;
}

void clsPreferences::setGridSize(int size)
{
    gridSize_ = setGridSize_.bounds.kept(size);
}
int clsPreferences::getGridSize() const
{
    return gridSize_;
}
void clsPreferences::setGridColor(vlm::Color color)
{
    gridColor_ = setGridColor_.bounds.kept(color);
}
vlm::Color clsPreferences::getGridColor() const
{
    return gridColor_;
}
void clsPreferences::setGridScaleMode(int mode)
{
    gridScaleMode_ = setGridScaleMode_.bounds.kept(mode);
}
int clsPreferences::getGridScaleMode() const
{
    return gridScaleMode_;
}
void clsPreferences::setGridVisibililty(bool visible)
{
    gridVisible_ = visible;
}
bool clsPreferences::isGridVisible() const
{
    return gridVisible_;
}
void clsPreferences::setGridStyle(int style)
{
    gridStyle_ = setGridStyle_.bounds.kept(style);
}
int clsPreferences::getGridStyle() const
{
    return gridStyle_;
}

void DocumentSize::setWidth(double width)
{
    // DocumentSize uses the shared bound constants rather than a row's bounds, because its rows
    // exist once per document type.
    width_ = kSides.kept(width);
}
void DocumentSize::setHeight(double height)
{
    height_ = kSides.kept(height);
}
void DocumentSize::setScaleMode(int mode)
{
    scaleMode_ = kSizeUnits.kept(mode);
}
void DocumentSize::setDPI(int dpi)
{
    dpi_ = kDpis.kept(dpi);
}
double DocumentSize::getWidthIn(int scaleMode) const
{
    // Widths and heights are held in pixels, and the conversion uses this size's own dpi_, so the
    // same 1050 pixels give a different length at another DPI.
    return modConversion::convertPixelsToUnit(scaleMode, width_, dpi_);
}
double DocumentSize::getHeightIn(int scaleMode) const
{
    return modConversion::convertPixelsToUnit(scaleMode, height_, dpi_);
}

void clsPreferences::setEnvelopeNote(const QString &note)
{
    envelopeNote_ = note;
}
QString clsPreferences::getEnvelopeNote() const
{
    return envelopeNote_;
}
void clsPreferences::setEnvelopeStamp(int stamp)
{
    envelopeStamp_ = setEnvelopeStamp_.bounds.kept(stamp);
}
int clsPreferences::getEnvelopeStamp() const
{
    return envelopeStamp_;
}

void clsPreferences::setEnvelopeSenderAddress(const QString &address)
{
    // A line break in any form (CR LF, or a lone CR or LF as text editors
    // give it) becomes the mark, so that none reaches the file.
    QString stored = address;
    // CR LF must be replaced first: replacing lone CR and LF first would turn one CR LF into two
    // marks.
    stored.replace(QLatin1String("\r\n"), QString(kLineBreakMark));
    stored.replace(QLatin1Char('\r'), kLineBreakMark);
    stored.replace(QLatin1Char('\n'), kLineBreakMark);
    envelopeSenderAddress_ = stored;
}
QString clsPreferences::getEnvelopeSenderAddress() const
{
    QString address = envelopeSenderAddress_;
    // Every mark becomes CR LF, so an address set with lone LFs comes back with CR LF breaks.
    return address.replace(kLineBreakMark, QLatin1String("\r\n"));
}

void clsPreferences::setEnvelopeFeedStyle(int feed)
{
    envelopeFeedStyle_ = setEnvelopeFeedStyle_.bounds.kept(feed);
}
int clsPreferences::getEnvelopeFeedStyle() const
{
    return envelopeFeedStyle_;
}

void clsPreferences::setLabelCategory(const QString &category)
{
    labelCategory_ = category;
}
QString clsPreferences::getLabelCategory() const
{
    return labelCategory_;
}
void clsPreferences::setLabelProduct(const QString &product)
{
    labelProduct_ = product;
}
QString clsPreferences::getLabelProduct() const
{
    return labelProduct_;
}

void clsPreferences::setBarcodeType(int type)
{
    barcodeType_ = setBarcodeType_.bounds.kept(type);
}
void clsPreferences::setBarcodeLabelCategory(const QString &category)
{
    barcodeLabelCategory_ = category;
}
QString clsPreferences::getBarcodeLabelCategory() const
{
    return barcodeLabelCategory_;
}
void clsPreferences::setBarcodeLabelProduct(const QString &product)
{
    barcodeLabelProduct_ = product;
}
QString clsPreferences::getBarcodeLabelProduct() const
{
    return barcodeLabelProduct_;
}
int clsPreferences::getbarcodeType() const
{
    return barcodeType_;
}

void clsPreferences::setLineWidth(int width)
{
    lineWidth_ = setLineWidth_.bounds.kept(width);
}
int clsPreferences::getLineWidth() const
{
    return lineWidth_;
}
void clsPreferences::setLineStyle(int style)
{
    lineStyle_ = setLineStyle_.bounds.kept(style);
}
int clsPreferences::getLineStyle() const
{
    return lineStyle_;
}
void clsPreferences::setBorderWidth(int width)
{
    borderWidth_ = setBorderWidth_.bounds.kept(width);
}
int clsPreferences::getBorderWidth() const
{
    return borderWidth_;
}
void clsPreferences::setBorderStyle(int style)
{
    borderStyle_ = setBorderStyle_.bounds.kept(style);
}
int clsPreferences::getBorderStyle() const
{
    return borderStyle_;
}
void clsPreferences::setShapeStyle(int style)
{
    shapeStyle_ = setShapeStyle_.bounds.kept(style);
}
int clsPreferences::getShapeStyle() const
{
    return shapeStyle_;
}
void clsPreferences::setFillStyle(int style)
{
    fillStyle_ = setFillStyle_.bounds.kept(style);
}
int clsPreferences::getFillStyle() const
{
    return fillStyle_;
}
void clsPreferences::setBrushSize(int size)
{
    brushSize_ = setBrushSize_.bounds.kept(size);
}
int clsPreferences::getBrushSize() const
{
    return brushSize_;
}
void clsPreferences::setEraserSize(int size)
{
    eraserSize_ = setEraserSize_.bounds.kept(size);
}
int clsPreferences::getEraserSize() const
{
    return eraserSize_;
}
void clsPreferences::setGradientType(int type)
{
    gradientType_ = setGradientType_.bounds.kept(type);
}
int clsPreferences::getGradientType() const
{
    return gradientType_;
}
void clsPreferences::setForegroundColor(vlm::Color color)
{
    foregroundColor_ = setForegroundColor_.bounds.kept(color);
}
vlm::Color clsPreferences::getForegroundColor() const
{
    return foregroundColor_;
}
void clsPreferences::setBackgroundColor(vlm::Color color)
{
    backgroundColor_ = setBackgroundColor_.bounds.kept(color);
}
vlm::Color clsPreferences::getBackgroundColor() const
{
    return backgroundColor_;
}

void clsPreferences::setFontName(const QString &name)
{
    fontName_ = name;
}
QString clsPreferences::getFontName() const
{
    return fontName_;
}
void clsPreferences::setFontSize(int size)
{
    fontSize_ = setFontSize_.bounds.kept(size);
}
int clsPreferences::getFontSize() const
{
    return fontSize_;
}
void clsPreferences::setFontColor(vlm::Color color)
{
    fontColor_ = setFontColor_.bounds.kept(color);
}
vlm::Color clsPreferences::getFontColor() const
{
    return fontColor_;
}

// Kept in memory only: no setting row reads or writes it, and assignObject does not copy it.
void clsPreferences::setHighlightActiveLayer(bool highlight)
{
    highlightActiveLayer_ = highlight;
}
bool clsPreferences::getHighlightActiveLayer() const
{
    return highlightActiveLayer_;
}

// --- The file --------------------------------------------------------------

void clsPreferences::writeObject() const
{
    vlm::IniFile ini(iniPath_);
    // Each row's key is set from its getter's text in kWriteOrder, and the file is then saved
    // once.
    for (const Setting *s : kWriteOrder)
        ini.setValue(s->section, s->key, s->written(*this));
    QString failure;
    // A failed save that gives no reason text shows no message, and writeObject returns nothing to
    // its caller.
    if (!ini.save(&failure) && !failure.isEmpty())
        modError::showMessage(modError::ErrorKind, QStringLiteral("The preferences could not be saved in [ ")
                                                       + iniPath_ + QStringLiteral(" ].\r\n") + failure);
}

void clsPreferences::readPreferences()
{
    const vlm::IniFile ini(iniPath_);
    for (const Setting *s : kReadOrder) {
        // The default text is both what a missing key reads as and the fallback for a refused
        // value. A row keeps its earlier value only when that default is refused as well.
        const QString readDefault = s->readDefault();
        const QString text = ini.value(s->section, s->key, readDefault);
        // A value of the wrong type gives this key its built-in value; the
        // keys after it are read all the same.
        if (!s->apply(*this, text, s->bounds))
            s->apply(*this, readDefault, s->bounds);
    }
}

void clsPreferences::initializeObject()
{
    // iniPath_ is set here too, so resetting the preferences also points them back at the standard
    // ini path.
    iniPath_ = vlm::Paths::iniPath();
    workingDirectory_.clear();
    hintWindowVisible_ = true;
    tipsWindowVisible_ = true;
    paperDisplayScaleMode_ = 1;
    paperSizeNumber_ = 1;
    gridSize_ = 50;
    // Colours are held already passed through getNonTransparentColor, the same form the colour
    // rows' default texts use.
    gridColor_ = modColor::getNonTransparentColor(vlm::rgb(192, 192, 192));
    gridScaleMode_ = 0;
    gridVisible_ = true;
    gridStyle_ = 1;
    // Sizes are pixels at 300 dpi: 3.5 x 2 inches, envelopes 8.88 x 3.88.
    sizes_[BusinessCard] = DocumentSize(1050, 600);
    sizes_[Envelope] = DocumentSize(2664, 1164);
    sizes_[Label] = DocumentSize(1050, 600);
    sizes_[Barcode] = DocumentSize(1050, 600);
    envelopeNote_.clear();
    envelopeStamp_ = 0;
    envelopeSenderAddress_.clear();
    envelopeFeedStyle_ = 11;
    labelCategory_ = QStringLiteral("<Custom>");
    labelProduct_ = QStringLiteral("<Custom>");
    barcodeType_ = 0;
    barcodeLabelCategory_ = QStringLiteral("<Custom>");
    barcodeLabelProduct_ = QStringLiteral("<Custom>");
    lineWidth_ = 4;
    lineStyle_ = 0;
    borderWidth_ = 4;
    borderStyle_ = 0;
    shapeStyle_ = 0;
    fillStyle_ = 0;
    brushSize_ = 4;
    eraserSize_ = 4;
    gradientType_ = 0;
    foregroundColor_ = modColor::getNonTransparentColor(vlm::Black);
    backgroundColor_ = modColor::getNonTransparentColor(vlm::White);
    fontName_ = QStringLiteral("Arial");
    fontSize_ = 8;
    fontColor_ = modColor::getNonTransparentColor(vlm::Black);
    highlightActiveLayer_ = false;
}

void clsPreferences::assignObject(const clsPreferences &p)
{
    // Copies through the setters, so each value is checked against its bounds again and the sender
    // address passes through its stored form. The working directory is taken as the getter gives
    // it, so an empty one becomes the program folder.
    setWorkingDirectory(p.getWorkingDirectory());
    setHintWindowVisibililty(p.isHintWindowVisible());
    setTipsWindowVisibililty(p.isTipsWindowVisible());
    setPaperDisplayScaleMode(p.getPaperDisplayScaleMode());
    setPaperSizeNumber(p.getPaperSizeNumber());
    setGridSize(p.getGridSize());
    setGridColor(p.getGridColor());
    setGridScaleMode(p.getGridScaleMode());
    setGridVisibililty(p.isGridVisible());
    setGridStyle(p.getGridStyle());
    // Document sizes are copied whole, without the DocumentSize setters. iniPath_ is not copied,
    // so this object keeps its own file.
    std::copy(std::begin(p.sizes_), std::end(p.sizes_), std::begin(sizes_));
    setEnvelopeNote(p.getEnvelopeNote());
    setEnvelopeStamp(p.getEnvelopeStamp());
    setEnvelopeSenderAddress(p.getEnvelopeSenderAddress());
    setEnvelopeFeedStyle(p.getEnvelopeFeedStyle());
    setLabelCategory(p.getLabelCategory());
    setLabelProduct(p.getLabelProduct());
    setBarcodeType(p.getbarcodeType());
    setBarcodeLabelCategory(p.getBarcodeLabelCategory());
    setBarcodeLabelProduct(p.getBarcodeLabelProduct());
    setLineWidth(p.getLineWidth());
    setLineStyle(p.getLineStyle());
    setBorderWidth(p.getBorderWidth());
    setBorderStyle(p.getBorderStyle());
    setShapeStyle(p.getShapeStyle());
    setFillStyle(p.getFillStyle());
    setBrushSize(p.getBrushSize());
    setEraserSize(p.getEraserSize());
    setGradientType(p.getGradientType());
    setForegroundColor(p.getForegroundColor());
    setBackgroundColor(p.getBackgroundColor());
    setFontName(p.getFontName());
    setFontSize(p.getFontSize());
    setFontColor(p.getFontColor());
}

clsPreferences &getApplicationPreferences()
{
    // Made on the first call with the built-in values; nothing is read from the file here.
    static clsPreferences preferences;
    return preferences;
}
