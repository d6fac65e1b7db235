// The hostile fixtures hold what their names say, and the program's own
// reader, in this process, gives the outcome each promises.

#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "tests/support/programobjects.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/datasourcelink.h"
#include "document/file/documentblockowner.h"
#include "document/file/clsVLMFile.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsImage.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/display.h"
#include "platform/picturebox.h"
#include "tests/support/fakeservices.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Reads hostile fixture documents through the program's own reader and checks that each gives the
// outcome it promises. The cases are bitfield pictures, an image at the leftmost X, a barcode with
// characters it cannot encode, cut files, oversized or unreadable pictures, and extreme sheet,
// resolution and record values. SetUp fixes a 24-bit display, the colour and barcode tables and
// the program's object registrations. TearDown puts back the depth captured when the fixture was
// built. The registrations live in a member, so they end with the fixture object. read() is the
// common path: it expects a successful read, optionally hands back the damage list, and returns
// the document that lastObject() then inspects.
class HostileFixtures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The depth is set after savedDepth was captured at construction, so TearDown can restore
        // the depth that was in force before this test rather than 24.
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        // The registrations go into the member, not a global, so destroying the fixture removes
        // them; the HostileFixturesEnd test checks this.
        vlm::test::registerProgramObjectsFor(registrations);
    }
    void TearDown() override { vlm::Display::setBitsPerPixel(savedDepth); }

    // The document of a file text, read as the program reads it.
    static std::shared_ptr<clsDocument> read(const QByteArray &text, QStringList *damage = nullptr)
    {
        clsVLMFile container;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function returning a
        // value; a failed read still returns whatever document the container holds.
        EXPECT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
        // Damage is copied only on request, so callers that pass nothing skip it.
        if (damage)
            *damage = container.getDamage();
        // The shared pointer keeps the document alive after the local container is destroyed.
        return container.getDocumentData();
    }

    // The last object of the top layer.
    static clsCollObj::Object lastObject(const clsDocument &document)
    {
        const auto &objects = document.getDocumentLayers().getLayerItem(1)->getObjects();
        // Objects are numbered from 1 here, so the count itself indexes the last object.
        return objects->getObjectItem(objects->getNumberOfObjects());
    }

    // Initialised when the fixture is constructed, before SetUp changes the depth.
    const int savedDepth = vlm::Display::bitsPerPixel();
    vlm::test::FakeServices registrations;
};

} // namespace

TEST_F(HostileFixtures, TheBitfieldsPictureIsReadWithItsSpanningMasks)
{
    QStringList damage;
    const auto document = read(vlm::test::documentWithBitfieldsPictureOfSpanningMasks(), &damage);
    // An empty damage list means the reader accepted the masks without complaint.
    EXPECT_TRUE(damage.isEmpty());
    const auto object = lastObject(*document);
    ASSERT_EQ(object->getObjectType(), ObjectType::Image);
    const QImage picture = dynamic_cast<const clsImage &>(*object->getObjectData()).getOriginalImage();
    ASSERT_EQ(picture.size(), QSize(4, 4));
    // Every pixel holds nearly all bits set: red reads half, as the span
    // from bit 0 to bit 31 counts the bits between.
    EXPECT_EQ(picture.pixel(0, 3), qRgb(128, 255, 255));
}

TEST_F(HostileFixtures, TheImageAtTheLeftmostXDrawsNothingOfItself)
{
    const auto document = read(vlm::test::documentWithImageAtTheLeftmostX());
    const auto object = lastObject(*document);
    ASSERT_EQ(object->getObjectType(), ObjectType::Image);
    ASSERT_TRUE(object->getBoundingBox());
    // The image keeps its INT_MIN X as read, so drawing must cope with an offset that cannot be
    // moved further left.
    EXPECT_EQ(object->getBoundingBox()->getX(), INT_MIN);
    vlm::PictureBox canvas;
    ASSERT_TRUE(document->generateCanvasPicture(canvas, false, false, RenderFlag::AllLayers));
    const QImage shown = canvas.image();
    // Every pixel of the whole canvas is scanned; the mask drops the alpha byte so only RGB is
    // compared against the colour the test looks for.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_NE(shown.pixel(x, y) & 0xFFFFFF, qRgb(12, 34, 56) & 0xFFFFFF) << x << "," << y;
}

TEST_F(HostileFixtures, TheCode39OutsideItsCharactersDrawsTheRestAndSaysOnceWhatItLeftOut)
{
    // Cleared first so the count below holds only the messages shown while this document was read.
    vlm::test::messages().clear();
    const auto document = read(vlm::test::documentWithCode39OutsideItsCharacters());
    const auto object = lastObject(*document);
    ASSERT_EQ(object->getObjectType(), ObjectType::Barcode);
    const auto &barcode = dynamic_cast<const clsBarcode &>(*object->getObjectData());
    // The formatted code keeps the left-out characters; only the drawing drops them.
    EXPECT_EQ(barcode.getFormattedCode(), "abc*~");
    EXPECT_FALSE(barcode.getDrawingError().has_value());
    EXPECT_EQ(barcode.getLeftOutCharacters(), "*~");
    // The symbol of ABC, the lower-case letters as capitals.
    clsBarcode abc;
    abc.assignObject(barcode);
    abc.setRawCode(QStringLiteral("ABC"));
    abc.recreatePicture(document->getPageSettings(), false, 0, nullptr);
    EXPECT_EQ(barcode.getObjectPicture(), abc.getObjectPicture());
    // Exactly one message for the whole read, however many characters were left out.
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("*~"));
}

TEST_F(HostileFixtures, TheCutDocumentsOpenWithWhatCouldBeReadAndSaySo)
{
    QStringList damage;
    // The same damage list is reused; each read() replaces its contents rather than adding to
    // them.
    EXPECT_EQ(
        read(vlm::test::documentCutInsideItsPaintLayer(), &damage)->getDocumentLayers().getNumberOfLayers(),
        1);
    EXPECT_EQ(damage, QStringList{"the block LAYERS is cut short"});
    EXPECT_EQ(
        read(vlm::test::documentCutAfterItsLastBlock(), &damage)->getDocumentLayers().getNumberOfLayers(), 2);
    EXPECT_EQ(damage, (QStringList{"the list of blocks has no closing tag", "the file has no closing tag"}));
}

// The fixture's registrations last as long as its test: the tests after it
// find the block owners, the data-source hooks and the colour depth as they
// were.
TEST(HostileFixturesEnd, PutsBackWhatTheFixtureChanged)
{
    // A subclass gives access to the protected SetUp and TearDown; TestBody must be overridden
    // because the gtest base leaves it abstract.
    struct Probe : HostileFixtures {
        void TestBody() override {}
        void run()
        {
            SetUp();
            EXPECT_TRUE(vlm::documentBlockOwner("DATABASE"));
            TearDown();
        }
    };
    // Snapshots of the global state taken before any fixture exists.
    const vlm::DocumentBlockOwners owners = vlm::documentBlockOwners();
    const bool hooks = bool(vlm::services::dataSourceHooks.current().makeDataSource);
    const int depth = vlm::Display::bitsPerPixel();
    // A depth other than 24 is set, so restoring to 16 shows that TearDown restores the saved
    // depth rather than the fixture's own.
    vlm::Display::setBitsPerPixel(16);
    // The temporary Probe is destroyed at the end of this statement, taking its registrations with
    // it, before the checks below run.
    std::make_unique<Probe>()->run();
    EXPECT_EQ(vlm::documentBlockOwners(), owners);
    EXPECT_EQ(bool(vlm::services::dataSourceHooks.current().makeDataSource), hooks);
    EXPECT_EQ(vlm::Display::bitsPerPixel(), 16);
    // Puts back the process's real depth for the tests that follow.
    vlm::Display::setBitsPerPixel(depth);
}

TEST_F(HostileFixtures, TheFilesThatAreNoDocumentAreNotFramedAsOne)
{
    // An empty byte array is rejected too, not only wrong content.
    for (const QByteArray &text : {vlm::test::plainTextFile(), vlm::test::randomBytesFile(), QByteArray()})
        EXPECT_FALSE(clsVLMFile::isDocumentText(text));
}

TEST_F(HostileFixtures, APictureBeyondTheBudgetIsKeptUnshownAndWrittenBackUnchanged)
{
    struct Case {
        int side;
        bool shown;
    };
    // Two sides on either side of the reader's picture budget; only the larger one is kept
    // unshown.
    for (const Case c : {Case{8200, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.side);
        const QByteArray text = vlm::test::documentWithSquareOneBitPicture(c.side);
        clsVLMFile container;
        ASSERT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
        // The container counts the pictures it kept without decoding them.
        EXPECT_EQ(container.getUnshownPictures(), c.shown ? 0 : 1);
        const auto object = lastObject(*container.getDocumentData());
        ASSERT_EQ(object->getObjectType(), ObjectType::Image);
        const QImage picture = dynamic_cast<const clsImage &>(*object->getObjectData()).getOriginalImage();
        EXPECT_EQ(picture.isNull(), !c.shown);
        if (c.shown)
            continue;
        // Written again, the record holds the very bytes that were read.
        const qsizetype begin = text.indexOf("<#PIC#>\r\n<#PICOS#>");
        const qsizetype end = text.indexOf("<##PIC##>", begin);
        ASSERT_GT(begin, 0);
        const QByteArray record = text.mid(begin, end - begin);
        // Both the object's own writer and the whole document writer must reproduce the unread
        // bytes exactly.
        EXPECT_TRUE(object->writeObject().contains(record));
        clsVLMFile writer;
        writer.setActiceDocument(container.getDocumentData());
        EXPECT_TRUE(writer.writeObject().contains(record));
    }
}

namespace {

TEST_F(HostileFixtures, TheSheetsHoldWhatTheySay)
{
    for (const int side : {100, 32767}) {
        SCOPED_TRACE(side);
        const std::shared_ptr<clsDocument> document = read(vlm::test::documentOfCells(side, side));
        const clsPageSettings &page = document->getPageSettings();
        // Asked counts are capped at vlm::MostCellsAcross, so 100 and 32767 give the smaller of
        // each and the cap.
        EXPECT_EQ(page.getNumOfRows(), std::min(side, vlm::MostCellsAcross));
        EXPECT_EQ(page.getNumOfCols(), std::min(side, vlm::MostCellsAcross));
        const vlm::SheetCells cells = page.getCellsOnPaper();
        // In both cases the same spans of rows and columns fit on the paper, whatever was asked.
        EXPECT_EQ(cells.rows, (vlm::CellSpan{0, 5}));
        EXPECT_EQ(cells.columnsOnPaper, (vlm::CellSpan{0, 2}));
        // The notice still reports the count the file asked for, not the capped one.
        EXPECT_TRUE(page.cellsBeyondThePaperNotice(QStringLiteral("cells.vlm"))
                        .contains(QStringLiteral("asks for %1 rows and %1 columns").arg(side)));
    }
    const std::shared_ptr<clsDocument> farDocument = read(vlm::test::documentWithFarMargins());
    const clsPageSettings &far = farDocument->getPageSettings();
    EXPECT_EQ(far.getLeftMargin(), 1e300);
    EXPECT_EQ(far.getTopMargin(), 1e300);
    // Margins of 1e300 are kept as read and leave no cell on the paper.
    EXPECT_EQ(far.getCellsOnPaper().count(), 0);
}

TEST_F(HostileFixtures, TheStoredExtremesHoldWhatTheySayAndReadAsTheDialogsTakeThem)
{
    const QString database = QStringLiteral("/nowhere/people.db");
    for (const auto &[dpi, held] : {std::pair{32768, 999}, std::pair{0, 72}}) {
        SCOPED_TRACE(dpi);
        const QByteArray text = vlm::test::documentMergingPeopleAtResolution(database, dpi);
        // The written text holds the extreme value unchanged; only reading maps it, 32768 to 999
        // and 0 to 72.
        EXPECT_TRUE(text.contains("<#PSDPI#>" + QByteArray::number(dpi) + "<##PSDPI##>"));
        EXPECT_EQ(read(text)->getPageSettings().getDocumentDPI(), held);
    }
    const QByteArray first = vlm::test::documentMergingPeople(database, INT_MIN, 9);
    EXPECT_TRUE(first.contains("<PCSR>-2147483648</PCSR>"));
    // A start record of INT_MIN reads as 0.
    EXPECT_EQ(read(first)->getPrintContext().getStartRecord(), 0);
}

TEST_F(HostileFixtures, ThePicturesThatCannotBeReadWholeAreKeptUnshown)
{
    const QByteArray stripes = vlm::test::gifOfStripes(40, 30);
    const auto shownOf = [&](const QByteArray &file) {
        const auto object = lastObject(*read(vlm::test::documentWithPictureFile(file)));
        return dynamic_cast<const clsImage &>(*object->getObjectData()).getOriginalImage();
    };
    // The whole striped GIF reads at its full 40 by 30, so the null results below come from each
    // damaged file rather than from the path.
    EXPECT_EQ(shownOf(stripes).size(), QSize(40, 30));
    for (const QByteArray &file :
         {vlm::test::jpegAfterEmptyMarkers(500000), stripes.left(stripes.size() / 2),
          vlm::test::gifOfStripes(40, 30, 12), vlm::test::gifOfStripes(40, 30, 2, QSize(65535, 65535)),
          vlm::test::metafileOfAPaletteOfMoreEntriesThanItHolds(),
          vlm::test::metafileOfAFontOfHeight(-32768)})
        EXPECT_TRUE(shownOf(file).isNull());
}

} // namespace
