// The merge picture: its placeholder, the picture of each record in turn,
// pictures across the engine's chunk size, its record, its envelope and
// paste, and what it forwards to its image.

#include "tests/datamerge/mergefixture.h"

#include "platform/error.h"
#include "common/modPictureBox.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/datamergeobjects.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/layers/clsCollObj.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/fieldpresence.h"
#include "document/objects/objecttype.h"
#include "platform/picturecodec.h"

#include <QStringList>

#include <optional>

namespace mergetest {
namespace {

// Each helper builds its object fresh by value, so no test inherits a picture, position or card
// from another.
class MergePicture : public MergeTest {
protected:
    // A merge picture of the column, its box at (x, y) in the picture's size.
    static clsDBPicture pictureOf(const QString &column, int x, int y, int width, int height)
    {
        // The merge picture is built bare and given only a column and a box. Later checks that
        // expect ink exactly inside (x, y, width, height) rely on the setters being the only
        // geometry applied.
        clsDBPicture picture;
        picture.setFieldName(column);
        picture.setLeft(x);
        picture.setTop(y);
        picture.setWidth(width);
        picture.setHeight(height);
        return picture;
    }

    // What the object draws onto a white card.
    static QImage drawn(clsDBPicture &picture, int width = 160, int height = 260)
    {
        // A new white card for every draw, so inkOn against white measures only what this one call
        // painted and never leftovers of an earlier render.
        vlm::PictureBox box = card(width, height);
        picture.draw(box);
        return box.image();
    }
};

TEST_F(MergePicture, AtDesignTimeItShowsTheColumnInABorderedBox)
{
    clsDBPicture picture;
    // The default 100 x 100 size is what makes the placeholder checks below use 0 and 99 as its
    // edges, since this picture is never resized.
    EXPECT_EQ(picture.getWidth(), 100);
    EXPECT_EQ(picture.getHeight(), 100);
    // A merge picture's image is never offered as an editable source; compare the pasted image
    // below, which is.
    EXPECT_FALSE(picture.getImageProperties().isSourceEditable());

    // Holds the ink width of the previous column's name. The names are visited shortest first (1,
    // 5, 10 letters), so each must draw wider; it is empty on the first pass, so nothing is
    // compared then.
    std::optional<int> previousInk;
    for (const QString &column :
         {QStringLiteral("P"), QStringLiteral("Photo"), QStringLiteral("Photograph")}) {
        SCOPED_TRACE(column.toStdString());
        picture.setFieldName(column);
        // Design time: no merge, no record set. The object builds its placeholder instead of
        // reading a record.
        picture.recreatePicture(page, false, 0, nullptr);
        const QImage placeholder = picture.getImageProperties().getOriginalImage();
        ASSERT_EQ(placeholder.size(), QSize(100, 100));
        // The border is expected in whatever colour getNonTransparentColor gives for black, not in
        // plain black.
        const vlm::Color black = modColor::getNonTransparentColor(vlm::Black);
        // Samples every 11th pixel of all four edges: i runs 0, 11, ..., 99, so both corners of
        // each edge are included.
        for (int i = 0; i < 100; i += 11) {
            EXPECT_EQ(colourAt(placeholder, i, 0), black);
            EXPECT_EQ(colourAt(placeholder, i, 99), black);
            EXPECT_EQ(colourAt(placeholder, 0, i), black);
            EXPECT_EQ(colourAt(placeholder, 99, i), black);
        }
        // Just inside the border and away from the centred text, so both points must stay
        // background white.
        EXPECT_EQ(colourAt(placeholder, 12, 12), vlm::White);
        EXPECT_EQ(colourAt(placeholder, 87, 87), vlm::White);

        // The bracketed name: ink inside the border, about the middle row,
        // wider for a longer name.
        const QRect text = inkOn(placeholder.copy(10, 10, 80, 80), vlm::White);
        // The crop starts at (10, 10), so 10 is added back to compare its centre with the
        // placeholder's middle row 50.
        ASSERT_FALSE(text.isEmpty());
        EXPECT_NEAR(text.center().y() + 10, 50, 4);
        if (previousInk) {
            EXPECT_GT(text.width(), *previousInk);
        }
        previousInk = text.width();

        // The placeholder is what the object draws, on the key colour's
        // terms: white stays white.
        const QImage card = drawn(picture, 120, 120);
        // An object never moved sits at the origin, so the drawn card must match the placeholder
        // pixel for pixel at (0, 0), its white interior included.
        EXPECT_TRUE(showsAt(card, placeholder, 0, 0));
    }
    // None of the renders above may have raised a message box.
    EXPECT_TRUE(shown().empty());
}

TEST_F(MergePicture, EachRecordShowsItsOwnPictureOrNothingAndSaysWhyOneIsRefused)
{
    // 70000 bytes gives (70000 - 54) / 300 = 233 rows of 100 pixels, the rows starting at offset
    // 70000 - 233 * 300 = 100.
    const ExactBmp first = exactBmp(70000);
    // Mirrored left to right, so a record that wrongly showed the first picture again would fail
    // the pixel check.
    const QImage second = first.picture.mirrored(true, false);
    addCard({{"Name", "with photo"}, {"Photo", first.file}});
    addCard({{"Name", "null photo"}});
    // Encoded by Qt rather than by exactBmp, so a second BMP layout is read as well.
    addCard({{"Name", "second photo"}, {"Photo", encoded(second, "BMP")}});
    // An empty byte array, as against the Null column of the record two lines up; both must show
    // nothing without a note.
    addCard({{"Name", "empty photo"}, {"Photo", QByteArray()}});
    addCard({{"Name", "damaged photo"}, {"Photo", QByteArray("GIF89a but not really a picture")}});
    // Keeps the headers, which still state 233 rows, but only 40000 bytes: (40000 - 100) / 300 =
    // 133 whole rows of pixels.
    addCard({{"Name", "truncated photo"}, {"Photo", first.file.left(40000)}});
    // Six bytes repeated 50 times is 300 bytes, the count the refusal text must report.
    addCard({{"Name", "garbage"}, {"Photo", QByteArray("\x01\x02\xff\xfe\x00\x10", 6).repeated(50)}});
    addCard({{"Name", "a path"}, {"Photo", QByteArray("/home/ann/photos/ann.jpg")}});
    // The same file as the first record, to show that a picture is drawn again after a run of
    // refused records.
    addCard({{"Name", "photo again"}, {"Photo", first.file}});

    // No bytes show nothing and say nothing; bytes that are no picture show
    // nothing either (never the placeholder, as if it were the record's),
    // and the render says why.
    struct Expected {
        const char *name;
        const QImage *picture; // nullptr: nothing drawn at all
        // Null means the render must leave no drawing note at all.
        const char *refusal = nullptr;
    };
    // Must follow the order of the addCard calls above: the loop walks the records with moveNext
    // and checks each Name before rendering it.
    const Expected expected[] = {
        {"with photo", &first.picture},
        {"null photo", nullptr},
        {"second photo", &second},
        {"empty photo", nullptr},
        {"damaged photo", nullptr, "photo holds the text \"GIF89a but not really a picture\""},
        {"truncated photo", nullptr, "the picture of photo could not be read"},
        {"garbage", nullptr, "photo holds 300 bytes that are no picture the program reads"},
        {"a path", nullptr, "photo holds the text \"/home/ann/photos/ann.jpg\", not the bytes of a picture"},
        {"photo again", &first.picture}};

    vlm::Recordset &cards = openCards();
    // The column is given in lower case while the table says Photo, so the lookup must ignore
    // case. The refusal texts quote the name as given. The box, 100 x 233 at (30, 20), fits the
    // default 160 x 260 card: 130 <= 160 and 253 <= 260.
    clsDBPicture picture = pictureOf(QStringLiteral("photo"), 30, 20, 100, first.picture.height());
    // Drawn first so that a refused record can be shown to clear this placeholder rather than fall
    // back to it.
    picture.recreatePicture(page, false, 0, nullptr); // the placeholder first
    const QImage placeholderCard = drawn(picture);
    ASSERT_FALSE(inkOn(placeholderCard, vlm::White).isEmpty());
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(cards.value(QStringLiteral("Name")).toString(), QString::fromLatin1(e.name));
        // Merge time with the current record: the object reads the Photo bytes of whichever card
        // the set is on.
        picture.recreatePicture(page, true, 0, &cards);
        const QImage card = drawn(picture);
        if (e.picture) {
            EXPECT_TRUE(showsAt(card, *e.picture, 30, 20));
            // Ink must fill exactly the box. pattern's blue channel is at most 100 + 149, so no
            // picture pixel is ever white and the whole box counts as ink.
            EXPECT_EQ(inkOn(card, vlm::White), QRect(30, 20, 100, first.picture.height()));
        } else {
            EXPECT_TRUE(inkOn(card, vlm::White).isEmpty()) << "drawn: " << inkOn(card, vlm::White).width();
        }
        // Notes belong to the last render. A refusal leaves exactly one note of kind
        // PictureRefused, and only its opening words are pinned, so further detail may follow.
        const QList<vlm::DrawingNote> notes = picture.getDrawingNotes();
        if (e.refusal) {
            ASSERT_EQ(notes.size(), 1);
            EXPECT_EQ(notes[0].kind, vlm::DrawingNote::PictureRefused);
            EXPECT_TRUE(notes[0].text.startsWith(QString::fromLatin1(e.refusal)))
                << notes[0].text.toStdString();
        } else {
            EXPECT_TRUE(notes.isEmpty()) << notes.value(0).text.toStdString();
        }
        // Decoding a record's bytes must leave no file behind in the temp folder.
        EXPECT_EQ(tempEntries(), tempBefore);
        cards.moveNext();
    }
    EXPECT_TRUE(shown().empty());

    // Back at design time the placeholder returns, with nothing to say.
    picture.recreatePicture(page, false, 0, nullptr);
    // Returning to design time must give the very same card as the first placeholder, and clear
    // the previous record's notes.
    EXPECT_EQ(drawn(picture), placeholderCard);
    EXPECT_TRUE(picture.getDrawingNotes().isEmpty());
}

// A small file may state a huge picture: its stated size is judged before
// it is unpacked, at the most pixels a record's picture may have; a refused
// one shows nothing and says its size.
TEST_F(MergePicture, APictureThatStatesMorePixelsThanARecordsMayHaveIsRefusedWithItsSize)
{
    // A one-bit all-black picture: index 0 of the colour table is black and every pixel is filled
    // with 0. This lets a huge stated size still pack into a small file.
    const auto blackPng = [](int width, int height) {
        QImage picture(width, height, QImage::Format_Mono);
        picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        picture.fill(0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG", 0); // packed as tightly as it goes
        return bytes;
    };
    // 4096 * 4096 = 16777216, the figure the refusal texts quote.
    ASSERT_EQ(qint64(4096) * 4096, clsDBPicture::MostRecordPicturePixels);
    // Exactly at the limit, so it is accepted. The next record is one column over it; 5790 * 5790
    // = 33524100 is about twice it.
    addCard({{"Name", "at the limit"}, {"Photo", blackPng(4096, 4096)}});
    addCard({{"Name", "past the limit"}, {"Photo", blackPng(4097, 4096)}});
    addCard({{"Name", "a bomb"}, {"Photo", blackPng(5790, 5790)}});
    // Shows that the first record's file, though it states 4096 x 4096 pixels, stays below 40000
    // bytes. The next line opens a fresh set, again on the first card.
    ASSERT_LT(openCards().value(QStringLiteral("Photo")).toByteArray().size(), 40000);

    vlm::Recordset &cards = openCards();
    // A 100 x 100 box for a 4096 x 4096 picture. The accepted one must still ink exactly the box,
    // with black at (80, 70) inside it.
    clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 30, 20, 100, 100);
    // One entry per record in insertion order; null marks the record that must draw with no note.
    const char *const refusals[] = {
        nullptr,
        "the picture of Photo is 4097 x 4096 pixels, more than the 16777216 a record's picture may have",
        "the picture of Photo is 5790 x 5790 pixels, more than the 16777216"};
    for (const char *refusal : refusals) {
        SCOPED_TRACE(cards.value(QStringLiteral("Name")).toString().toStdString());
        picture.recreatePicture(page, true, 0, &cards);
        const QImage card = drawn(picture);
        const QList<vlm::DrawingNote> notes = picture.getDrawingNotes();
        if (!refusal) {
            EXPECT_EQ(inkOn(card, vlm::White), QRect(30, 20, 100, 100));
            EXPECT_EQ(colourAt(card, 80, 70), modColor::getNonTransparentColor(vlm::Black));
            EXPECT_TRUE(notes.isEmpty());
        } else {
            EXPECT_TRUE(inkOn(card, vlm::White).isEmpty());
            ASSERT_EQ(notes.size(), 1);
            EXPECT_TRUE(notes[0].text.startsWith(QString::fromLatin1(refusal)))
                << notes[0].text.toStdString();
        }
        cards.moveNext();
    }
    // Neither the accepted unpack nor the refusals may leave temp files.
    EXPECT_EQ(tempEntries(), tempBefore);
}

TEST_F(MergePicture, PicturesAcrossTheChunkSizeArriveWhole)
{
    const QImage photo = pattern(120, 90);
    struct Case {
        const char *name;
        QByteArray file;
        QImage picture;
    };
    std::vector<Case> cases;
    // Sizes just below, at and just past 65536, one well past it, and one just below twice 65536.
    // For 65534, exactBmp gives (65534 - 54) / 300 = 218 rows at offset 65534 - 65400 = 134.
    for (const qsizetype size : {65534, 65535, 65536, 70000, 131071}) {
        ExactBmp bmp = exactBmp(size);
        ASSERT_EQ(bmp.file.size(), size);
        cases.push_back({"bitmap", bmp.file, bmp.picture});
    }
    const QByteArray jpeg = encoded(photo, "JPG");
    // JPEG at quality 95 loses detail, so the expected pixels are the decoded bytes rather than
    // photo itself.
    cases.push_back({"jpeg", jpeg, vlm::decodePictureBytes(jpeg).value()});

    for (const Case &c : cases)
        addCard({{"Name", QString::number(c.file.size())}, {"Photo", c.file}});
    vlm::Recordset &cards = openCards();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.file.size()) + " bytes");
        // Box and card both take the picture's own size, so the drawing is compared at one to one
        // from (0, 0).
        clsDBPicture picture =
            pictureOf(QStringLiteral("Photo"), 0, 0, c.picture.width(), c.picture.height());
        picture.recreatePicture(page, true, 0, &cards);
        // The decoded image must have the full stated size: a file that arrived only in part would
        // not decode whole.
        EXPECT_EQ(picture.getImageProperties().getOriginalImage().size(), c.picture.size());
        EXPECT_TRUE(showsAt(drawn(picture, c.picture.width(), c.picture.height()), c.picture, 0, 0));
        EXPECT_EQ(tempEntries(), tempBefore);
        cards.moveNext();
    }
}

TEST_F(MergePicture, AColumnOrRecordThatCannotBeReadShowsNothing)
{
    addCard({{"Name", "Smith"}, {"Photo", encoded(pattern(100, 100), "BMP")}});
    vlm::Recordset &cards = openCards();

    struct Case {
        const char *name;
        QString column;
        bool atEnd;
        bool withRecords;
    };
    const Case cases[] = {{"a column the table lacks", QStringLiteral("Portrait"), false, true},
                          {"no column at all", QString(), false, true},
                          {"past the last record", QStringLiteral("Photo"), true, true},
                          {"no record set", QStringLiteral("Photo"), false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts back on the one card, since the previous case may have moved past it.
        cards.moveFirst();
        clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 10, 10, 100, 100);
        // First proves that a picture does show with the good column and record, so a blank card
        // afterwards comes from the case alone.
        picture.recreatePicture(page, true, 0, &cards); // a picture is shown
        ASSERT_FALSE(inkOn(drawn(picture), vlm::White).isEmpty());

        // An empty name in the second case; the last two cases keep Photo and spoil the record
        // instead.
        picture.setFieldName(c.column);
        // With a single card, one step leaves the set past its last record.
        if (c.atEnd)
            cards.moveNext();
        picture.recreatePicture(page, true, 0, c.withRecords ? &cards : nullptr);
        EXPECT_TRUE(inkOn(drawn(picture), vlm::White).isEmpty());
    }
    EXPECT_EQ(tempEntries(), tempBefore);
    EXPECT_TRUE(shown().empty());
}

TEST_F(MergePicture, ARecordsPictureThatCannotBeBuiltLeavesNoEarlierOne)
{
    const QByteArray file = encoded(pattern(80, 80), "BMP");
    addCard({{"Name", "one"}, {"Photo", file}});
    addCard({{"Name", "two"}, {"Photo", file}});
    vlm::Recordset &cards = openCards();
    clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 0, 0, 80, 80);
    // The first card's picture is built and drawn, so an old picture exists that a failed rebuild
    // could leave behind.
    picture.recreatePicture(page, true, 0, &cards);
    ASSERT_FALSE(inkOn(drawn(picture), vlm::White).isEmpty());

    // With every scratch box taken nothing can be loaded or built.
    cards.moveNext();
    {
        // Leases are taken until allocation returns an empty one, and are held to the end of this
        // block, so the render below runs with no scratch box free.
        std::vector<vlm::PictureBoxLease> held;
        for (vlm::PictureBoxLease lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White); lease;
             lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White))
            held.push_back(std::move(lease));
        picture.recreatePicture(page, true, 0, &cards);
    }
    // After the failed build the object has no picture at all, rather than the first card's.
    EXPECT_TRUE(picture.getImageProperties().getObjectPicture().isNull());
    EXPECT_TRUE(inkOn(drawn(picture), vlm::White).isEmpty());
    EXPECT_EQ(tempEntries(), tempBefore);
}

TEST_F(MergePicture, TheRecordIsTheImagesThenTheColumn)
{
    clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 12, 34, 150, 80);
    picture.recreatePicture(page, false, 0, nullptr);
    const QByteArray image = picture.getImageProperties().writeObject();
    // The record is the image's own record followed by CRLF, the column between DBF tags, and a
    // closing CRLF.
    const QByteArray record = picture.writeObject();
    ASSERT_FALSE(image.isEmpty());
    EXPECT_EQ(record, image + "\r\n<#DBF#>Photo<##DBF##>\r\n");

    clsDBPicture back;
    // The record is read with a CRLF put before it, as the other reads here do.
    back.readObject("\r\n" + record);
    EXPECT_EQ(back.getFieldName(), QStringLiteral("Photo"));
    // Position and size come back from the image part of the record.
    EXPECT_EQ(back.getBoundingBox(), clsBoundingBox(12, 34, 150, 80));
    EXPECT_EQ(back.getImageProperties().getOriginalImage(), picture.getImageProperties().getOriginalImage());
    EXPECT_FALSE(back.getImageProperties().isSourceEditable());
    // Writing the read object gives the same bytes, so nothing is lost in a round trip.
    EXPECT_EQ(back.writeObject(), record);

    // The column is read whatever the case of its tags, and "" without them;
    // a name in the code page survives.
    struct Case {
        const char *name;
        QByteArray tail;
        QString column;
    };
    // With no tail the column must become empty, replacing the "before" set on each object so a
    // left-over name would show. Byte 0xF3 must read as U+00F3.
    const Case cases[] = {{"lower-case tags", "<#dbf#>Photo<##Dbf##>\r\n", QStringLiteral("Photo")},
                          {"no field", "", QString()},
                          {"code-page name", "<#DBF#>Fot\xf3<##DBF##>\r\n", QStringLiteral("Fot\u00f3")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsDBPicture read;
        read.setFieldName(QStringLiteral("before"));
        read.readObject("\r\n" + image + "\r\n" + c.tail);
        EXPECT_EQ(read.getFieldName(), c.column);
        EXPECT_EQ(read.getBoundingBox(), clsBoundingBox(12, 34, 150, 80));
    }
    clsDBPicture named;
    named.setFieldName(QStringLiteral("Fot\u00f3"));
    // The same character is written back as the single byte 0xF3, not as a longer encoding.
    EXPECT_TRUE(named.writeObject().endsWith("<#DBF#>Fot\xf3<##DBF##>\r\n"));
}

TEST_F(MergePicture, TheEnvelopeMakesStoresAndReadsIt)
{
    // Registration lets the envelope create the right object type when it reads a record.
    vlm::registerDocumentObjects();
    vlm::registerDataMergeObjects();
    clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 5, 6, 70, 40);
    picture.recreatePicture(page, false, 0, nullptr);

    clsObject envelope;
    envelope.setObjectData(ObjectType::DatabasePicture, &picture);
    EXPECT_EQ(envelope.getObjectIdentifier(), QStringLiteral("database picture"));
    const QByteArray record = envelope.writeObject();
    // The envelope's record opens with its type tag, ahead of the picture's own record.
    EXPECT_TRUE(record.startsWith("<#OBTYP#>9<##OBTYP##>\r\n"));

    clsObject back;
    back.readObject("\r\n" + record);
    EXPECT_EQ(back.getObjectType(), ObjectType::DatabasePicture);
    // What the envelope read back must be a merge picture, not a plain image.
    const auto *read = dynamic_cast<const clsDBPicture *>(back.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getFieldName(), QStringLiteral("Photo"));
    EXPECT_EQ(back.writeObject(), record);
}

TEST_F(MergePicture, PastedWhereItsColumnIsMissingItBecomesAnImage)
{
    vlm::registerDocumentObjects();
    vlm::registerDataMergeObjects();
    // Answers whether a column exists by comparing the Cards columns without case.
    const CardColumns columns(*database);
    const clsBoundingBox page_box(0, 0, 1000, 600);

    struct Case {
        const char *name;
        QString column;
        const vlm::FieldPresence *source;
        int32_t type;
    };
    // Only the first case keeps its type: the column is found in another case. A missing column,
    // or a null source for no open database, turns the paste into a plain image.
    const Case cases[] = {
        {"column present (other case)", QStringLiteral("PHOTO"), &columns, ObjectType::DatabasePicture},
        {"column missing", QStringLiteral("Portrait"), &columns, ObjectType::Image},
        {"no database open", QStringLiteral("Photo"), nullptr, ObjectType::Image}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsDBPicture picture = pictureOf(c.column, 40, 50, 100, 100);
        picture.recreatePicture(page, false, 0, nullptr);
        auto copied = std::make_shared<clsObject>();
        copied->setObjectData(ObjectType::DatabasePicture, &picture);
        clsCollObj clipboard, layer;
        ASSERT_TRUE(clipboard.addObject(copied));

        // The box (40, 50, 100, 100) lies inside the 1000 x 600 page, so the paste keeps its
        // position.
        ASSERT_TRUE(layer.pasteObjects(clipboard, c.source, page_box));
        const auto pasted = layer.getObjectItem(1);
        EXPECT_EQ(pasted->getObjectType(), c.type);
        EXPECT_EQ(*pasted->getBoundingBox(), clsBoundingBox(40, 50, 100, 100));
        if (c.type == ObjectType::Image) {
            const auto *image = dynamic_cast<const clsImage *>(pasted->getObjectData().get());
            ASSERT_NE(image, nullptr);
            // The converted image becomes editable and carries the merge picture's placeholder as
            // its picture.
            EXPECT_TRUE(image->isSourceEditable());
            EXPECT_EQ(image->getOriginalImage(), picture.getImageProperties().getOriginalImage());
            EXPECT_TRUE(pasted->getObjectName().startsWith(QStringLiteral("image ")));
        }
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(MergePicture, CopiesAreDeepAndTheImageGivenIsLeftAlone)
{
    clsDBPicture source = pictureOf(QStringLiteral("Photo"), 1, 2, 30, 40);
    source.recreatePicture(page, false, 0, nullptr);
    clsDBPicture copy;
    // assignObject copies deeply: below, moving and renaming the copy must leave the source
    // untouched.
    copy.assignObject(source);
    EXPECT_EQ(copy.getFieldName(), QStringLiteral("Photo"));
    EXPECT_EQ(copy.getBoundingBox(), clsBoundingBox(1, 2, 30, 40));
    copy.moveObject(100, 100);
    copy.setFieldName(QStringLiteral("Other"));
    EXPECT_EQ(source.getBoundingBox(), clsBoundingBox(1, 2, 30, 40));
    EXPECT_EQ(source.getFieldName(), QStringLiteral("Photo"));

    clsImage given;
    given.setOriginalImage(pattern(10, 10));
    given.reshapeObject(0, 0, 10, 10);
    ASSERT_TRUE(given.isSourceEditable());
    // The copy's image becomes non-editable while the image passed in keeps its own editable flag,
    // so the call must not alter its argument.
    copy.setImageProperties(given);
    EXPECT_TRUE(given.isSourceEditable());
    EXPECT_FALSE(copy.getImageProperties().isSourceEditable());
    EXPECT_EQ(copy.getImageProperties().getOriginalImage(), given.getOriginalImage());

    clsImage other;
    // Assigning from an object of another type is refused with vlm::Error.
    EXPECT_THROW(copy.assignObject(other), vlm::Error);
}

TEST_F(MergePicture, GeometryIsTheImagesAndTheUpdateAreaItsBox)
{
    clsDBPicture picture = pictureOf(QStringLiteral("Photo"), 10, 20, 100, 50);
    // (10, 20) moved by (5, -5) gives (15, 15); size is kept.
    picture.moveObject(5, -5);
    EXPECT_EQ(picture.getBoundingBox(), clsBoundingBox(15, 15, 100, 50));
    EXPECT_EQ(picture.getUpdateArea(), picture.getBoundingBox());
    // Moves the edges, not the box: left by -5 to 10, right by +10, bottom by +5. Width becomes
    // 100 + 5 + 10 = 115 and height 50 + 5 = 55.
    picture.modifyObject(-5, 0, 10, 5);
    EXPECT_EQ(picture.getBoundingBox(), clsBoundingBox(10, 15, 115, 55));
    // The top-left corner is on the object; one pixel left of it is not.
    EXPECT_TRUE(picture.isPointOnObject(10, 15));
    EXPECT_FALSE(picture.isPointOnObject(9, 15));
    EXPECT_TRUE(picture.isResizable());
    picture.getImageProperties().setMaintainAspect(true);
    // Keeping the image's aspect turns off free resizing of the object.
    EXPECT_FALSE(picture.isResizable());
    EXPECT_EQ(picture.getObjectIdentifier(), QStringLiteral("database picture"));
    // Never recreated, so no picture has been built yet.
    EXPECT_TRUE(picture.getObjectPicture().isNull());
}

TEST_F(MergePicture, TheThumbnailSaysItIsADatabaseImage)
{
    clsDBPicture picture;
    vlm::PictureBox thumbnail = card(120, 40);
    thumbnail.setFontName(Font);
    thumbnail.setFontSize(7);
    picture.getThumbnailPicture(thumbnail, 120, 40);
    const QRect ink = inkOn(thumbnail.image(), vlm::White);
    ASSERT_FALSE(ink.isEmpty());
    // The text sits about the middle of the 40-pixel-high thumbnail, and its ink is about as wide
    // as the box measures "<DB-IMAGE>" in the 7-point font.
    EXPECT_NEAR(ink.center().y(), 20, 3);
    EXPECT_NEAR(ink.width(), thumbnail.textWidth(QStringLiteral("<DB-IMAGE>")), 3);
}

} // namespace
} // namespace mergetest
