// The clip-art gallery's reading of its folder: which entries it lists and
// the thumbnails it makes, within their budgets.

#include "common/clipartfiles.h"
#include "common/modColor.h"
#include "platform/display.h"
#include "tests/support/bytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ClipArtFiles : public ::testing::Test {
protected:
    // The display depth is global and the transparent colours are set from it, so each test starts
    // from 24 bits whatever ran before.
    void SetUp() override
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
    }
    QString file(const QString &name) const { return folder.filePath(name); }
    void savePicture(const QImage &picture, const QString &name, const char *format) const
    {
        ASSERT_TRUE(picture.save(file(name), format)) << name.toStdString();
    }

    QTemporaryDir folder;
};

const QStringList Patterns = {"*.bmp", "*.jpg", "*.wmf", "*.gif"};

TEST_F(ClipArtFiles, OnlyRegularPictureFilesAreListed)
{
    savePicture(QImage(8, 8, QImage::Format_RGB32), "b.BMP", "BMP");
    vlm::test::writeBytes(file("a.gif"), "not really");
    vlm::test::writeBytes(file("notes.txt"), "text");
    ASSERT_TRUE(QFile::link(file("b.BMP"), file("c.bmp")));
    ASSERT_TRUE(QFile::link("/dev/zero", file("zero.bmp")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo.jpg")).constData(), 0600), 0);
    QDir().mkpath(file("folder.wmf"));
    // Listed are names matching a pattern in any letter case, whatever their content, and a link
    // to a regular file. Left out are a link to a device, a fifo and a folder, even with matching
    // names, and names matching no pattern. The expected list is in name order.
    EXPECT_EQ(vlm::clipArt::listFiles(folder.path(), Patterns), (QStringList{"a.gif", "b.BMP", "c.bmp"}));
}

TEST_F(ClipArtFiles, AThumbnailFitsItsPictureIntoItsSize)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    for (const char *format : {"BMP", "JPG", "PNG"}) {
        SCOPED_TRACE(format);
        // The name's extension says nothing of the format, so the picture is read by its content.
        savePicture(wide, "wide.pic", format);
        // A 2:1 picture fitted into 80 by 80 is 80 by 40, so a row near the top is back colour
        // while the middle is the picture.
        const QImage thumbnail = vlm::clipArt::thumbnail(file("wide.pic"), QSize(80, 80), vlm::White);
        ASSERT_EQ(thumbnail.size(), QSize(80, 80));
        const QRgb middle = thumbnail.pixel(40, 40); // JPEG is lossy
        EXPECT_GT(qBlue(middle), 240) << "the picture in the middle";
        EXPECT_LT(qRed(middle), 16) << "the picture in the middle";
        EXPECT_EQ(thumbnail.pixel(40, 5), qRgb(255, 255, 255)) << "the back colour above it";
    }
}

TEST_F(ClipArtFiles, WhatIsTooLargeOrNoPictureGivesNoThumbnail)
{
    // A small file whose picture would be 5790 x 5790.
    QImage huge(5790, 5790, QImage::Format_Mono);
    huge.fill(0);
    // PNG under a .gif name: the file is small, so what is refused is the size of the picture it
    // would decode to.
    savePicture(huge, "huge.gif", "PNG");
    ASSERT_LT(QFileInfo(file("huge.gif")).size(), 1 << 20);
    // A sparse bitmap of 1.2 GB: nothing of it is read.
    QFile sparse(file("sparse.bmp"));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    sparse.write("BM");
    // resize extends the file without writing data; the 'BM' start is all it holds.
    ASSERT_TRUE(sparse.resize(qint64(1200) << 20));
    sparse.close();
    ASSERT_TRUE(QFile::link("/dev/zero", file("zero.bmp")));
    vlm::test::writeBytes(file("text.gif"), "no picture");
    for (const char *name : {"huge.gif", "sparse.bmp", "zero.bmp", "text.gif", "missing.bmp"})
        EXPECT_TRUE(vlm::clipArt::thumbnail(file(name), QSize(80, 80), vlm::White).isNull()) << name;

    // Within the budget the same picture makes its thumbnail.
    QImage large(4000, 4000, QImage::Format_Mono);
    large.fill(0);
    savePicture(large, "large.gif", "PNG");
    EXPECT_FALSE(vlm::clipArt::thumbnail(file("large.gif"), QSize(80, 80), vlm::White).isNull());
}

} // namespace
