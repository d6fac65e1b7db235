// The text object: its record, geometry, handles and ghost, copies, the
// property dialog, the thumbnail, its envelope, the pooled rich-text boxes
// and the picture turner.

#include "tests/document/textfixture.h"

#include "document/services.h"
#include "platform/error.h"
#include "common/taggedrecord.h"
#include "document/selection/clsControlPoints.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/drawing/ghostoverlay.h"
#include "document/geometry/modObjectCalculations.h"
#include "document/drawing/modRichTextBox.h"
#include "document/drawing/modRotate.h"
#include "document/objects/objecttype.h"
#include "document/clsDocument.h"
#include "document/objects/propertyeditors.h"
#include "tests/document/fakeselectors.h"
#include "tests/document/testobjects.h"
#include "tests/support/scriptedmessages.h"

#include <map>
#include <optional>
#include <vector>

namespace texttest {
namespace {

using vlm::test::messages;

// The tests below use the TextTest fixture and add nothing of their own.
class TextObject : public TextTest {};

// A text's left, top, width and height held as one value, so one expectation compares the whole
// box and a failure shows all four numbers.
struct Box {
    int32_t x, y, w, h;
    bool operator==(const Box &) const = default;
};
// Takes the four getters in Box's member order: left, top, width, height.
Box boxOf(const clsText &text)
{
    return {text.getLeft(), text.getTop(), text.getWidth(), text.getHeight()};
}
// Lets gtest print a Box in failure messages as "(x, y, w x h)".
std::ostream &operator<<(std::ostream &out, const Box &b)
{
    return out << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

TEST_F(TextObject, TheRecordHoldsTheBoxTheRichTextAndTheAngle)
{
    const QByteArray rich = rtf(QStringLiteral("Record\r\nline two"), [](vlm::RichEdit &box) {
        select(box, 0, 6);
        box.setSelBold(true);
    });
    clsText text;
    text.reshapeObject(30, 50, 400, 120);
    text.setTextRTF(rich);
    text.setAngle(-45);
    const QByteArray record = text.writeObject();
    // Each field is a tagged line ended by CR LF, and the box is written height first:
    // reshapeObject(30, 50, 400, 120) writes 120|400|30|50, that is height, width, left, top.
    EXPECT_EQ(record, "<#COORDI#>120|400|30|50<##COORDI##>\r\n<#RTFext#>" + rich
                          + "<##RTFext##>\r\n<#RTFAngle#>-45<##RTFAngle##>\r\n");

    clsText back;
    // The line break in front must not disturb reading. The record carries no picture, so the read
    // text has none until it is rendered. Its plain text is derived from the rich text, with the
    // paragraph break coming out as CR LF.
    back.readObject("\r\n" + record);
    EXPECT_EQ(boxOf(back), (Box{30, 50, 400, 120}));
    EXPECT_EQ(back.getTextRTF(), rich);
    EXPECT_EQ(back.getAngle(), -45);
    EXPECT_TRUE(back.getObjectPicture().isNull());
    EXPECT_EQ(back.getTextStr(), QStringLiteral("Record\r\nline two"));
    // Writing the read object again gives the same bytes, so a record survives a round trip
    // unchanged.
    EXPECT_EQ(back.writeObject(), record);
}

TEST_F(TextObject, ReadingTakesEachFieldOnItsOwn)
{
    // A missing rich text reads empty, as every text field does.
    const QByteArray old = "{\\rtf1 old}", none;
    // Every case starts from the box 1,2,3,4, the rich text old and the angle 7. A field the
    // record lacks or cannot read therefore shows up as unchanged, except the rich text, which
    // becomes empty.
    struct Case {
        const char *name;
        QByteArray record;
        Box box;
        QByteArray rich;
        int16_t angle;
    };
    // Each coordinate part takes its leading number, rounded half to even, and a part with no
    // number reads 0. So 2.5|3.5|-1.5|abc gives height 2, width 4, left -2 and top 0. A part
    // beyond 32 bits is skipped on its own. Only the first COORDI field counts, and tags match in
    // any case. The angle is rounded too (12.5 gives 12), but 40000 and 90x leave it at 7. Blanks
    // around the rich text are trimmed, while its trailing CR LF stays.
    const std::vector<Case> cases = {
        {"empty record", "", {1, 2, 3, 4}, none, 7},
        {"two parts, tags in another case", "<#coordi#>9|8<##Coordi##>", {1, 2, 8, 9}, none, 7},
        {"leading numbers, halves to even", "<#COORDI#>2.5|3.5|-1.5|abc<##COORDI##>", {-2, 0, 4, 2}, none, 7},
        {"a part beyond 32 bits", "<#COORDI#>99999999999|5|6|7<##COORDI##>", {6, 7, 5, 4}, none, 7},
        {"the first field counts",
         "<#COORDI#>1|2|3|4<##COORDI##><#COORDI#>5|6|7|8<##COORDI##>",
         {3, 4, 2, 1},
         none,
         7},
        {"rich text without its blanks",
         "<#RTFext#>  {\\rtf1 new}  <##RTFext##>",
         {1, 2, 3, 4},
         "{\\rtf1 new}",
         7},
        {"rich text keeps its line breaks",
         "<#RTFext#>{\\rtf1 new}\r\n<##RTFext##>",
         {1, 2, 3, 4},
         "{\\rtf1 new}\r\n",
         7},
        {"angle rounded", "<#RTFAngle#> 12.5 <##RTFAngle##>", {1, 2, 3, 4}, none, 12},
        {"lowest angle", "<#RTFAngle#>-32768<##RTFAngle##>", {1, 2, 3, 4}, none, -32768},
        {"angle beyond 16 bits", "<#RTFAngle#>40000<##RTFAngle##>", {1, 2, 3, 4}, none, 7},
        {"angle not a number", "<#RTFAngle#>90x<##RTFAngle##>", {1, 2, 3, 4}, none, 7},
    };
    for (const Case &c : cases) {
        clsText text;
        text.reshapeObject(1, 2, 3, 4);
        text.setTextRTF(old);
        text.setAngle(7);
        text.readObject(c.record);
        EXPECT_EQ(boxOf(text), c.box) << c.name;
        EXPECT_EQ(text.getTextRTF(), c.rich) << c.name;
        EXPECT_EQ(text.getAngle(), c.angle) << c.name;
    }
}

TEST_F(TextObject, ReadingTakesThePlainTextThroughAPooledBox)
{
    // The \par and \'e9 let the test see a paragraph break become CR LF and an escaped accented
    // character become é in the plain text.
    const QByteArray record = "<#RTFext#>{\\rtf1\\ansi Hi\\par th\\'e9re}<##RTFext##>";
    clsText text;
    text.setTextStr(QStringLiteral("before"));
    {
        // Holding a lease on every pooled box leaves none for reading. The test expects the rich
        // text to be stored anyway, the old plain text to stay, and no message to be shown.
        std::vector<vlm::RichTextBoxLease> held;
        for (int i = 0; i < frmScratchPicBoxes::RichTextBoxCount; ++i)
            held.push_back(modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor));
        text.readObject(record);
        EXPECT_EQ(text.getTextStr(), QStringLiteral("before"));
        EXPECT_EQ(text.getTextRTF(), "{\\rtf1\\ansi Hi\\par th\\'e9re}");
    }
    // The leases were released at the closing brace, so this read gets a box and fills the plain
    // text.
    text.readObject(record);
    EXPECT_EQ(text.getTextStr(), QStringLiteral("Hi\r\nth\u00e9re"));
    EXPECT_TRUE(messages().shown().empty());
    // Afterwards every slot is tagged FREE again, so reading gives back the box it leased.
    for (int i = 0; i < frmScratchPicBoxes::RichTextBoxCount; ++i)
        EXPECT_EQ(scratchPicBoxes().richTextBoxTag(i), QStringLiteral("FREE"));
}

TEST_F(TextObject, TypedTagsDoNotCutTheRecordShort)
{
    // Each case's rich text contains characters that look like record tags; the record must still
    // read back whole.
    struct Case {
        const char *name;
        QByteArray rich;
        QString plain;
    };
    const std::vector<Case> cases = {
        {"the rich text's end tag", rtf(QStringLiteral("a <##RTFext##> b")),
         QStringLiteral("a <##RTFext##> b")},
        {"the angle's tags", rtf(QStringLiteral("<#RTFAngle#>45<##RTFAngle##>")),
         QStringLiteral("<#RTFAngle#>45<##RTFAngle##>")},
        {"the object list's end tag", rtf(QStringLiteral("x<##OBJ##>y")), QStringLiteral("x<##OBJ##>y")},
        {"rich text that was not written here", "{\\rtf1\\ansi keep <##RTFext##> and <#RTFAngle#>1\\par}",
         QStringLiteral("keep <##RTFext##> and <#RTFAngle#>1")},
    };
    for (const Case &c : cases) {
        clsText text;
        text.reshapeObject(3, 4, 5, 6);
        text.setTextRTF(c.rich);
        text.setAngle(30);
        const QByteArray record = text.writeObject();

        clsText back;
        back.readObject("\r\n" + record);
        EXPECT_EQ(back.getTextStr(), c.plain) << c.name;
        EXPECT_EQ(back.getAngle(), 30) << c.name;
        EXPECT_EQ(boxOf(back), (Box{3, 4, 5, 6})) << c.name;
        // Reading and writing again reproduces the record byte for byte, tag-like text included.
        EXPECT_EQ(back.writeObject(), record) << c.name;
        // The envelope's list finds the record's end where it is.
        EXPECT_EQ(record.count("<#"), 6) << c.name;
        // Three fields make three opening and three closing tags, and "<#" also matches inside
        // each "<##". That gives 6 and 3, so no tag typed in the rich text reaches the record in
        // its tag form.
        EXPECT_EQ(record.count("<##"), 3) << c.name;
    }

    // Merge tokens and numbering marks stay as they were typed.
    const QByteArray tokens = rtf(QStringLiteral("Dear <Name>, no. #AUTONUMBER#"));
    clsText text;
    text.setTextRTF(tokens);
    const QByteArray record = text.writeObject();
    EXPECT_TRUE(record.contains("<Name>"));
    EXPECT_TRUE(record.contains("#AUTONUMBER#"));
    // The RTFext field reads back as exactly the bytes that were set, so merge tokens such as
    // "<Name>" and "#AUTONUMBER#" pass through unaltered.
    EXPECT_EQ(vlm::TaggedReader(record).bytes("RTFext"), tokens);
}

TEST_F(TextObject, AssigningCopiesEverythingAndKeepsAPictureOverNone)
{
    // The angle 20 checked on the copy comes from rendered's third argument. The plain text is
    // then set apart from the rich text, to show it is copied as its own field.
    clsText source = rendered(rtf(QStringLiteral("Copy me")), 300, 20);
    source.moveObject(5, 6);
    source.setEditable(false);
    source.setTextStr(QStringLiteral("plain"));
    const QImage picture = source.getObjectPicture();
    ASSERT_FALSE(picture.isNull());

    clsText copy;
    // The copy takes the box, both texts, the angle, the editable flag and the picture.
    copy.assignObject(source);
    EXPECT_EQ(boxOf(copy), boxOf(source));
    EXPECT_EQ(copy.getTextRTF(), source.getTextRTF());
    EXPECT_EQ(copy.getTextStr(), QStringLiteral("plain"));
    EXPECT_EQ(copy.getAngle(), 20);
    EXPECT_FALSE(copy.IsEditable());
    EXPECT_EQ(copy.getObjectPicture(), picture);

    // Changing the source afterwards moves neither the copy's box nor its rich text.
    source.setTextRTF("{\\rtf1 changed}");
    source.moveObject(100, 100);
    EXPECT_EQ(copy.getLeft(), 5);
    EXPECT_NE(copy.getTextRTF(), source.getTextRTF());

    clsText fresh;
    fresh.setTextRTF("{\\rtf1 fresh}");
    copy.assignObject(fresh);
    // A default text's box 0,0,1,1, angle 0 and editable flag all replace the copy's values. Its
    // null picture does not replace the copy's picture.
    EXPECT_EQ(boxOf(copy), (Box{0, 0, 1, 1}));
    EXPECT_EQ(copy.getTextRTF(), "{\\rtf1 fresh}");
    EXPECT_TRUE(copy.IsEditable());
    EXPECT_EQ(copy.getAngle(), 0);
    EXPECT_EQ(copy.getObjectPicture(), picture); // an empty picture is not taken

    vlm::test::TestBox other;
    // Assigning an object of another class must throw vlm::Error with TypeMismatch; getting to the
    // next line fails the test.
    try {
        copy.assignObject(other);
        ADD_FAILURE() << "another class was assigned";
    } catch (const vlm::Error &e) {
        EXPECT_EQ(e.number(), vlm::ErrorNumber::TypeMismatch);
    }
}

TEST_F(TextObject, BoxEditsKeepThePictureAndRescalingRendersAgain)
{
    const QByteArray rich = rtf(QStringLiteral("Edit"));
    struct Case {
        const char *name;
        std::function<void(clsText &)> edit;
        Box box;
    };
    // Every edit starts from 10,20,30,40. modifyObject adds its four numbers to left, top, right
    // and bottom, so (-5,-5,5,5) gives left 5, top 15, right 45 and bottom 65, which is a width of
    // 40 and a height of 50. Pushing an edge past the opposite one yields the boxes listed, 7 wide
    // or 7 high.
    const std::vector<Case> cases = {
        {"move", [](clsText &t) { t.moveObject(5, -3); }, {15, 17, 30, 40}},
        {"modify", [](clsText &t) { t.modifyObject(-5, -5, 5, 5); }, {5, 15, 40, 50}},
        {"modify past the right edge", [](clsText &t) { t.modifyObject(35, 0, 0, 0); }, {39, 20, 7, 40}},
        {"modify past the top edge", [](clsText &t) { t.modifyObject(0, 0, 0, -45); }, {10, 14, 30, 7}},
        {"reshape", [](clsText &t) { t.reshapeObject(1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"resize", [](clsText &t) { t.resizeObject(7, 8); }, {10, 20, 7, 8}},
    };
    for (const Case &c : cases) {
        clsText text = rendered(rich);
        const QImage picture = text.getObjectPicture();
        text.reshapeObject(10, 20, 30, 40);
        c.edit(text);
        EXPECT_EQ(boxOf(text), c.box) << c.name;
        // Box edits never render again: the picture stays the one from the first render.
        EXPECT_EQ(text.getObjectPicture(), picture) << c.name;
        // After each edit the update area equals the bounding box.
        EXPECT_EQ(text.getUpdateArea(), text.getBoundingBox()) << c.name;
    }

    struct Rescale {
        double wr, hr;
        int dpi;
        int32_t x, y;
    };
    // Left and top are scaled and rounded half to even: 10 × 1.25 = 12.5 gives 12, and 10 × 0.35 =
    // 3.5 gives 4. Width, height and picture come from rendering again at the page's resolution,
    // not from the ratios.
    for (const Rescale r :
         {Rescale{1.25, 0.5, 300, 12, 10}, Rescale{0.35, 2.5, 150, 4, 50}, Rescale{0.5, 0.5, 600, 5, 10}}) {
        clsText text = rendered(rich);
        text.reshapeObject(10, 20, 30, 40);
        clsPageSettings settings = page(r.dpi);
        text.rescaleObject(r.wr, r.hr, settings);
        const clsText expected = rendered(rich, r.dpi);
        EXPECT_EQ(boxOf(text), (Box{r.x, r.y, expected.getWidth(), expected.getHeight()})) << r.wr;
        EXPECT_EQ(text.getObjectPicture(), expected.getObjectPicture()) << r.wr;
    }
}

TEST_F(TextObject, HitsAndCornersFollowTheBox)
{
    clsText text;
    text.reshapeObject(10, 20, 30, 40);
    struct Hit {
        int32_t x, y;
        bool on;
    };
    // The left and top edges are inside and the right and bottom ones outside. With left 10 and
    // width 30, x 39 hits and x 40 misses; with top 20 and height 40, y 59 hits and y 60 misses.
    for (const Hit h : {Hit{10, 20, true}, Hit{39, 59, true}, Hit{25, 40, true}, Hit{9, 20, false},
                        Hit{40, 30, false}, Hit{20, 60, false}, Hit{20, 19, false}})
        EXPECT_EQ(text.isPointOnObject(h.x, h.y), h.on) << h.x << "," << h.y;

    const auto corners = text.getControlPoints();
    ASSERT_EQ(corners.getNumberOfPoints(), 4);
    // The corners go clockwise from top left and sit on the last pixels inside the box; getPoint
    // counts from 1.
    const clsPoint expected[] = {{10, 20}, {39, 20}, {39, 59}, {10, 59}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*corners.getPoint(i + 1), expected[i]) << i;
    EXPECT_FALSE(text.isResizable());
    EXPECT_FALSE(text.isAutoGenerated());
    EXPECT_EQ(text.getObjectIdentifier(), QStringLiteral("text"));
}

TEST_F(TextObject, ATurnedTextsHandlesAndGhostSitOnItsTurnedBox)
{
    clsText text = rendered(rtf(QStringLiteral("Turned text")), 300, 30);
    text.moveObject(100, 50);
    const clsText flat = rendered(rtf(QStringLiteral("Turned text")));
    const modObjectCalculations::Rect unturned{0, 0, flat.getWidth(), flat.getHeight()};
    // The expected bounding box keeps the text's left and top. Its width and height are the
    // extents of the unturned render's size turned by 30 degrees, the flag choosing width (true)
    // or height (false).
    const clsBoundingBox box(100, 50, int(modObjectCalculations::getRotatedExtent(unturned, 30, true)),
                             int(modObjectCalculations::getRotatedExtent(unturned, 30, false)));
    ASSERT_EQ(text.getBoundingBox(), box);

    vlm::test::FakeSelectorHost host;
    ASSERT_TRUE(text.loadSelectors(host, vlm::rgb(255, 255, 255), vlm::rgb(0, 0, 128), true));
    ASSERT_EQ(host.made.size(), 8u);
    struct Zoom {
        int32_t method, ratio;
    };
    for (const Zoom z : {Zoom{0, 1}, Zoom{1, 2}, Zoom{2, 3}}) {
        // At each zoom, every handle sits at its box anchor, scaled by the zoom and shifted 2 up
        // and 2 left. Each is visible and has the cursor boxCursor gives for its 1-based index.
        ASSERT_TRUE(text.showSelectors(true, vlm::Zoom{ScaleMethod(z.method), z.ratio}));
        const std::vector<clsPoint> anchors = vlm::SelectorSet::boxAnchors(box);
        for (size_t i = 0; i < 8; ++i) {
            clsPoint anchor = anchors[i];
            anchor.scalePoint(vlm::Zoom{ScaleMethod(z.method), z.ratio});
            EXPECT_EQ(host.made[i]->pos, QPoint(anchor.getX() - 2, anchor.getY() - 2))
                << i << " zoom " << z.ratio;
            EXPECT_TRUE(host.made[i]->visible);
            EXPECT_EQ(host.made[i]->cursor, vlm::SelectorSet::boxCursor(int32_t(i) + 1));
        }

        vlm::GhostOverlay overlay;
        // The ghost is the box with 4 and -2 added to its minimum corner and 6 and 8 to its
        // maximum corner, then zoomed. It is drawn as one rectangle given by those two corners.
        text.showGhostImage(overlay, 4, -2, 6, 8, vlm::Zoom{ScaleMethod(z.method), z.ratio});
        clsBoundingBox moved;
        moved.setCornerPoints(box.getXMin() + 4, box.getYMin() - 2, box.getXMax() + 6, box.getYMax() + 8);
        moved.scaleBox(vlm::Zoom{ScaleMethod(z.method), z.ratio});
        ASSERT_EQ(overlay.outlines().size(), 1u);
        EXPECT_EQ(overlay.outlines()[0].shape, vlm::GhostOverlay::Shape::Rectangle);
        EXPECT_EQ(overlay.outlines()[0].points, QPolygon({QPoint(moved.getXMin(), moved.getYMin()),
                                                          QPoint(moved.getXMax(), moved.getYMax())}));
        // The same call again leaves the overlay empty, so a second identical call erases the
        // ghost the first one drew.
        text.showGhostImage(overlay, 4, -2, 6, 8, vlm::Zoom{ScaleMethod(z.method), z.ratio});
        EXPECT_TRUE(overlay.isEmpty());
    }
    // Unloading must leave no live handle on the host.
    EXPECT_TRUE(text.unloadSelectors());
    EXPECT_EQ(host.live(), 0);
}

TEST_F(TextObject, TheDialogsConfirmationRendersAtTheDocumentsResolution)
{
    clsDocument document;
    const clsPageSettings settings = page(150);
    // The document's pages are at 150 dpi. The confirmed case expects the width of a render at
    // that resolution.
    document.assignPageSettings(&settings);

    const QByteArray before = rtf(QStringLiteral("Before")), after = rtf(QStringLiteral("After, longer"));
    struct Case {
        const char *name;
        bool editor;
        bool confirm;
        bool result;
        QByteArray rich;
        int width;
    };
    // With no editor registered, or with a cancelled edit, the call returns false and the rich
    // text and width stay as rendered. A confirmed edit returns true and renders again at the
    // document's 150 dpi.
    const std::vector<Case> cases = {
        {"no dialog", false, false, false, before, rendered(before).getWidth()},
        {"cancelled", true, false, false, before, rendered(before).getWidth()},
        {"confirmed", true, true, true, after, rendered(after, 150).getWidth()},
    };
    for (const Case &c : cases) {
        clsText text = rendered(before);
        vlm::test::FakeServices editors;
        editors.keep(vlm::services::propertyEditors);
        if (c.editor)
            vlm::PropertyEditors::setEditor(ObjectType::Text,
                                            [&](vlm::DrawingObject &object, clsDocument *d) {
                                                EXPECT_EQ(d, &document);
                                                if (!c.confirm)
                                                    return false;
                                                clsText edited;
                                                edited.assignObject(object);
                                                edited.setTextRTF(after);
                                                object.assignObject(edited);
                                                return true;
                                            });
        EXPECT_EQ(text.showPropertyEditor(document), c.result) << c.name;
        EXPECT_EQ(text.getTextRTF(), c.rich) << c.name;
        EXPECT_EQ(text.getWidth(), c.width) << c.name;
    }
}

TEST_F(TextObject, TheThumbnailPrintsThePlainTextInItsOwnFont)
{
    // Every thumbnail box starts white, 120 by 60, in the fixture's Font at size 9, with the print
    // position at 30,30.
    auto thumbnail = [] {
        vlm::PictureBox box;
        box.setBackColor(vlm::White);
        box.resize(120, 60);
        box.setFontName(Font);
        box.setFontSize(9);
        box.setCurrentPosition(30, 30);
        return box;
    };
    clsText unrendered;
    unrendered.setTextStr(QStringLiteral("never drawn"));
    vlm::PictureBox untouched = thumbnail();
    const QImage blank = untouched.image();
    // A text with plain text but no rendered picture leaves the thumbnail untouched.
    unrendered.getThumbnailPicture(untouched, 120, 60);
    EXPECT_EQ(untouched.image(), blank);

    clsText text = rendered(rtf(QStringLiteral("Top\r\nBottom")));
    vlm::PictureBox shown = thumbnail();
    text.getThumbnailPicture(shown, 120, 60);
    vlm::PictureBox expected = thumbnail();
    // The expected drawing prints each plain-text line at the left edge, the first at the top and
    // the next one text height lower, whatever the preset position was.
    expected.setCurrentPosition(0, 0);
    expected.print(QStringLiteral("Top"));
    expected.setCurrentPosition(0, expected.textHeight());
    expected.print(QStringLiteral("Bottom"));
    EXPECT_NE(shown.image(), blank);
    EXPECT_EQ(shown.image(), expected.image());
}

TEST_F(TextObject, TheEnvelopeCarriesATextRecordBothWays)
{
    fakes.keep(vlm::services::objectCreators);
    // Registering the document objects, with the creator service kept by the fakes, lets the
    // envelope create a clsText from type 5 when it reads.
    vlm::registerDocumentObjects();
    clsText text = rendered(rtf(QStringLiteral("In an envelope")), 300, -30);
    text.moveObject(12, 34);
    clsObject envelope;
    envelope.setObjectData(ObjectType::Text, &text);
    const QByteArray record = envelope.writeObject();
    // The envelope writes its type tag, 5 for a text, followed by the text's own record unchanged.
    EXPECT_EQ(record, "<#OBTYP#>5<##OBTYP##>\r\n" + text.writeObject());

    clsObject back;
    back.readObject("\r\n" + record);
    ASSERT_EQ(back.getObjectType(), ObjectType::Text);
    const auto *read = dynamic_cast<const clsText *>(back.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(boxOf(*read), boxOf(text));
    EXPECT_EQ(read->getAngle(), -30);
    EXPECT_EQ(read->getTextStr(), QStringLiteral("In an envelope"));
    EXPECT_EQ(back.getObjectIdentifier(), QStringLiteral("text"));

    // The envelope shows no resizing cursors on a text.
    vlm::test::FakeSelectorHost host;
    // Through the envelope, every one of the eight handles shows the arrow cursor rather than a
    // resizing one.
    ASSERT_TRUE(back.loadSelectors(host, true, true));
    ASSERT_EQ(host.made.size(), 8u);
    for (const auto &handle : host.made)
        EXPECT_EQ(handle->cursor, Qt::ArrowCursor);
}

TEST_F(TextObject, PooledRichTextBoxesStartFromTheTemplate)
{
    vlm::RichTextBoxLease box = modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor);
    ASSERT_TRUE(box);
    // A fresh lease asked for UseKeyColor has the transparent key colour as its background and the
    // template box's RTF as its content.
    EXPECT_EQ(box->backColor(), modColor::transparentKeyColor());
    EXPECT_EQ(box->textRTF(), modRichTextBox::getDefaultRTF());
    EXPECT_EQ(modRichTextBox::getDefaultRTF(), scratchPicBoxes().rtfInitialize().textRTF());

    box->setText(QStringLiteral("left over"));
    modRichTextBox::setRichTextBoxBackColor(*box, vlm::rgb(9, 8, 7));
    EXPECT_EQ(box->backColor(), vlm::rgb(9, 8, 7));
    // Reallocating a held box clears the text left in it and returns true.
    EXPECT_TRUE(modRichTextBox::reallocateRichTextBox(box));
    EXPECT_TRUE(box->text().isEmpty());

    vlm::RichEdit own;
    own.setText(QStringLiteral("mine"));
    // loadDefaultRTF resets a box from outside the pool to the template as well.
    modRichTextBox::loadDefaultRTF(own);
    EXPECT_TRUE(own.text().isEmpty());
    EXPECT_EQ(own.textRTF(), modRichTextBox::getDefaultRTF());

    const int index = box.index();
    // Freeing empties the lease. Freeing or reallocating an empty lease then returns false, the
    // slot is tagged FREE again and no message is shown.
    EXPECT_TRUE(modRichTextBox::freeRichTextBox(box));
    EXPECT_FALSE(box);
    EXPECT_FALSE(modRichTextBox::freeRichTextBox(box));
    EXPECT_FALSE(modRichTextBox::reallocateRichTextBox(box));
    EXPECT_EQ(scratchPicBoxes().richTextBoxTag(index), QStringLiteral("FREE"));
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(TextObject, TurningMovesEveryPixelAndKeepsTheBackground)
{
    // A source whose every pixel has its own colour.
    const int w = 8, h = 4;
    QImage source(w, h, QImage::Format_RGB32);
    // Every pixel gets its own colour with blue 200. None can equal the background greys, so each
    // source pixel can be traced to where it lands.
    auto colourOf = [](int x, int y) { return vlm::rgb(10 + x, 20 + y, 200); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source.setPixel(x, y, vlm::toQRgb(colourOf(x, y)));

    // Where a step right and a step down in the source go on the screen.
    struct Case {
        double angle;
        QPoint right, down;
    };
    // Screen y grows downward. So 90 sends a step right in the source to a step down, -90 sends it
    // to a step up, and 180 reverses both steps.
    for (const Case c : {Case{0, {1, 0}, {0, 1}}, Case{90, {0, 1}, {-1, 0}}, Case{-90, {0, -1}, {1, 0}},
                         Case{180, {-1, 0}, {0, -1}}}) {
        vlm::PictureBox target;
        target.setBackColor(vlm::rgb(5, 5, 5));
        target.resize(30, 30);
        for (int y = 0; y < 30; y += 3)
            target.filledBox(0, y, 29, y, vlm::rgb(7, 7, 7)); // a background to keep
        const QImage background = target.image();
        ASSERT_TRUE(modRotate::rotatePicture(target, 15, 15, source, c.angle)) << c.angle;

        std::map<vlm::Color, QPoint> found;
        int kept = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const vlm::Color colour = target.pixel(x, y);
                // A pixel equal to the untouched background at the same place counts as kept. Any
                // other pixel must be a source colour seen only once.
                if (colour == vlm::fromQRgb(background.pixel(x, y))) {
                    ++kept;
                    continue;
                }
                EXPECT_FALSE(found.count(colour)) << c.angle;
                found[colour] = QPoint(x, y);
            }
        // All 32 source pixels land exactly once, and the other 868 of the 900 pixels keep the
        // background.
        ASSERT_EQ(found.size(), size_t(w * h)) << c.angle;
        EXPECT_EQ(kept, 30 * 30 - w * h) << c.angle;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_TRUE(found.count(colourOf(x, y))) << c.angle;
                const QPoint at = found[colourOf(x, y)];
                if (x + 1 < w) {
                    EXPECT_EQ(found[colourOf(x + 1, y)] - at, c.right) << c.angle << " at " << x << "," << y;
                }
                if (y + 1 < h) {
                    EXPECT_EQ(found[colourOf(x, y + 1)] - at, c.down) << c.angle << " at " << x << "," << y;
                }
            }
        // The midpoint between the first and last source pixels lands within 2 of the turning
        // point 15,15.
        const QPoint centre = (found[colourOf(0, 0)] + found[colourOf(w - 1, h - 1)]) / 2;
        EXPECT_LE(std::abs(centre.x() - 15), 2) << c.angle;
        EXPECT_LE(std::abs(centre.y() - 15), 2) << c.angle;
    }

    vlm::PictureBox target;
    target.resize(5, 5);
    // An empty source image makes the turn return false.
    EXPECT_FALSE(modRotate::rotatePicture(target, 2, 2, QImage(), 10));
}

} // namespace
} // namespace texttest
