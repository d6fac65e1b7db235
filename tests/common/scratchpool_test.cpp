// The pool of scratch picture boxes and rich-text boxes.

#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "common/services.h"
#include "platform/display.h"
#include "platform/vlmimg.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <QTextCursor>

#include <gtest/gtest.h>

#include <vector>

using vlm::rgb;
using vlm::test::messages;

namespace {

// Full text of the message the pool shows when one more picture box is asked for than it holds. It
// is compared whole, so any change of wording in the pool breaks the first test.
const QString VO80 =
    QStringLiteral("Error Code: VO80\r\n\r\nVellumo was unable to allocate\r\nmemory for a picture box. "
                   "\r\n\r\nPlease consult Vellumo Support\r\nregarding this error message.");
// Full text of the message shown when a pool is handed a lease that another pool issued. An empty
// lease or a second give-back never shows it.
const QString VO79 =
    QStringLiteral("Error Code: VO79\r\n\r\nVellumo is trying to free a\r\ncorruped picture box. "
                   "\r\n\r\nPlease consult Vellumo Support\r\nregarding this error message.");

// Sets the display depth before each test because the transparent key colors depend on bits per
// pixel, and several tests compare colors against them.
class ScratchPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlm::Display::setBitsPerPixel(24);
        // Runs after the depth is set so that the key colors are derived from 24 bits. The font
        // test repeats the same order for 16 bits.
        modColor::initializeTransparentColors();
    }
};

} // namespace

TEST_F(ScratchPool, HandsOutTheLowestFreeBoxAndRunsDryAtSixteen)
{
    frmScratchPicBoxes pool;
    std::vector<vlm::PictureBoxLease> held;
    // On an empty pool each allocation takes the lowest free slot, so the i-th lease gets index i
    // and that slot's tag becomes ALLOCATED.
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i) {
        held.push_back(pool.allocatePicTmp(3, 2, rgb(5, 5, 5)));
        ASSERT_TRUE(held.back());
        EXPECT_EQ(held.back().index(), i);
        EXPECT_EQ(pool.pictureBoxTag(i), QStringLiteral("ALLOCATED"));
    }
    // Filling every slot exactly is not an error; nothing is shown until one more box is
    // requested.
    EXPECT_TRUE(messages().shown().empty());

    // One request past PictureBoxCount returns an empty lease and shows one plain OK box, with no
    // icon and the title Vellumo.
    vlm::PictureBoxLease none = pool.allocatePicTmp(3, 2, rgb(5, 5, 5));
    EXPECT_FALSE(none);
    ASSERT_EQ(messages().shown().size(), 1u);
    const vlm::MessageRequest &box = messages().shown()[0];
    EXPECT_EQ(box.text, VO80);
    EXPECT_EQ(box.icon, vlm::MessageIcon::None);
    EXPECT_EQ(box.buttons, vlm::MessageButtons::Ok);
    EXPECT_EQ(box.title, QStringLiteral("Vellumo"));

    // Give back 9 and 4: the next two allocations take 4, then 9.
    EXPECT_TRUE(pool.freePicTmp(held[9]));
    // freePicTmp empties the caller's lease as well as freeing the slot, so held[9] tests false
    // afterwards.
    EXPECT_FALSE(held[9]);
    EXPECT_EQ(pool.pictureBoxTag(9), QStringLiteral("FREE"));
    held[4] = vlm::PictureBoxLease(); // dropping a lease gives its box back
    EXPECT_EQ(pool.pictureBoxTag(4), QStringLiteral("FREE"));
    // Freed slots are refilled lowest first, so slot 4 comes back before slot 9 even though 9 was
    // returned first.
    vlm::PictureBoxLease a = pool.allocatePicTmp(1, 1, 0), b = pool.allocatePicTmp(1, 1, 0);
    EXPECT_EQ(a.index(), 4);
    EXPECT_EQ(b.index(), 9);
    // Successful allocations add no message, so the count stays at the one from running dry.
    EXPECT_EQ(messages().shown().size(), 1u);
}

TEST_F(ScratchPool, GivingBackTwiceOrAForeignBoxIsRefused)
{
    // A second pool supplies a lease to offer to a pool that did not issue it.
    frmScratchPicBoxes pool, other;
    vlm::PictureBoxLease empty;
    // An empty lease is refused without a message.
    EXPECT_FALSE(pool.freePicTmp(empty));
    EXPECT_TRUE(messages().shown().empty());

    vlm::PictureBoxLease mine = pool.allocatePicTmp(2, 2, 0);
    ASSERT_TRUE(pool.freePicTmp(mine));
    EXPECT_FALSE(pool.freePicTmp(mine)); // a second give-back
    EXPECT_TRUE(messages().shown().empty());

    vlm::PictureBoxLease theirs = other.allocatePicTmp(2, 2, 0);
    // Only a lease from another pool raises the VO79 message. That lease and the other pool's slot
    // 0 are left untouched.
    EXPECT_FALSE(pool.freePicTmp(theirs));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, VO79);
    EXPECT_TRUE(theirs); // still held by its taker
    EXPECT_EQ(other.pictureBoxTag(0), QStringLiteral("ALLOCATED"));
    // reallocatePicTmp also refuses foreign and empty leases, and it does so silently, so the
    // count stays at one.
    EXPECT_FALSE(pool.reallocatePicTmp(theirs, 4, 4));
    EXPECT_FALSE(pool.reallocatePicTmp(empty, 4, 4));
    EXPECT_EQ(messages().shown().size(), 1u);
}

TEST_F(ScratchPool, AResetOvertakesOutstandingLeases)
{
    frmScratchPicBoxes pool;
    vlm::PictureBoxLease old = pool.allocatePicTmp(5, 5, rgb(1, 1, 1));
    // Frees every slot and invalidates any lease still held, so old tests false straight away.
    pool.resetPictureBoxes();
    EXPECT_FALSE(old);
    vlm::PictureBoxLease fresh = pool.allocatePicTmp(7, 7, rgb(2, 2, 2));
    ASSERT_EQ(fresh.index(), 0);
    EXPECT_FALSE(pool.freePicTmp(old)); // not the old holder's box any more
    // Dropping the stale lease must not free slot 0, which now belongs to fresh; the tag check
    // that follows proves it.
    old = vlm::PictureBoxLease();
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh->width(), 7);
    EXPECT_EQ(pool.pictureBoxTag(0), QStringLiteral("ALLOCATED"));
}

TEST_F(ScratchPool, AllocationGivesAFreshBoxAndReallocationKeepsItsProperties)
{
    frmScratchPicBoxes pool;
    {
        vlm::PictureBoxLease used = pool.allocatePicTmp(4, 4, rgb(9, 9, 9));
        used->setDrawWidth(5);
        used->setFillStyle(0);
        used->setForeColor(rgb(200, 0, 0));
        used->setFontBold(true);
        used->setAutoSize(true);
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        used->setPicture(picture);
        used->setCurrentPosition(3, 3);
    }
    // Allocating again must discard everything set above. For example, draw width 5 returns to 1,
    // fill style 0 to 1, bold to false and the current position to 0; only size and back color
    // come from the arguments.
    vlm::PictureBoxLease box = pool.allocatePicTmp(6, 3, rgb(10, 20, 30));
    ASSERT_EQ(box.index(), 0);
    EXPECT_EQ(box->width(), 6);
    EXPECT_EQ(box->height(), 3);
    EXPECT_EQ(box->backColor(), rgb(10, 20, 30));
    // (5,2) is the far corner of a 6x3 box, so a match there shows the whole surface was filled
    // with the back color.
    EXPECT_EQ(box->pixel(5, 2), rgb(10, 20, 30));
    EXPECT_TRUE(box->picture().isNull());
    EXPECT_FALSE(box->autoSize());
    EXPECT_EQ(box->drawWidth(), 1);
    EXPECT_EQ(box->drawMode(), 13);
    EXPECT_EQ(box->drawStyle(), 0);
    EXPECT_EQ(box->fillStyle(), 1);
    EXPECT_EQ(box->fillColor(), vlm::Black);
    EXPECT_EQ(box->foreColor(), vlm::Black);
    EXPECT_EQ(box->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(box->font().pointSizeF(), 8.0);
    EXPECT_FALSE(box->font().bold());
    EXPECT_TRUE(box->fontTransparent());
    EXPECT_EQ(box->currentX(), 0);

    box->setFillStyle(3);
    box->filledBox(0, 0, 5, 2, rgb(1, 1, 1));
    // Resizing keeps the draw properties, so fill style 3 survives. Pixel (1,8) of the new 2x9 box
    // lies outside anything drawn on the old 6x3 one and holds the back color.
    EXPECT_TRUE(pool.reallocatePicTmp(box, 2, 9));
    EXPECT_EQ(box->width(), 2);
    EXPECT_EQ(box->height(), 9);
    EXPECT_EQ(box->pixel(1, 8), rgb(10, 20, 30));
    EXPECT_EQ(box->fillStyle(), 3);
}

TEST_F(ScratchPool, DrawPropertiesFollowTheDefaultFontAndTheDisplay)
{
    vlm::test::FakeServices fakes;
    // The font provider is replaced before the pool is built and the depth drops to 16 bits with
    // the keys recomputed, so new boxes pick up both.
    fakes.install(vlm::services::defaultFontProvider, [] {
        return vlm::DefaultFont{QStringLiteral("DejaVu Sans"), 11, rgb(1, 2, 3)};
    });
    vlm::Display::setBitsPerPixel(16);
    modColor::initializeTransparentColors();
    frmScratchPicBoxes pool;
    vlm::PictureBoxLease box = pool.allocatePicTmp(1, 1, 0);
    EXPECT_EQ(box->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(box->font().pointSizeF(), 11.0);
    EXPECT_EQ(box->foreColor(), rgb(16, 0, 0)); // black is the key at 16 bits
    EXPECT_EQ(box->fillColor(), rgb(16, 0, 0));
    pool.resetDrawProperties(nullptr); // ignored

    // A rich-text box takes the provider's family as its document font and the provider's color
    // (1,2,3) as the block text color. The argument sets only the back color.
    vlm::RichTextBoxLease text = pool.allocateRtfTmp(rgb(4, 4, 4));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->document().defaultFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(text->backColor(), rgb(4, 4, 4));
    const QTextCharFormat format = QTextCursor(&text->document()).blockCharFormat();
    EXPECT_EQ(vlm::fromQRgb(format.foreground().color().rgb()), rgb(1, 2, 3));
}

TEST_F(ScratchPool, RichTextBoxesRunDryQuietlyAndComeBackEmpty)
{
    frmScratchPicBoxes pool, other;
    std::vector<vlm::RichTextBoxLease> held;
    // Rich-text slots fill lowest first like picture boxes.
    for (int i = 0; i < frmScratchPicBoxes::RichTextBoxCount; ++i) {
        held.push_back(pool.allocateRtfTmp(modColor::transparentKeyColor()));
        EXPECT_EQ(held.back().index(), i);
        EXPECT_EQ(pool.richTextBoxTag(i), QStringLiteral("ALLOCATED"));
    }
    // Running dry here returns an empty lease with no message.
    EXPECT_FALSE(pool.allocateRtfTmp(0));
    EXPECT_TRUE(messages().shown().empty());

    held[1]->document().setPlainText(QStringLiteral("left over"));
    // reallocateRtfTmp clears the document but keeps the lease and its slot.
    EXPECT_TRUE(pool.reallocateRtfTmp(held[1]));
    EXPECT_TRUE(held[1]->document().isEmpty());
    held[1]->document().setPlainText(QStringLiteral("left over"));
    // Freeing also leaves the slot empty: the text set just before is gone when slot 1 is handed
    // out again.
    EXPECT_TRUE(pool.freeRtfTmp(held[1]));
    EXPECT_FALSE(held[1]);
    EXPECT_FALSE(pool.freeRtfTmp(held[1]));
    EXPECT_EQ(pool.richTextBoxTag(1), QStringLiteral("FREE"));
    vlm::RichTextBoxLease again = pool.allocateRtfTmp(0);
    ASSERT_EQ(again.index(), 1);
    EXPECT_TRUE(again->document().isEmpty());

    vlm::RichTextBoxLease foreign = other.allocateRtfTmp(0);
    // Leases from another pool are refused silently here, unlike picture boxes. The foreign lease
    // stays held.
    EXPECT_FALSE(pool.freeRtfTmp(foreign));
    EXPECT_FALSE(pool.reallocateRtfTmp(foreign));
    EXPECT_TRUE(foreign);
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(ScratchPool, ImpossibleSizesAreReportedAndLeaveTheBoxFree)
{
    frmScratchPicBoxes pool;
    struct Case {
        int width, height;
        int number;
    };
    // A negative side is expected to report number 380, and a 2^30 square number 480, each through
    // modError::errorText with an error icon. Slot 0 must stay FREE after each failure.
    for (const Case &c : {Case{-1, 4, 380}, Case{4, -1, 380}, Case{1 << 30, 1 << 30, 480}}) {
        // Cleared for each case so every case sees exactly one message.
        messages().clear();
        EXPECT_FALSE(pool.allocatePicTmp(c.width, c.height, 0)) << c.width;
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_EQ(messages().shown()[0].text,
                  modError::errorText(QStringLiteral("allocatePicTmp"), c.number, {}));
        EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Error);
        EXPECT_EQ(pool.pictureBoxTag(0), QStringLiteral("FREE"));
    }
}

TEST_F(ScratchPool, StampPicturesAreFoundByTheirExactTags)
{
    frmScratchPicBoxes pool;
    std::vector<QImage> stamps;
    // Each of the four upper-case tags must yield a non-null image that differs from every earlier
    // one.
    for (const char *tag : {"BLANK", "AFFIX", "PREPAID", "NOPOSTAGE"}) {
        const QImage stamp = pool.getResourcePicture(QString::fromLatin1(tag));
        ASSERT_FALSE(stamp.isNull()) << tag;
        for (const QImage &earlier : stamps)
            EXPECT_NE(stamp, earlier) << tag;
        stamps.push_back(stamp);
    }
    // Lookup matches exactly: lower or mixed case, an empty tag and an unknown tag each give a
    // null image.
    for (const char *tag : {"affix", "Blank", "", "STAMP"})
        EXPECT_TRUE(pool.getResourcePicture(QString::fromLatin1(tag)).isNull()) << tag;
}

TEST_F(ScratchPool, AMissingBlitLibraryReachesTheErrorReporter)
{
    frmScratchPicBoxes pool; // loading the pool routes library failures to the reporter
    // A path that cannot be loaded returns false and shows one message containing number 53 and
    // the path.
    EXPECT_FALSE(vlm::ImageLibrary::load(QStringLiteral("/nowhere/libvlmimg.so")));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.contains(QStringLiteral("Number : 53")));
    EXPECT_TRUE(messages().shown()[0].text.contains(QStringLiteral("/nowhere/libvlmimg.so")));
    // Reloads from the configured path so the library is available again for later tests.
    EXPECT_TRUE(vlm::ImageLibrary::load(vlm::ImageLibrary::libraryPath()));
}
