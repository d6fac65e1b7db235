// The program's binding to the blit library: loaded from the program's
// folder, and a missing library reported once.

#include "platform/picturebox.h"
#include "platform/services.h"
#include "platform/vlmimg.h"
#include "tests/support/fakeservices.h"

#include <gtest/gtest.h>

using vlm::ImageLibrary;
using vlm::rgb;

// The library is loaded from libraryPath(), and each blit answers 0 when it succeeds.
TEST(ImageLibrary, BlitsBetweenPictureBoxesThroughTheLoadedLibrary)
{
    ASSERT_TRUE(ImageLibrary::load(ImageLibrary::libraryPath()));
    vlm::PictureBox dst, src;
    dst.setBackColor(rgb(0, 0, 0));
    dst.resize(8, 8);
    src.setBackColor(rgb(255, 255, 255));
    src.resize(4, 4);
    // rgb(0, 1, 0) is passed as the key to the keyed blits, so this one source pixel is left out
    // of them.
    src.setPixel(0, 0, rgb(0, 1, 0)); // key: stays transparent

    EXPECT_EQ(vlm::vlmimg::blendBlt(dst, 2, 2, src, 0, 0, 4, 4, rgb(0, 1, 0), 128), 0);
    // The key pixel from source (0, 0) lands on (2, 2) and leaves it black. A white pixel blended
    // at 128 over black gives 128.
    EXPECT_EQ(dst.pixel(2, 2), rgb(0, 0, 0));
    EXPECT_EQ(dst.pixel(3, 2), rgb(128, 128, 128));
    // Enlarging by 2 turns the 4×4 source into 8×8, so (1, 1) comes from source (0, 0).
    EXPECT_EQ(vlm::vlmimg::enlargeBlt(dst, 0, 0, src, 0, 0, 4, 4, 2), 0);
    EXPECT_EQ(dst.pixel(1, 1), rgb(0, 1, 0)); // a plain enlarge has no key
    EXPECT_EQ(dst.pixel(7, 7), rgb(255, 255, 255));
    EXPECT_EQ(vlm::vlmimg::shrinkAndBlendBlt(dst, 0, 0, src, 0, 0, 4, 4, 2, rgb(0, 1, 0), 255), 0);
    // Shrinking by 2 averages the 2×2 block at the corner, and its keyed pixel is left out of the
    // average.
    EXPECT_EQ(dst.pixel(0, 0), rgb(255, 255, 255)); // 3 white pixels, the key counts as nothing
    EXPECT_EQ(vlm::vlmimg::shrinkBlt(dst, 0, 0, src, 0, 0, 4, 4, 4), 0);
    // A factor of 0 is refused with -4.
    EXPECT_EQ(vlm::vlmimg::enlargeAndBlendBlt(dst, 0, 0, src, 0, 0, 4, 4, 0, rgb(0, 1, 0), 255), -4);

    int32_t x1, y1, x2, y2;
    // Clipping the segment from (-5, 5) to (15, 5) to the box 0..10 gives x from 0 to 10.
    EXPECT_EQ(vlm::vlmimg::clipLine(0, 0, 10, 10, -5, 5, 15, 5, x1, y1, x2, y2), 0);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 10);
}

TEST(ImageLibrary, MissingLibraryIsReportedOnceAndBlitsAnswerMinusFour)
{
    std::vector<QString> reports;
    vlm::test::FakeServices fakes;
    // Each failure report is collected as function:message, and the guard restores the earlier
    // reporter when the test ends.
    fakes.install(vlm::services::imageLibraryFailure, [&](const QString &function, const QString &message) {
        reports.push_back(function + u':' + message);
    });
    EXPECT_FALSE(ImageLibrary::load(QStringLiteral("/nonexistent/folder/libvlmimg.so")));
    EXPECT_FALSE(ImageLibrary::isLoaded());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(QStringLiteral("/nonexistent/folder/libvlmimg.so")));

    vlm::PictureBox a, b;
    a.resize(2, 2);
    b.resize(2, 2);
    // While no library is loaded, blits answer -4 and clipLine answers something other than 0.
    EXPECT_EQ(vlm::vlmimg::blendBlt(a, 0, 0, b, 0, 0, 2, 2, rgb(0, 1, 0), 255), -4);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_NE(vlm::vlmimg::clipLine(0, 0, 10, 10, 1, 1, 2, 2, x1, y1, x2, y2), 0);
    // Calls made without a loaded library add no further reports.
    EXPECT_EQ(reports.size(), 1u);

    // A library without the functions is refused as well.
    EXPECT_FALSE(ImageLibrary::load(QStringLiteral("libc.so.6")));
    // Each failed load counts as a new report.
    EXPECT_EQ(reports.size(), 2u);

    // The reporter is emptied before reloading, so the real library is back for the tests that
    // follow.
    vlm::services::imageLibraryFailure.install({});
    EXPECT_TRUE(ImageLibrary::load(ImageLibrary::libraryPath()));
    EXPECT_EQ(vlm::vlmimg::blendBlt(a, 0, 0, b, 0, 0, 2, 2, rgb(0, 1, 0), 255), 0);
}
