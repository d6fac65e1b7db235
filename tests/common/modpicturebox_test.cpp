// The picture-box helpers: sizing, the transparent loader, the keyed copy,
// pictures on a back colour and painting with the proportions kept.

#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "platform/display.h"
#include "platform/picturebudget.h"
#include "tests/support/scriptedmessages.h"
#include "tests/platform/wmfwriter.h"
#include "tests/support/tempfolder.h"
#include "tests/support/unreadablefiles.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace modPictureBox;
using vlm::rgb;
using vlm::test::messages;

namespace {

// Every case starts and ends on a 24-bit display, so a case that switches depth cannot carry it
// into the next; the temporary program folder holds the files each case writes.
class PictureBoxHelpers : public ::testing::Test {
protected:
    void SetUp() override { useDepth(24); }
    void TearDown() override { useDepth(24); }
    static void useDepth(int bits)
    {
        vlm::Display::setBitsPerPixel(bits);
        // The transparent colours are set up again after every depth change, because the key
        // differs between 24, 16 and 8 bits, as the loader cases show.
        modColor::initializeTransparentColors();
    }
    // The scratch pool is idle only when every box carries the FREE tag; the cases check this
    // after loading so that a lease kept by mistake shows at once.
    static bool poolIsIdle()
    {
        for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
            if (scratchPicBoxes().pictureBoxTag(i) != QStringLiteral("FREE"))
                return false;
        return true;
    }
    vlm::test::TempProgramFolder folder;
};

// Builds a box with the given back colour and size; the cases rely on freshly sized areas showing
// that back colour.
vlm::PictureBox boxOf(int w, int h, vlm::Color back)
{
    vlm::PictureBox box;
    box.setBackColor(back);
    box.resize(w, h);
    return box;
}

// Unites a 1 by 1 rectangle for each pixel that differs from the background, giving the bounding
// box of everything painted; an untouched box gives a null QRect.
QRect extentOtherThan(const vlm::PictureBox &box, vlm::Color background)
{
    QRect r;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != background)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

TEST_F(PictureBoxHelpers, ResizeByRatio)
{
    // From the cases, method 1 divides the size by ratio, 2 multiplies it and 0 keeps it; method
    // 3, a negative method or width, or a zero ratio fail and leave the box 0 by 0.
    struct Case {
        int w, h, method, ratio;
        bool ok;
        int outW, outH;
    };
    const Case cases[] = {
        {10, 6, 1, 4, true, 2, 2}, // 2.5 and 1.5 round to even
        {14, 6, 1, 4, true, 4, 2}, // 3.5 rounds up to 4
        {10, 6, 2, 3, true, 30, 18}, {10, 6, 0, 9, true, 10, 6},  {10, 6, 3, 2, false, 0, 0},
        {10, 6, -1, 2, false, 0, 0}, {-10, 6, 0, 1, false, 0, 0}, {10, 6, 1, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        vlm::PictureBox box;
        EXPECT_EQ(resizePictureBoxByRatio(box, c.w, c.h, vlm::Zoom{ScaleMethod(c.method), c.ratio}), c.ok)
            << c.w << " " << c.method;
        EXPECT_EQ(box.width(), c.outW);
        EXPECT_EQ(box.height(), c.outH);
    }
    // None of these failures reaches the user: the scripted message list stays empty.
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(PictureBoxHelpers, ResizeAndPictureSetting)
{
    vlm::PictureBox box = boxOf(3, 3, rgb(7, 7, 7));
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    box.setPicture(picture);
    // A negative width is refused before anything changes, so the picture still shows.
    EXPECT_FALSE(ResizePictureBox(box, -1, 2));
    EXPECT_EQ(box.pixel(0, 0), rgb(200, 0, 0)); // unchanged
    // A successful resize drops the picture, leaving only the back colour.
    EXPECT_TRUE(ResizePictureBox(box, 5, 4));
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_EQ(box.pixel(0, 0), rgb(7, 7, 7));

    EXPECT_TRUE(SetPictureBoxPicture(box, picture));
    EXPECT_EQ(box.pixel(1, 1), rgb(200, 0, 0));
    // A null image is refused, yet the old picture is still cleared and the back colour shows.
    EXPECT_FALSE(SetPictureBoxPicture(box, QImage()));
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_EQ(box.pixel(1, 1), rgb(7, 7, 7));
    // Changing the back colour repaints the whole 5 by 4 box, down to its last pixel (4, 3).
    setPictureBoxBackColor(box, rgb(1, 2, 3));
    EXPECT_EQ(box.pixel(4, 3), rgb(1, 2, 3));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(PictureBoxHelpers, LoaderPutsTheKeyExactlyWhereThePictureIsTransparent)
{
    // A picture with a transparent pixel, a half-transparent one, a pixel of
    // the key colour, and two ordinary pixels.
    QImage picture(5, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(30, 40, 50, 0));
    // rgb(0, 1, 0) is the key at 24 and 32 bits, so this opaque pixel must come out as rgb(1, 1,
    // 0) to stay apart from the transparent one.
    picture.setPixel(1, 0, qRgba(0, 1, 0, 255));
    picture.setPixel(2, 0, qRgba(255, 1, 0, 255));
    picture.setPixel(3, 0, qRgba(0, 0, 0, 255));
    // At every depth this half-transparent pixel keeps its colour in full; only pixel 0 takes the
    // transparent colour.
    picture.setPixel(4, 0, qRgba(90, 80, 70, 200));
    const QString path = folder.file(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(path));

    struct Case {
        int bits;
        std::vector<vlm::Color> expected;
    };
    // Opaque pixels of the depth's key colour change: rgb(0, 1, 0) to rgb(1, 1, 0) at 24 and 32
    // bits, black to rgb(16, 0, 0) at 16 bits; at 8 bits black still changes, to rgb(128, 0, 0).
    const Case cases[] = {
        {24, {rgb(0, 1, 0), rgb(1, 1, 0), rgb(255, 1, 0), rgb(0, 0, 0), rgb(90, 80, 70)}},
        {32, {rgb(0, 1, 0), rgb(1, 1, 0), rgb(255, 1, 0), rgb(0, 0, 0), rgb(90, 80, 70)}},
        // At 16 bits the key is black, and black pixels take its substitute.
        {16, {rgb(0, 0, 0), rgb(0, 1, 0), rgb(255, 1, 0), rgb(16, 0, 0), rgb(90, 80, 70)}},
        // Below 16 bits the transparent part is white.
        {8, {rgb(255, 255, 255), rgb(0, 1, 0), rgb(255, 1, 0), rgb(128, 0, 0), rgb(90, 80, 70)}},
    };
    for (const Case &c : cases) {
        useDepth(c.bits);
        vlm::PictureBox target = boxOf(9, 9, rgb(3, 3, 3));
        // Loading replaces the 9 by 9 box with the picture's own 5 by 1 size.
        ASSERT_TRUE(loadPictureFile(target, path)) << c.bits;
        ASSERT_EQ(target.width(), 5);
        ASSERT_EQ(target.height(), 1);
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(target.pixel(x, 0), c.expected[size_t(x)]) << c.bits << " bits, pixel " << x;
        EXPECT_TRUE(poolIsIdle());

        // getPictureFromFile gives the same keyed image without a target box, and it too must
        // return the scratch boxes it leases.
        const QImage loaded = getPictureFromFile(path);
        ASSERT_EQ(loaded.size(), QSize(5, 1));
        EXPECT_EQ(vlm::fromQRgb(loaded.pixel(0, 0)), c.expected[0]);
        EXPECT_TRUE(poolIsIdle());
    }
    EXPECT_TRUE(messages().shown().empty());
}

// A picture file that is no regular file, or larger than a picture of the
// limit in force can be, is refused before anything is read (no wait on a
// FIFO, no end of a device, no gigabytes read), and the reason is given.
TEST_F(PictureBoxHelpers, WhatCannotBeAPictureFileIsRefusedAtOnceWithTheReason)
{
    // The support code supplies four paths, each paired with the failure text expected, built
    // against the limit mostPictureFileBytes gives.
    const auto cases = vlm::test::makeUnreadableFiles(folder.path(), ".bmp", vlm::mostPictureFileBytes());
    ASSERT_EQ(cases.size(), 4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        vlm::PictureBox target = boxOf(2, 2, rgb(3, 3, 3));
        QElapsedTimer clock;
        clock.start();
        QString failure;
        EXPECT_FALSE(loadPictureFile(target, c.path, &failure));
        EXPECT_EQ(failure, c.failure);
        failure.clear();
        EXPECT_TRUE(getPictureFromFile(c.path, &failure).isNull());
        EXPECT_EQ(failure, c.failure);
        // The one-second bound catches a loader that reads or waits on the file instead of
        // refusing it from what the file is.
        EXPECT_LT(clock.elapsed(), 1000);
        // unreadablePictureFileText wraps the path and the reason into the message shown to the
        // user.
        EXPECT_EQ(unreadablePictureFileText(c.path, failure),
                  QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(c.path, c.failure));
    }
    // Under a smaller limit (a merged record's) a smaller file is too large.
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString green = folder.file(QStringLiteral("green.bmp"));
    ASSERT_TRUE(picture.save(green));
    vlm::PictureBox target = boxOf(2, 2, rgb(3, 3, 3));
    {
        // The budget scope holds only until this block ends; with {100, 0} the refused size is 100
        // * 4 + 2048 = 2448 bytes, well under the saved 64 by 64 bitmap.
        const vlm::PictureBudgetScope budget({100, 0});
        QString failure;
        EXPECT_FALSE(loadPictureFile(target, green, &failure));
        EXPECT_EQ(failure, QStringLiteral("It is larger than %1 bytes.").arg(100 * 4 + 2048));
    }
    QString failure;
    // Once the scope has ended, the usual limit is back, the same file loads and the failure text
    // is left empty.
    EXPECT_TRUE(loadPictureFile(target, green, &failure));
    EXPECT_EQ(failure, QString());
    EXPECT_TRUE(poolIsIdle());
}

TEST_F(PictureBoxHelpers, LoaderFailsQuietly)
{
    vlm::PictureBox target = boxOf(2, 2, rgb(3, 3, 3));
    // A missing file and a file of plain text both fail with no message, and getPictureFromFile
    // gives a null image for the text file.
    EXPECT_FALSE(loadPictureFile(target, folder.file(QStringLiteral("missing.bmp"))));
    const QString garbage = folder.file(QStringLiteral("garbage.gif"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    EXPECT_FALSE(loadPictureFile(target, garbage));
    EXPECT_TRUE(getPictureFromFile(garbage).isNull());
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_TRUE(poolIsIdle());

    // Without a free box for the work the loader answers False; the pool
    // says why.
    std::vector<vlm::PictureBoxLease> held;
    // Leasing every scratch box leaves the loader none; the leases go back to the pool as they
    // leave held.
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
        held.push_back(allocateScratchPictureBox(1, 1, UseKeyColor));
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = folder.file(QStringLiteral("blue.bmp"));
    ASSERT_TRUE(picture.save(path));
    EXPECT_FALSE(loadPictureFile(target, path));
    // Exactly one message explains the shortage.
    EXPECT_EQ(messages().shown().size(), 1u);
    held.pop_back(); // one box is not enough for the two passes
    messages().clear();
    EXPECT_FALSE(loadPictureFile(target, path));
    EXPECT_EQ(messages().shown().size(), 1u);
    held.clear();
    // With every lease released the same load succeeds and shows the blue picture.
    EXPECT_TRUE(loadPictureFile(target, path));
    EXPECT_EQ(target.pixel(1, 1), rgb(0, 0, 255));
}

TEST_F(PictureBoxHelpers, MetafilesShowTheKeyWhereTheyDrawNothing)
{
    // Half an inch square of red on the left of a one-inch by half-inch
    // metafile; the right half is not drawn.
    vlm::test::WmfWriter w(0, 0, 1440, 720, 1440);
    w.pen(5, 0, Qt::black).select(0).brush(0, Qt::red).select(1).rectangle(0, 0, 720, 720);
    const QString path = folder.file(QStringLiteral("art.wmf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.bytes());
    }
    // The undrawn half must show the key at both 24 and 16 bits, whatever colour the key is at
    // that depth.
    for (int bits : {24, 16}) {
        useDepth(bits);
        vlm::PictureBox target = boxOf(1, 1, 0);
        ASSERT_TRUE(loadPictureFile(target, path)) << bits;
        // One inch comes out at 96 pixels, so the box is 96 by 48, the red square covers x 0 to 47
        // and x 80 lies in the undrawn half.
        EXPECT_EQ(target.width(), 96);
        EXPECT_EQ(target.height(), 48);
        EXPECT_EQ(target.pixel(10, 10), rgb(255, 0, 0)) << bits;
        EXPECT_EQ(target.pixel(80, 10), modColor::transparentKeyColor()) << bits;
    }
    EXPECT_TRUE(poolIsIdle());
}

TEST_F(PictureBoxHelpers, BuiltInStampsLoadWithTransparentSurroundings)
{
    // For each stamp a pixel must be the key exactly where the raw resource is under half opaque
    // (alpha below 128), and over 100 black pixels show that something is drawn.
    for (const char *tag : {"BLANK", "AFFIX", "PREPAID", "NOPOSTAGE"}) {
        const QImage raw = getResourcePictureByTag(QString::fromLatin1(tag));
        const QImage stamp = getBuiltInPicture(QString::fromLatin1(tag));
        ASSERT_EQ(stamp.size(), raw.size()) << tag;
        int keyed = 0, black = 0;
        for (int y = 0; y < stamp.height(); ++y)
            for (int x = 0; x < stamp.width(); ++x) {
                const vlm::Color c = vlm::fromQRgb(stamp.pixel(x, y));
                EXPECT_EQ(c == modColor::transparentKeyColor(), qAlpha(raw.pixel(x, y)) < 128) << tag;
                keyed += c == modColor::transparentKeyColor();
                black += c == vlm::Black;
            }
        EXPECT_GT(black, 100) << tag; // something is drawn
        // Only BLANK and AFFIX must hold keyed pixels; the other two need only agree with their
        // alpha.
        const bool cutOut = QString::fromLatin1(tag) == QStringLiteral("BLANK")
                            || QString::fromLatin1(tag) == QStringLiteral("AFFIX");
        if (cutOut) {
            EXPECT_GT(keyed, 0) << tag;
        }
    }
    vlm::PictureBox box = boxOf(1, 1, 0);
    // A lower-case tag does not load, and an unknown tag gives a null image.
    EXPECT_FALSE(loadBuiltInPicture(box, QStringLiteral("affix")));
    EXPECT_TRUE(getBuiltInPicture(QStringLiteral("UNKNOWN")).isNull());
    EXPECT_TRUE(poolIsIdle());
}

TEST_F(PictureBoxHelpers, KeyedCopyAndPictureOnBackColour)
{
    vlm::PictureBox source = boxOf(3, 2, rgb(0, 1, 0)); // all key
    source.setPixel(2, 1, rgb(40, 50, 60));
    struct Case {
        vlm::Color back, expectedBack;
    };
    // UseKeyColor turns the source's key areas into rgb(1, 1, 0), an ordinary colour fills them
    // instead; the one real pixel survives either way, and the target takes the source's 3 by 2
    // size.
    for (const Case &c : {Case{UseKeyColor, rgb(1, 1, 0)}, Case{rgb(9, 9, 9), rgb(9, 9, 9)}}) {
        vlm::PictureBox target = boxOf(7, 7, rgb(200, 200, 200));
        ASSERT_TRUE(copyPictureBoxKeyed(target, source, c.back));
        EXPECT_EQ(target.width(), 3);
        EXPECT_EQ(target.height(), 2);
        EXPECT_EQ(target.pixel(0, 0), c.expectedBack);
        EXPECT_EQ(target.pixel(2, 1), rgb(40, 50, 60));
    }

    QImage picture(2, 1, QImage::Format_RGB32);
    // getPictureOnBackColor puts the given colour where the picture has the key and leaves other
    // pixels; a null picture gives a null result.
    picture.setPixel(0, 0, vlm::toQRgb(modColor::transparentKeyColor()));
    picture.setPixel(1, 0, qRgb(7, 8, 9));
    const QImage onBack = getPictureOnBackColor(picture, rgb(250, 100, 0));
    ASSERT_EQ(onBack.size(), QSize(2, 1));
    EXPECT_EQ(vlm::fromQRgb(onBack.pixel(0, 0)), rgb(250, 100, 0));
    EXPECT_EQ(vlm::fromQRgb(onBack.pixel(1, 0)), rgb(7, 8, 9));
    EXPECT_TRUE(getPictureOnBackColor(QImage(), 0).isNull());
    EXPECT_TRUE(poolIsIdle());
}

TEST_F(PictureBoxHelpers, PaintKeepingTheProportionsFitsThePicture)
{
    struct Case {
        const char *what;
        int srcW, srcH, dstW, dstH;
        QRect painted;
    };
    // A 200 by 100 picture into 100 by 100 scales by the smaller factor, 0.5, to 100 by 50 and is
    // centred with 25 rows above; each extent is compared after shifting by the 10-pixel offset.
    const Case cases[] = {
        {"wide into square", 200, 100, 100, 100, QRect(0, 25, 100, 50)},
        {"tall into square", 100, 200, 100, 100, QRect(25, 0, 50, 100)},
        {"same shape", 50, 50, 80, 80, QRect(0, 0, 80, 80)},
        // A destination more elongated than the source: the picture still
        // fits, with bands beside it.
        {"wide into wider", 200, 100, 400, 100, QRect(100, 0, 200, 100)},
        {"square into tall", 100, 100, 100, 300, QRect(0, 100, 100, 100)},
        {"tall into taller", 100, 200, 50, 300, QRect(0, 100, 50, 100)},
    };
    for (const Case &c : cases) {
        QImage picture(c.srcW, c.srcH, QImage::Format_RGB32);
        picture.fill(qRgb(255, 0, 0));
        // The box is 20 pixels larger than the destination, so paint outside the destination would
        // widen the measured extent.
        vlm::PictureBox target = boxOf(c.dstW + 20, c.dstH + 20, modColor::transparentKeyColor());
        paintMaintainingAspectRatio(target, picture, 10, 10, c.dstW, c.dstH, 0, 0, c.srcW, c.srcH,
                                    vlm::RasterOp::SrcCopy);
        EXPECT_EQ(extentOtherThan(target, modColor::transparentKeyColor()), c.painted.translated(10, 10))
            << c.what;
    }
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A zero destination width or height, or a zero source size, must paint nothing at all.
    for (const QSize zero : {QSize(0, 4), QSize(4, 0)}) {
        vlm::PictureBox target = boxOf(10, 10, modColor::transparentKeyColor());
        paintMaintainingAspectRatio(target, picture, 0, 0, zero.width(), zero.height(), 0, 0, 4, 4,
                                    vlm::RasterOp::SrcCopy);
        paintMaintainingAspectRatio(target, picture, 0, 0, 10, 10, 0, 0, zero.width(), zero.height(),
                                    vlm::RasterOp::SrcCopy);
        EXPECT_TRUE(extentOtherThan(target, modColor::transparentKeyColor()).isNull());
    }
}
