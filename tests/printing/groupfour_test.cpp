// The fax coding of black-and-white pictures, read back from a PDF file
// through poppler's decoding filter (pdfimages): runs of every length
// of both colours (the long ones through the shared make-up codes), rows
// that shift, lose or gain changes against the row above (vertical and pass
// codes), rows repeated, a width that is no whole byte, and colour up to
// the last pixel of a row.

#include "printing/groupfour.h"
#include "printing/pdfwriter.h"
#include "printing/printpicture.h"

#include "tests/printing/pdfraster.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A deterministic sequence of numbers.
class Numbers {
public:
    int below(int n)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return int((state_ >> 33) % uint64_t(n));
    }

private:
    uint64_t state_ = 42;
};

constexpr int Width = 3001;

// Each row as the places where its colour changes, from white.
using Changes = std::vector<int>;

// Rows of runs: first every run length from 0 to 2800 once for each
// colour, then random rows and rows made from the one above.
std::vector<Changes> testRows()
{
    std::vector<Changes> rows;
    for (int length = 0; length <= 2800; length += 1) {
        // A white run of the length, then black to the end; the next row a
        // black run of the length after a white pixel.
        rows.push_back({length});
        rows.push_back({1, 1 + length});
        if (length > 60)
            length += 6; // the long runs in steps, each make-up code still met
    }
    Numbers numbers;
    const auto randomRow = [&] {
        Changes row;
        int x = numbers.below(4) == 0 ? 0 : numbers.below(30);
        while (x < Width) {
            row.push_back(x);
            const int kind = numbers.below(10);
            x += 1 + (kind < 6 ? numbers.below(8) : kind < 9 ? numbers.below(120) : numbers.below(2900));
        }
        return row;
    };
    for (int n = 0; n < 300; ++n) {
        Changes row = n % 10 == 0 ? randomRow() : rows.back();
        switch (numbers.below(4)) {
        case 0: // every change moved by up to three pixels either way
            for (int &x : row)
                x += numbers.below(7) - 3;
            break;
        case 1: // a pair of changes dropped: the row above passes
            if (row.size() > 2) {
                const auto at = row.begin() + numbers.below(int(row.size()) - 1);
                row.erase(at, at + 2);
            }
            break;
        case 2: // a short run put in
            row.push_back(numbers.below(Width - 2));
            row.push_back(row.back() + 1 + numbers.below(2));
            break;
        default: // the same row again
            break;
        }
        // Kept in order, inside the row, and without empty runs.
        std::sort(row.begin(), row.end());
        Changes clean;
        for (const int x : row)
            if (x >= 0 && x < Width) {
                if (!clean.empty() && clean.back() == x)
                    clean.pop_back();
                else
                    clean.push_back(x);
            }
        rows.push_back(clean);
    }
    rows.push_back({Width - 1}); // black only in the last pixel
    rows.push_back({});          // white
    return rows;
}

QImage pictureOf(const std::vector<Changes> &rows)
{
    QImage bits(Width, int(rows.size()), QImage::Format_Mono);
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    bits.fill(1);
    for (int y = 0; y < bits.height(); ++y) {
        const Changes &row = rows[size_t(y)];
        for (size_t i = 0; i < row.size(); i += 2) {
            const int end = i + 1 < row.size() ? row[i + 1] : Width;
            for (int x = row[i]; x < end; ++x)
                bits.setPixel(x, y, 0);
        }
    }
    return bits;
}

} // namespace

TEST(GroupFour, APdfPageShowsEveryPixelOfThePicture)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    const QImage bits = pictureOf(testRows());
    ASSERT_FALSE(vlm::groupFourOf(bits).isEmpty());

    QTemporaryDir folder;
    const QString pdf = folder.filePath("fax.pdf");
    vlm::PdfWriter writer;
    ASSERT_TRUE(writer.open(pdf));
    writer.beginPage(QSizeF(720, 360));
    writer.drawPicture({vlm::PictureForm::BlackAndWhite, bits, {}}, QRectF(0, 0, 12000, 6000));
    ASSERT_TRUE(writer.close());

    const QImage page = sheettest::pdfFirstImage(pdf);
    ASSERT_EQ(page.size(), bits.size());
    int wrong = 0;
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) != (bits.pixel(x, y) & 0xFFFFFF) && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
    EXPECT_EQ(wrong, 0);
}

TEST(GroupFour, RowsLikeTheOneAboveCodeOneBitForEachChangeAndTheEnd)
{
    // A white picture: each row is its end under the end above.
    const QImage white = pictureOf(std::vector<Changes>(16));
    const QByteArray blank = vlm::groupFourOf(white);
    // 16 bits, then twice the end-of-line code (12 bits each).
    ASSERT_EQ(blank.size(), 5);
    EXPECT_EQ(blank, QByteArray::fromHex("ffff001001"));
    // Three changes a row under the same three above: four bits a row after
    // the first row.
    const std::vector<Changes> bars(9, Changes{10, 20, 30});
    const QByteArray first = vlm::groupFourOf(pictureOf({bars[0]}));
    const QByteArray nine = vlm::groupFourOf(pictureOf(bars));
    EXPECT_EQ(nine.size() * 8 - first.size() * 8, 32);
}
