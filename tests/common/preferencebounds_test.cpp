// What every numeric preference keeps, through its setter and when read from
// the ini file: the values in its range, its two ends, values just outside
// them, and a text that is no number.

#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "common/services.h"
#include "platform/color.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// One numeric setting, reached through its setter and getter. A colour
// shows as the signed number the file holds.
struct Access {
    std::function<void(clsPreferences &, double)> set;
    std::function<double(const clsPreferences &)> get;
};

template <typename T> T fromDouble(double v)
{
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<int64_t>(v));
    else
        return v;
}

template <typename T> double toDouble(T v)
{
    if constexpr (std::is_unsigned_v<T>)
        return static_cast<int32_t>(v);
    else
        return v;
}

template <typename T> Access own(void (clsPreferences::*set)(T), T (clsPreferences::*get)() const)
{
    return {[set](clsPreferences &p, double v) { (p.*set)(fromDouble<T>(v)); },
            [get](const clsPreferences &p) { return toDouble((p.*get)()); }};
}

template <typename T>
Access sized(clsPreferences::SizedType type, void (DocumentSize::*set)(T), T (DocumentSize::*get)() const)
{
    return {[=](clsPreferences &p, double v) { (p.sizeOf(type).*set)(fromDouble<T>(v)); },
            [=](const clsPreferences &p) { return toDouble((p.sizeOf(type).*get)()); }};
}

// A value outside the range: what the setter stores for it, and what the
// file's text of it reads as.
struct Outside {
    double value;
    double set; // kUnheld: the setter's type cannot hold the value
    double read;
};
constexpr double kUnheld = std::numeric_limits<double>::quiet_NaN();

// Values the setter stores as given and the file's text of which reads as
// the key's built-in value.
std::vector<Outside> refusedWhenRead(double builtIn, std::initializer_list<double> values)
{
    std::vector<Outside> outside;
    for (double v : values)
        outside.push_back({v, v, builtIn});
    return outside;
}

// Values that the setter and the reading both replace.
std::vector<Outside> replacedBy(double otherwise, std::initializer_list<double> values)
{
    std::vector<Outside> outside;
    for (double v : values)
        outside.push_back({v, otherwise, otherwise});
    return outside;
}

// The values just beyond the ends, which the setter and the reading both
// bring to the nearer end.
std::vector<Outside> clampedTo(double low, double high)
{
    return {{low - 1, low, low}, {high + 1, high, high}};
}

struct Row {
    const char *section;
    const char *key;
    Access access;
    double low, inside, high; // the setter and the file keep each of them
    std::vector<Outside> outside;
    double garbage; // what a text that is no number reads as
};

std::vector<Row> sizeRows(const char *section, clsPreferences::SizedType type, double width, double height)
{
    using D = DocumentSize;
    return {
        {section, "Width", sized(type, &D::setWidth, &D::getWidth), 1, 1012.5, 100000,
         refusedWhenRead(width, {0.5, 100000.5, -width}), width},
        {section, "Height", sized(type, &D::setHeight, &D::getHeight), 1, 637.25, 100000,
         refusedWhenRead(height, {0.5, 100000.5}), height},
        {section, "Scale Mode", sized(type, &D::setScaleMode, &D::getScaleMode), 0, 2, 3,
         replacedBy(1, {-1, 4}), 1},
        {section, "DPI", sized(type, &D::setDPI, &D::getDPI), 72, 203, 999, clampedTo(72, 999), 300},
    };
}

std::vector<Row> everyNumericSetting()
{
    using P = clsPreferences;
    const double grey = vlm::rgb(192, 192, 192);
    const double black = modColor::getNonTransparentColor(vlm::Black);
    const double white = modColor::getNonTransparentColor(vlm::White);
    const double colour = vlm::rgb(10, 20, 30);
    std::vector<Outside> paperNumbers = replacedBy(1, {0, -1});
    paperNumbers.push_back({32768, kUnheld, 1}); // beyond 16 bits, the file's text does not convert
    std::vector<Row> rows = {
        {"General", "PaperScaleMode", own(&P::setPaperDisplayScaleMode, &P::getPaperDisplayScaleMode), 1, 2,
         3, replacedBy(1, {0, 4}), 1},
        {"General", "PaperSizeNumber", own(&P::setPaperSizeNumber, &P::getPaperSizeNumber), 1, 9, 32767,
         paperNumbers, 1},
        {"Grid", "Size", own(&P::setGridSize, &P::getGridSize), 5, 25, 100, refusedWhenRead(50, {4, 101}),
         50},
        {"Grid", "Color", own(&P::setGridColor, &P::getGridColor), 0, colour, 0xFFFFFF,
         refusedWhenRead(grey, {-1, 0x1000000}), grey},
        {"Grid", "Scale Mode", own(&P::setGridScaleMode, &P::getGridScaleMode), 0, 2, 3,
         refusedWhenRead(0, {-1, 4}), 0},
        {"Grid", "type", own(&P::setGridStyle, &P::getGridStyle), 1, 2, 2, refusedWhenRead(1, {0, 3}), 1},
        {"Envelope", "Stamp", own(&P::setEnvelopeStamp, &P::getEnvelopeStamp), 0, 3, 4,
         replacedBy(0, {-1, 5}), 0},
        {"Envelope", "Feed", own(&P::setEnvelopeFeedStyle, &P::getEnvelopeFeedStyle), 0, 6, 11,
         replacedBy(11, {-1, 12}), 11},
        {"Barcode", "Type", own(&P::setBarcodeType, &P::getbarcodeType), 0, 5, 7, replacedBy(0, {-1, 8}), 0},
        {"Tool", "Line Width", own(&P::setLineWidth, &P::getLineWidth), 1, 7, 10, replacedBy(4, {0, 11}), 4},
        // A stored style outside the range becomes 0; a missing or unreadable one 1.
        {"Tool", "Line Style", own(&P::setLineStyle, &P::getLineStyle), 0, 3, 6, replacedBy(0, {-1, 7}), 1},
        {"Tool", "Border Width", own(&P::setBorderWidth, &P::getBorderWidth), 1, 2, 10,
         replacedBy(4, {0, 11}), 4},
        {"Tool", "Border Style", own(&P::setBorderStyle, &P::getBorderStyle), 0, 5, 6, replacedBy(0, {-1, 7}),
         1},
        {"Tool", "Shape Type", own(&P::setShapeStyle, &P::getShapeStyle), 0, 1, 2, replacedBy(0, {-1, 3}), 0},
        {"Tool", "Fill Style", own(&P::setFillStyle, &P::getFillStyle), 0, 6, 7, replacedBy(0, {-1, 8}), 0},
        {"Tool", "Brush Size", own(&P::setBrushSize, &P::getBrushSize), 1, 8, 32,
         replacedBy(4, {0, 3, 33, 64}), 4},
        {"Tool", "Eraser Size", own(&P::setEraserSize, &P::getEraserSize), 1, 16, 32,
         replacedBy(4, {0, 5, 33}), 4},
        {"Tool", "Gradient Style", own(&P::setGradientType, &P::getGradientType), 0, 1, 1,
         replacedBy(0, {-1, 2}), 0},
        {"Tool", "Foreground Color", own(&P::setForegroundColor, &P::getForegroundColor), 0, colour, 0xFFFFFF,
         refusedWhenRead(black, {-1, 0x1000000}), black},
        {"Tool", "Background Color", own(&P::setBackgroundColor, &P::getBackgroundColor), 0, colour, 0xFFFFFF,
         refusedWhenRead(white, {-1, 0x1000000}), white},
        {"Font", "Font Size", own(&P::setFontSize, &P::getFontSize), 2, 14, 72, refusedWhenRead(8, {1, 73}),
         8},
        {"Font", "Font Color", own(&P::setFontColor, &P::getFontColor), 0, colour, 0xFFFFFF,
         refusedWhenRead(black, {-1, 0x1000000}), black},
    };
    for (auto sizes : {sizeRows("Business Card", P::BusinessCard, 1050, 600),
                       sizeRows("Envelope", P::Envelope, 2664, 1164), sizeRows("Label", P::Label, 1050, 600),
                       sizeRows("Barcode", P::Barcode, 1050, 600)})
        rows.insert(rows.end(), sizes.begin(), sizes.end());
    return rows;
}

double read(const vlm::test::TempProgramFolder &folder, const Row &row, const QString &text)
{
    vlm::test::writeBytes(folder.file("vlm.ini"),
                          QByteArray("[") + row.section + "]\r\n" + row.key + "=" + text.toLatin1() + "\r\n");
    clsPreferences p;
    p.readPreferences();
    return row.access.get(p);
}

double set(const Row &row, double value)
{
    clsPreferences p;
    row.access.set(p, value);
    return row.access.get(p);
}

} // namespace

TEST(PreferenceBounds, EveryNumberKeepsItsRangeWhenSetAndWhenRead)
{
    vlm::test::FakeServices fakes;
    fakes.install(vlm::services::barcodeTypeCount, 8);
    vlm::test::TempProgramFolder folder;
    const std::vector<Row> rows = everyNumericSetting();
    ASSERT_EQ(rows.size(), 38u);
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.section) + " / " + row.key);
        for (double v : {row.low, row.inside, row.high}) {
            const QString text = QString::number(v, 'g', 17);
            EXPECT_EQ(set(row, v), v) << "set " << text.toStdString();
            EXPECT_EQ(read(folder, row, text), v) << "read " << text.toStdString();
        }
        for (const Outside &o : row.outside) {
            const QString text = QString::number(o.value, 'g', 17);
            if (!std::isnan(o.set)) {
                EXPECT_EQ(set(row, o.value), o.set) << "set " << text.toStdString();
            }
            EXPECT_EQ(read(folder, row, text), o.read) << "read " << text.toStdString();
        }
        EXPECT_EQ(read(folder, row, "x"), row.garbage) << "read x";
    }
}
