#pragma once
// What the merge-object tests share: a throw-away program folder (so the
// temp folder is the test's own), the 24-bit key colour, DejaVu Sans as the
// default font, a table "Cards" (Name and City Text, Photo LongBinary) with
// a record set over it, picture files made in memory, and pixel helpers.

#include "common/clsPreferences.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/modFileOperations.h"
#include "document/clsPageSettings.h"
#include "document/fieldpresence.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/display.h"
#include "platform/picturebox.h"
#include "tests/document/textfixture.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace mergetest {

using texttest::Font;

// A picture whose every pixel differs from its neighbours and none is the
// key colour (blue is never 0).
inline QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 3 + x) % 256, 100 + (x + y) % 150));
    return image;
}

// A 24-bit bottom-up BMP file of exactly `total` bytes: 100 pixels wide, as
// many rows as fit, the rows placed at the very end of the file (a gap after
// the headers, which the bits offset skips), so that the last bytes of the
// file are the top row's pixels.
struct ExactBmp {
    QByteArray file;
    QImage picture;
};
inline ExactBmp exactBmp(qsizetype total)
{
    const int width = 100, rowBytes = 300;
    const int height = int((total - 54) / rowBytes);
    const qsizetype offset = total - qsizetype(rowBytes) * height;
    ExactBmp bmp{QByteArray(total, '\0'), pattern(width, height)};
    auto *p = reinterpret_cast<uchar *>(bmp.file.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(total), p + 2);
    qToLittleEndian<quint32>(quint32(offset), p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(width, p + 18);
    qToLittleEndian<qint32>(height, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    for (int row = 0; row < height; ++row) {
        uchar *out = p + offset + qsizetype(row) * rowBytes;
        const int y = height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = bmp.picture.pixel(x, y);
            out[3 * x] = uchar(qBlue(c));
            out[3 * x + 1] = uchar(qGreen(c));
            out[3 * x + 2] = uchar(qRed(c));
        }
    }
    return bmp;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

inline vlm::Color colourAt(const QImage &image, int x, int y)
{
    return vlm::fromQRgb(image.pixel(x, y));
}

// The bounds of the pixels that differ from the colour.
inline QRect inkOn(const QImage &image, vlm::Color background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colourAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Whether the picture shows the expected one at (x, y), pixel for pixel.
inline bool showsAt(const QImage &image, const QImage &expected, int x0, int y0)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (colourAt(image, x0 + x, y0 + y) != vlm::fromQRgb(expected.pixel(x, y)))
                return false;
    return true;
}

// The columns of the cards table, as the data source answers a paste.
class CardColumns final : public vlm::FieldPresence {
public:
    explicit CardColumns(const vlm::Database &database)
        : database_(database)
    {
    }
    bool isFieldPresent(const QString &name) const override
    {
        for (const vlm::Field &field : database_.fields(QStringLiteral("Cards")))
            if (field.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

private:
    const vlm::Database &database_;
};

// The text tests' fonts and key colour, a card table in a throw-away
// database, and a 300 dpi page.
class MergeTest : public texttest::TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        page.setDocumentDPI(300);

        database = vlm::Database::create(dataFolder.filePath(QStringLiteral("cards.db")));
        database->createTable(QStringLiteral("Cards"),
                              {{QStringLiteral("Name"), vlm::FieldType::Text, 50},
                               {QStringLiteral("City"), vlm::FieldType::Text, 50},
                               {QStringLiteral("Photo"), vlm::FieldType::LongBinary, 0}});
        tempBefore = tempEntries();
    }
    void TearDown() override
    {
        records.reset();
        database.reset();
        TextTest::TearDown();
    }

    // Appends one record; a column left out is Null.
    void addCard(const QVariantMap &values)
    {
        const std::unique_ptr<vlm::Recordset> set =
            database->openRecordset(vlm::Query{QStringLiteral("Cards")});
        set->addNew();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            set->setValue(it.key(), it.value());
        set->update();
    }

    // A record set over every card, on the first one.
    vlm::Recordset &openCards()
    {
        records = database->openRecordset(vlm::Query{QStringLiteral("Cards")});
        return *records;
    }

    QStringList tempEntries() const
    {
        return QDir(modFileOperations::getTempFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A card picture box of the size in white.
    static vlm::PictureBox card(int width, int height)
    {
        vlm::PictureBox box;
        box.setBackColor(vlm::White);
        box.resize(width, height);
        return box;
    }

    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }

    vlm::test::TempProgramFolder program;
    QTemporaryDir dataFolder;
    std::unique_ptr<vlm::Database> database;
    std::unique_ptr<vlm::Recordset> records;
    clsPageSettings page;
    QStringList tempBefore;
};

} // namespace mergetest
