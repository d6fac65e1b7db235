/*
 * Checks a JPEG writer driven through a property block: ijlInit, fields filled, ijlWrite, then
 * ijlFree. Buffer draws a padded bottom-up BGR picture, fill describes it, and write runs the
 * whole sequence and returns ijlWrite's code. Output is judged by decoding it with QImage, by the
 * luma sampling factors libjpeg reads from its header, and by comparing bytes across qualities.
 * Refusals are judged by their code and by no file being left.
 */
#include "platform/ijl.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

using namespace vlm;

namespace {

// A bottom-up BGR buffer with padded rows: the top half red, the bottom
// half blue, a green column at the left edge.
struct Buffer {
    int width, height, pad;
    std::vector<unsigned char> bytes;

    Buffer(int w, int h)
        : width(w)
        , height(h)
        , pad(((w * 3 + 3) & ~3) - w * 3)
    {
        const int stride = w * 3 + pad;
        // Padding keeps these 0xEE bytes instead of zeros.
        bytes.assign(size_t(stride) * h, 0xEE); // padding bytes hold junk
        for (int row = 0; row < h; ++row) {
            // Storage row 0 is picture row h - 1, so the top half, drawn red, sits in the last
            // stored rows.
            const int y = h - 1 - row; // the first row stored is the bottom
            for (int x = 0; x < w; ++x) {
                unsigned char *p = &bytes[size_t(row) * stride + 3 * x];
                const bool top = y < h / 2;
                // Columns below 8 are green in both halves; the rest are red above the middle and
                // blue below.
                const int r = x < 8 ? 0 : top ? 255 : 0, g = x < 8 ? 255 : 0, b = x < 8 ? 0 : top ? 0 : 255;
                p[0] = uchar(b);
                p[1] = uchar(g);
                p[2] = uchar(r);
            }
        }
    }
};

void fill(JpegCoreProperties &p, const Buffer &b, const QString &path, int quality)
{
    p.dibWidth = b.width;
    // Negative height for this bottom-up buffer; the first test expects red at the top of the
    // written picture.
    p.dibHeight = -b.height;
    p.dibChannels = 3;
    p.dibColor = IjlBgr;
    p.dibBytes = b.bytes.data();
    p.dibPadBytes = b.pad;
    p.jpegFile = path;
    p.jpegWidth = b.width;
    p.jpegHeight = b.height;
    p.jpegColor = IjlYCbCr;
    p.jpegChannels = 3;
    p.jpegSubsampling = Ijl411;
    p.jpegQuality = quality;
}

// Init and free are checked beside the write, so a failure in either is reported while the write's
// own code still comes back.
int write(const Buffer &b, const QString &path, int quality,
          const std::function<void(JpegCoreProperties &)> &change = {})
{
    JpegCoreProperties p;
    EXPECT_EQ(ijlInit(&p), IjlOk);
    fill(p, b, path, quality);
    if (change)
        change(p);
    const int result = ijlWrite(&p, IjlWriteWholeImageToFile);
    EXPECT_EQ(ijlFree(&p), IjlOk);
    return result;
}

// Each channel may be off by 40, room for what JPEG compression loses.
bool near(QRgb got, QRgb want, int tolerance = 40)
{
    return std::abs(qRed(got) - qRed(want)) <= tolerance && std::abs(qGreen(got) - qGreen(want)) <= tolerance
           && std::abs(qBlue(got) - qBlue(want)) <= tolerance;
}

// base must stay the first member: the error handler casts the libjpeg error pointer back to
// ErrorJump to find jump.
struct ErrorJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The luma sampling factors of a JPEG file, read by libjpeg itself.
std::pair<int, int> lumaSampling(const QByteArray &jpeg)
{
    jpeg_decompress_struct info;
    ErrorJump errors;
    info.err = jpeg_std_error(&errors.base);
    // libjpeg's standard error exit ends the process; jumping back instead lets a broken file
    // answer {0, 0}, which matches no expected factors.
    errors.base.error_exit = [](j_common_ptr i) {
        std::longjmp(reinterpret_cast<ErrorJump *>(i->err)->jump, 1);
    };
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {0, 0};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 (unsigned long)(jpeg.size()));
    // Only the header is read; comp_info[0] is the first component, the luma in a YCbCr file.
    jpeg_read_header(&info, TRUE);
    const std::pair<int, int> sampling{info.comp_info[0].h_samp_factor, info.comp_info[0].v_samp_factor};
    jpeg_destroy_decompress(&info);
    return sampling;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Ijl, WritesABottomUpBufferTheRightWayUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg");
    const Buffer b(300, 200);
    ASSERT_EQ(write(b, path, 90), IjlOk);
    const QImage jpeg(path);
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), QSize(300, 200));
    // (150,20) lies in the top half, (150,180) in the bottom, and x = 2 in the green columns.
    EXPECT_TRUE(near(jpeg.pixel(150, 20), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(jpeg.pixel(150, 180), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(jpeg.pixel(2, 100), qRgb(0, 255, 0)));
    EXPECT_EQ(lumaSampling(readAll(path)), std::make_pair(2, 2)); // one chroma sample per 2 x 2 block
}

TEST(Ijl, SubsamplingCodesChooseTheSamplingFactors)
{
    QTemporaryDir dir;
    const Buffer b(32, 16);
    struct Case {
        int code;
        std::pair<int, int> factors;
    };
    // Ijl411 halves chroma both ways, so luma samples 2 by 2; Ijl422 halves it only across, 2 by
    // 1.
    for (const Case &c : {Case{IjlNoSubsampling, {1, 1}}, Case{Ijl411, {2, 2}}, Case{Ijl422, {2, 1}}}) {
        const QString path = dir.filePath(QString::number(c.code) + ".jpg");
        ASSERT_EQ(write(b, path, 75, [&](JpegCoreProperties &p) { p.jpegSubsampling = c.code; }), IjlOk);
        EXPECT_EQ(lumaSampling(readAll(path)), c.factors) << c.code;
    }
}

TEST(Ijl, QualityIsTakenAsOneToHundred)
{
    QTemporaryDir dir;
    const Buffer b(64, 48);
    struct Case {
        int given, same;
    };
    // A quality out of range must give the same bytes as its bound: 150 and 1000 as 100, 0 and -7
    // as 1.
    for (const Case c : {Case{150, 100}, Case{1000, 100}, Case{0, 1}, Case{-7, 1}}) {
        ASSERT_EQ(write(b, dir.filePath("a.jpg"), c.given), IjlOk);
        ASSERT_EQ(write(b, dir.filePath("b.jpg"), c.same), IjlOk);
        EXPECT_EQ(readAll(dir.filePath("a.jpg")), readAll(dir.filePath("b.jpg"))) << c.given;
    }
    ASSERT_EQ(write(b, dir.filePath("c.jpg"), 99), IjlOk);
    // 99 gives other bytes than 100, so the equalities above show clamping and not a quality that
    // is ignored.
    EXPECT_NE(readAll(dir.filePath("c.jpg")), readAll(dir.filePath("b.jpg")));
}

TEST(Ijl, RefusesWhatItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("refused.jpg");
    const Buffer b(16, 8);
    struct Case {
        const char *name;
        std::function<void(JpegCoreProperties &)> change;
        int error;
    };
    // Each case spoils one field of an otherwise valid fill; missing input, a form the writer
    // cannot make and a missing folder each have their own code.
    const Case cases[] = {
        {"no pixels", [](JpegCoreProperties &p) { p.dibBytes = nullptr; }, IjlInvalidArgument},
        {"no width", [](JpegCoreProperties &p) { p.dibWidth = 0; }, IjlInvalidArgument},
        {"no height", [](JpegCoreProperties &p) { p.dibHeight = 0; }, IjlInvalidArgument},
        {"negative padding", [](JpegCoreProperties &p) { p.dibPadBytes = -1; }, IjlInvalidArgument},
        {"no file", [](JpegCoreProperties &p) { p.jpegFile.clear(); }, IjlInvalidArgument},
        {"another JPEG size", [](JpegCoreProperties &p) { p.jpegWidth = 8; }, IjlUnsupported},
        {"four channels",
         [](JpegCoreProperties &p) {
             p.dibChannels = 4;
             p.dibColor = IjlRgba;
         },
         IjlUnsupported},
        {"a JPEG with alpha",
         [](JpegCoreProperties &p) {
             p.jpegColor = IjlYCbCrA;
             p.jpegChannels = 4;
         },
         IjlUnsupported},
        {"unknown subsampling", [](JpegCoreProperties &p) { p.jpegSubsampling = Ijl4114; }, IjlUnsupported},
        {"unwritable folder", [&](JpegCoreProperties &p) { p.jpegFile = dir.filePath("missing/out.jpg"); },
         IjlFileFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write(b, path, 80, c.change), c.error);
        // A refused write leaves no file, so the same path serves every case.
        EXPECT_FALSE(QFile::exists(path));
    }

    // p is filled without ijlInit, so both write and free answer IjlNotInitialised.
    JpegCoreProperties p;
    fill(p, b, path, 80);
    EXPECT_EQ(ijlWrite(&p, IjlWriteWholeImageToFile), IjlNotInitialised);
    EXPECT_EQ(ijlFree(&p), IjlNotInitialised);
    ASSERT_EQ(ijlInit(&p), IjlOk);
    fill(p, b, path, 80);
    EXPECT_EQ(ijlWrite(&p, 1), IjlUnsupported);
    EXPECT_EQ(ijlInit(nullptr), IjlInvalidArgument);
    EXPECT_EQ(ijlWrite(nullptr, IjlWriteWholeImageToFile), IjlInvalidArgument);
    EXPECT_FALSE(QFile::exists(path));
}
