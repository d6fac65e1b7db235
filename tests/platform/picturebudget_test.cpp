// Picture budgets: the limits a document's size gives, pictures refused
// beyond the single-picture limit or the total, picture files refused
// before they are unpacked or decoded, and pictures charged at the size
// they are decoded at when their header says less.

#include "platform/bmpcodec.h"
#include "platform/picturebox.h"
#include "platform/picturebudget.h"
#include "platform/picturecodec.h"
#include "platform/zlibcodec.h"
#include "tests/support/iconfile.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using vlm::mayMakePicture;
using vlm::PictureBudget;
using vlm::PictureBudgetScope;

namespace {

// 2^20 pixels.
constexpr qint64 Mi = qint64(1) << 20;

// The table expects a single limit of 4 × area and a total of (8 + paint layers) × area. Each is
// held between a floor of 64 Mi and 256 Mi and a ceiling of 256 Mi and 2048 Mi, and negative
// layers count as none. For example, a card with 400 layers gives 408 × 630000 = 257040000, which
// is below 256 Mi, so the floor holds.
TEST(PictureBudget, FollowsTheDocumentsSizeAndPaintLayersWithinItsBounds)
{
    const struct {
        const char *what;
        double width, height;
        qint64 paintLayers;
        qint64 single, total;
    } cases[] = {
        {"a business card at 300 dpi", 1050, 600, 0, 64 * Mi, 256 * Mi},
        {"a card with 400 paint layers: still the floor", 1050, 600, 400, 64 * Mi, 256 * Mi},
        {"a card with 1000 paint layers", 1050, 600, 1000, 64 * Mi, 1008 * 1050 * 600},
        {"a letter page at 600 dpi", 5100, 6600, 0, 4 * 5100 * 6600, 8 * 5100 * 6600},
        {"a letter page at 600 dpi with 20 paint layers", 5100, 6600, 20, 4 * 5100 * 6600, 28 * 5100 * 6600},
        {"a letter page at 600 dpi with 100 paint layers: the ceiling", 5100, 6600, 100, 4 * 5100 * 6600,
         2048 * Mi},
        {"a poster of 24 x 36 inches at 600 dpi", 14400, 21600, 0, 256 * Mi, 2048 * Mi},
        {"the largest page with two paint layers", 16384, 16384, 2, 256 * Mi, 2048 * Mi},
        {"no size", 0, -5, 3, 64 * Mi, 256 * Mi},
        {"no paint layers below none", 1050, 600, -50, 64 * Mi, 256 * Mi},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PictureBudget budget = PictureBudget::forDocument(c.width, c.height, c.paintLayers);
        EXPECT_EQ(budget.singlePixels, c.single);
        EXPECT_EQ(budget.totalPixels, c.total);
        EXPECT_EQ(budget.withoutTotal().singlePixels, c.single);
        // withoutTotal keeps the single limit and sets the total to 0; budgets below use a total
        // of 0 for a single limit alone.
        EXPECT_EQ(budget.withoutTotal().totalPixels, 0);
    }
}

TEST(PictureBudget, APageFitsWhenItIsOnePictureWithinTheLimit)
{
    // A page fits when its area is at most MostPicturePixels, as 16384 × 16384 does and 16384 ×
    // 16385 does not. A side below 1, zero, negative, infinite or NaN never fits.
    EXPECT_TRUE(vlm::pageFitsOnePicture(5100, 6600));
    EXPECT_TRUE(vlm::pageFitsOnePicture(16384, 16384));
    EXPECT_TRUE(vlm::pageFitsOnePicture(1, double(vlm::MostPicturePixels)));
    EXPECT_FALSE(vlm::pageFitsOnePicture(16384, 16385));
    EXPECT_FALSE(vlm::pageFitsOnePicture(99900, 99900));
    for (const auto &[w, h] : {std::pair{0.5, 10.0}, {10.0, 0.0}, {-3.0, 4.0}, {qInf(), 1.0}, {qQNaN(), 5.0}})
        EXPECT_FALSE(vlm::pageFitsOnePicture(w, h)) << w << " x " << h;
}

TEST(PictureBudget, HoldsEveryPictureToTheLimitsInForce)
{
    // Without a budget: up to 2^28 pixels, any number of them.
    EXPECT_TRUE(mayMakePicture(16384, 16384));
    EXPECT_FALSE(mayMakePicture(16385, 16384));
    EXPECT_FALSE(mayMakePicture(qint64(1) << 40, 1));
    for (const auto &[w, h] : {std::pair{0, 5}, {5, 0}, {-1, -1}})
        EXPECT_FALSE(mayMakePicture(w, h)) << w << " x " << h;

    {
        // Single limit 1000, total 2500: 40 × 25 = 1000 fits, while 40 × 26 = 1040 does not.
        PictureBudgetScope document({1000, 2500});
        EXPECT_TRUE(mayMakePicture(40, 25));
        EXPECT_FALSE(mayMakePicture(40, 26)) << "beyond one picture";
        EXPECT_FALSE(document.exceeded());
        {
            // A nested budget holds as well, and its pictures count for both.
            PictureBudgetScope object(PictureBudget{500, 0});
            // The inner single limit of 500 refuses the 1000 pixels that the outer one allows; the
            // 500 that pass are charged to both budgets.
            EXPECT_FALSE(mayMakePicture(40, 25));
            EXPECT_TRUE(mayMakePicture(20, 25));
        }
        // Refused requests are not charged, so the total so far is only these three, 2300 pixels.
        EXPECT_TRUE(mayMakePicture(20, 40)); // 1000 + 500 + 800
        // A further 220 pixels would make 2520, which passes 2500.
        EXPECT_FALSE(mayMakePicture(20, 11)) << "beyond the total";
        EXPECT_TRUE(document.exceeded());
        EXPECT_FALSE(mayMakePicture(1, 1)) << "once exceeded, nothing more";
    }
    EXPECT_TRUE(mayMakePicture(40, 26)) << "the budget ends with its scope";
}

TEST(PictureBudget, APictureBoxBeyondTheLimitHasNoPixels)
{
    const PictureBudgetScope budget(PictureBudget{1000, 0});
    vlm::PictureBox box;
    EXPECT_TRUE(box.resize(40, 25));
    EXPECT_EQ(box.image().size(), QSize(40, 25));
    // A size beyond the single limit leaves the box with a null image.
    box.resize(50, 25);
    EXPECT_TRUE(box.image().isNull());
}

TEST(PictureBudget, PictureFilesBeyondItAreRefusedBeforeTheyAreDecoded)
{
    QImage picture(40, 26, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const QByteArray bmp = vlm::encodeBmp(picture);
    const std::optional<vlm::CompressedPicture> packed = vlm::compressPicture(picture);
    ASSERT_TRUE(packed);

    const PictureBudgetScope budget(PictureBudget{1000, 0});
    // The BMP reader, the generic decoder and the packed form each refuse the 1040-pixel picture.
    EXPECT_FALSE(vlm::decodeBmp(bmp)) << "1040 pixels";
    EXPECT_FALSE(vlm::decodePictureBytes(bmp));
    EXPECT_FALSE(vlm::decompressPicture(packed->uncompressedSize, packed->data));
    // The stored size alone decides whether the stream is unpacked: 4000
    // bytes of pixels and the headers is as much as 1000 pixels can take.
    EXPECT_TRUE(vlm::mayHoldPictureFile(4000 + 2048));
    EXPECT_FALSE(vlm::mayHoldPictureFile(4000 + 2049));
    QImage small(20, 20, QImage::Format_RGB32);
    small.fill(qRgb(10, 200, 30));
    const std::optional<vlm::CompressedPicture> fits = vlm::compressPicture(small);
    ASSERT_TRUE(fits);
    EXPECT_TRUE(vlm::decompressPicture(fits->uncompressedSize, fits->data));
    // A declared size of 6049 is one byte past 4000 + 2048, so the stream is refused even though
    // its real contents fit.
    EXPECT_FALSE(vlm::decompressPicture(6049, fits->data)) << "declared beyond the budget";

    QByteArray jpeg;
    {
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&out, "JPEG"));
    }
    // The JPEG route is held to the same limit.
    EXPECT_FALSE(vlm::decodePictureBytes(jpeg));
}

// An icon whose directory says 16 x 16 around a PNG of 40 x 26 (1040
// pixels): the size it states is its PNG's, and it is charged at that size.
TEST(PictureBudget, AnIconIsChargedAtItsPicturesSizeNotItsDirectorys)
{
    QImage picture(40, 26, QImage::Format_ARGB32);
    picture.fill(qRgb(10, 200, 30));
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&out, "PNG"));
    }
    // Wraps the PNG in an icon whose directory states 16 × 16.
    const QByteArray icon = vlm::test::iconAround(png, 16);
    ASSERT_EQ(vlm::decodePictureBytes(icon).value_or(QImage()).size(), QSize(40, 26));
    const std::optional<QByteArray> packed = vlm::compressBytes(icon);
    ASSERT_TRUE(packed);
    // Reads the size from the packed bytes, and it is the PNG's 40 × 26, not the directory's.
    EXPECT_EQ(vlm::statedPictureSize(icon.size(), *packed), QSize(40, 26));
    {
        const PictureBudgetScope budget(PictureBudget{1000, 0});
        EXPECT_FALSE(vlm::statedPictureSize(icon.size(), *packed));
        EXPECT_FALSE(vlm::decodePictureBytes(icon)) << "beyond one picture";
        // Decoding a thumbnail with a limit of 1000 is refused as well.
        EXPECT_FALSE(vlm::decodePictureThumbnail(icon, {16, 16}, 1000)) << "beyond a thumbnail's";
    }
    {
        // Two of them are 2080 pixels; a third passes the total.
        const PictureBudgetScope budget(PictureBudget{100000, 3000});
        // 1040 pixels charged here and 1040 more by the decompression below make 2080, so the
        // third decode would reach 3120 and pass 3000.
        EXPECT_TRUE(vlm::decodePictureBytes(icon));
        EXPECT_TRUE(vlm::decompressPicture(icon.size(), *packed));
        EXPECT_FALSE(budget.exceeded());
        EXPECT_FALSE(vlm::decodePictureBytes(icon));
        EXPECT_TRUE(budget.exceeded());
    }
}

} // namespace
