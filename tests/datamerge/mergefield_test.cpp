// The merge field: the value of each record in turn in place of its tokens,
// values that rich text must escape, records it cannot read, its record,
// its envelope and paste, and what it forwards to its text.

#include "tests/datamerge/mergefixture.h"

#include "platform/error.h"
#include "common/modPictureBox.h"
#include "datamerge/clsDBField.h"
#include "datamerge/datamergeobjects.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/layers/clsCollObj.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/fieldpresence.h"
#include "document/drawing/modRichTextBox.h"
#include "document/objects/objecttype.h"
#include "platform/richedit.h"
#include "platform/richedit_rtf.h"

#include <functional>
#include <memory>
#include <vector>

namespace mergetest {
namespace {

// Fixture for merge-field tests. Its helpers draw a field and a plain text object at the same
// place on same-sized white cards, so pixel equality of the two images stands for "the field shows
// exactly this rich text".
class MergeField : public MergeTest {
protected:
    // A merge field of the column with the text, at (x, y).
    static clsDBField fieldOf(const QString &column, const QByteArray &richText, int x = 20, int y = 30)
    {
        // Builds the field but does not render it. Each test calls recreatePicture itself, at
        // design time or with a record set, before drawing or measuring it.
        clsDBField field;
        field.setFieldName(column);
        // The design goes into the field's inner text object, reached through getTextProperties().
        // Later tests read position, angle and editability back from that same object.
        field.getTextProperties().setTextRTF(richText);
        field.setLeft(x);
        field.setTop(y);
        return field;
    }

    // What a plain text object shows for the rich text, drawn at (x, y) on a
    // white card.
    QImage reference(const QByteArray &richText, int x = 20, int y = 30)
    {
        clsText text;
        text.setTextRTF(richText);
        text.setLeft(x);
        text.setTop(y);
        // Rendered with replace off and no record set, so any token in the rich text stays
        // literal. The reference therefore shows exactly the bytes it is given.
        text.recreatePicture(page, false, 0, nullptr);
        // Same CardWidth by CardHeight card as drawn() uses, so the two QImages have equal sizes
        // and can be compared with == pixel for pixel.
        vlm::PictureBox box = card(CardWidth, CardHeight);
        text.draw(box);
        return box.image();
    }

    // Draws whatever picture the field's last recreatePicture left.
    static QImage drawn(clsDBField &field)
    {
        vlm::PictureBox box = card(CardWidth, CardHeight);
        field.draw(box);
        return box.image();
    }

    // One size shared by every reference and every drawn field in this fixture.
    static constexpr int CardWidth = 1050, CardHeight = 300;
};

// Four records in the order the cases list them. Their values carry backslashes, braces and angle
// brackets, which rich text would otherwise take as control words, groups or tokens.
TEST_F(MergeField, EachRecordShowsItsOwnValueAndTheTokenComesBack)
{
    // U+2211 has no single code-page byte, so in rich text the fourth value needs a Unicode escape
    // beside the é.
    const QString sigma = QString(QChar(0x2211));
    addCard({{"Name", "Smith"}, {"City", "C:\\temp"}});
    // No Name is given here, so this record's Name is Null, unlike the empty City of the fourth
    // record.
    addCard({{"City", "{x}"}}); // Name is Null
    addCard({{"Name", "<b>"}, {"City", "a}b\\{c"}});
    // "{\\b bold}" must show as those literal characters, not as bold text.
    addCard({{"Name", "Caf\u00e9 " + sigma + " {\\b bold}"}, {"City", ""}});

    struct Case {
        const char *record;
        // A null name means the field must draw no ink at all. The empty City instead expects
        // "City: !", since a null QString concatenates as empty.
        QString name; // what "<Name>" shows; null: nothing at all
        QString city;
    };
    const Case cases[] = {{"Smith", QStringLiteral("Smith"), QStringLiteral("C:\\temp")},
                          {"Null name", QString(), QStringLiteral("{x}")},
                          {"angle brackets", QStringLiteral("<b>"), QStringLiteral("a}b\\{c")},
                          {"code page and beyond", "Caf\u00e9 " + sigma + " {\\b bold}", QString()}};

    // The two designs are kept so that each merge can be checked to leave the stored rich text and
    // plain text untouched.
    const QByteArray nameText = rtf(QStringLiteral("<Name>"));
    const QByteArray cityText = rtf(QStringLiteral("City: <City>!"));
    clsDBField name = fieldOf(QStringLiteral("Name"), nameText);
    clsDBField city = fieldOf(QStringLiteral("City"), cityText);
    // Both fields are first rendered at design time, before the run starts.
    name.recreatePicture(page, false, 0, nullptr);
    city.recreatePicture(page, false, 0, nullptr);
    // The record set advances once per case, so the cases must stay in the order the cards were
    // added.
    vlm::Recordset &cards = openCards();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        for (clsDBField *field : {&name, &city}) {
            // Replace on, with the record set: each field takes its value from the current record.
            field->recreatePicture(page, true, 0, &cards);
            // Merging never writes the value into the stored design. Both the RTF and the plain
            // text still hold the token afterwards.
            EXPECT_EQ(field->getTextProperties().getTextRTF(), field == &name ? nameText : cityText);
            EXPECT_EQ(field->getTextProperties().getTextStr(),
                      field == &name ? QStringLiteral("<Name>") : QStringLiteral("City: <City>!"));
        }
        const QImage shownName = drawn(name);
        // For a Null value, an empty ink rectangle against white means neither the token nor any
        // text was drawn.
        if (c.name.isNull())
            EXPECT_TRUE(inkOn(shownName, vlm::White).isEmpty());
        else
            EXPECT_EQ(shownName, reference(rtf(c.name)));
        // The text around the token stays, and the value's braces and backslashes appear literally
        // because the reference is built from plain text.
        EXPECT_EQ(drawn(city), reference(rtf("City: " + c.city + "!")));
        // Advancing only after both fields are drawn keeps them on the same record.
        cards.moveNext();
    }
    // shown() stays empty for the whole run.
    EXPECT_TRUE(shown().empty());

    // At design time the token shows again.
    name.recreatePicture(page, false, 0, nullptr);
    EXPECT_EQ(drawn(name), reference(nameText));
}

// The merged picture of every record is the one its design's rich text
// gives with the record's value put in the token and read again.
TEST_F(MergeField, EveryValueShowsThePixelsOfItsMergedRichText)
{
    // Values cover the empty string, text that looks like rich text including the record's own end
    // tag, CRLF, LF and lone-CR line breaks plus 120 W's, Cyrillic, Greek and CJK, and a tab.
    const QString values[] = {
        QStringLiteral("Smith"),
        QString(""),
        QStringLiteral("a{b}\\c \\par\\'41 <##DBF##>"),
        QStringLiteral("First line\r\nthe second, longer than the first one\nthird\r") + QString(120, u'W'),
        QStringLiteral("\u0416\u0430\u043d\u043d\u0430 \u039a\u03b1\u03bb\u03b7 \u4e2d\u6587"),
        QStringLiteral("tab\there"),
    };
    // A Memo column with length 0 holds the values; the fourth value is well over 100 characters.
    database->createTable(QStringLiteral("Notes"), {{QStringLiteral("Name"), vlm::FieldType::Memo, 0}});
    {
        // The writing record set is scoped, so it is destroyed before the reading one is opened
        // below.
        const std::unique_ptr<vlm::Recordset> set =
            database->openRecordset(vlm::Query{QStringLiteral("Notes")});
        for (const QString &value : values) {
            set->addNew();
            set->setValue(QStringLiteral("Name"), value);
            set->update();
        }
    }
    // In "Mr <Name>, hello" the token starts at offset 3 and is 6 characters long, so this
    // selection covers exactly "<Name>".
    auto boldRed = [](vlm::RichEdit &box) {
        box.setSelStart(3);
        box.setSelLength(6);
        box.setSelBold(true);
        box.setSelColor(vlm::rgb(200, 0, 0));
    };
    // Selects from 0 to textLength(), so every line of the design is centred.
    auto centred = [](vlm::RichEdit &box) {
        box.setSelStart(0);
        box.setSelLength(box.textLength());
        box.setSelAlignment(vlm::Alignment::Center);
    };
    const struct {
        const char *name;
        QByteArray design;
        // An angle of 90 turns the text, which changes the box's shape as well as its pixels.
        int16_t angle;
    } designs[] = {
        {"the token alone", rtf(QStringLiteral("<Name>")), 0},
        {"a bold red token inside a text", rtf(QStringLiteral("Mr <Name>, hello"), boldRed), 0},
        {"centred over two lines", rtf(QStringLiteral("Dear <Name>,\r\nof <Name>"), centred), 0},
        {"turned", rtf(QStringLiteral("To <Name>")), 90},
    };
    for (const auto &d : designs) {
        clsDBField field = fieldOf(QStringLiteral("Name"), d.design);
        field.getTextProperties().setAngle(d.angle);
        // A fresh record set for each design restarts at the first of the six values. It is kept
        // in the fixture's records member.
        records = database->openRecordset(vlm::Query{QStringLiteral("Notes")});
        vlm::Recordset &cards = *records;
        for (const QString &value : values) {
            SCOPED_TRACE(d.name + (" / " + value.toStdString()));
            field.recreatePicture(page, true, 0, &cards);
            clsText merged;
            // The expected picture is built independently. The token is replaced in the design's
            // rich text by vlm::replaceRtfMergeTokens for column "Name", and the result is read by
            // a plain clsText with the same angle and position.
            merged.setTextRTF(vlm::replaceRtfMergeTokens(d.design, value, u"Name"));
            merged.setAngle(d.angle);
            merged.setLeft(field.getLeft());
            merged.setTop(field.getTop());
            merged.recreatePicture(page, false, 0, nullptr);
            // Boxes must match too, so multi-line, long and turned values change the field's size
            // just as they change the text's.
            EXPECT_EQ(field.getBoundingBox(), merged.getBoundingBox());
            vlm::PictureBox expected = card(CardWidth, CardHeight);
            merged.draw(expected);
            EXPECT_EQ(drawn(field), expected.image());
            cards.moveNext();
        }
    }
    EXPECT_TRUE(shown().empty());
}

// However many records a run has, the design's rich text is read for the
// first alone, and again only once the design changes.
TEST_F(MergeField, ARunReadsTheDesignOnceNotOnceARecord)
{
    // Four records. The first and last are used around the read count, the middle two inside it.
    for (const char *name : {"Smith", "Jones", "Brown", "Green"})
        addCard({{"Name", name}});
    vlm::Recordset &cards = openCards();
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("Dear <Name>")));
    field.recreatePicture(page, true, 0, &cards);
    // The read count is taken after the first record has been merged. The two records that follow
    // must not raise it.
    const std::uint64_t afterFirst = vlm::rtfReadCount();
    std::vector<QImage> pictures;
    for (int record = 0; record < 2; ++record) {
        cards.moveNext();
        field.recreatePicture(page, true, 0, &cards);
        pictures.push_back(drawn(field));
    }
    // The count is unchanged, yet the two pictures still differ per record (Jones, then Brown), so
    // the values are filled in without reading the design again.
    EXPECT_EQ(vlm::rtfReadCount(), afterFirst);
    EXPECT_EQ(pictures[0], reference(rtf(QStringLiteral("Dear Jones"))));
    EXPECT_EQ(pictures[1], reference(rtf(QStringLiteral("Dear Brown"))));

    cards.moveNext();
    // Changing the design before the fourth record (Green) forces a new read, and the count grows
    // past afterFirst.
    field.getTextProperties().setTextRTF(rtf(QStringLiteral("Hi <Name>")));
    field.recreatePicture(page, true, 0, &cards);
    EXPECT_EQ(drawn(field), reference(rtf(QStringLiteral("Hi Green"))));
    EXPECT_GT(vlm::rtfReadCount(), afterFirst);
}

// A design that shows every control character leaves none to mark its
// tokens with: each record's rich text is read, with the same result.
TEST_F(MergeField, ADesignWithNoFreeMarkIsMergedRecordByRecord)
{
    // Writes every byte from 1 to 0x1F except tab, LF and CR as an \\'hh escape. For example, c =
    // 5 gives number(5, 16) = "5", padded to "05".
    QByteArray marks;
    for (int c = 1; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r')
            marks += "\\'" + QByteArray::number(c, 16).rightJustified(2, '0');
    // Every one of those characters now appears in the design, before the token.
    const QByteArray design = "{\\rtf1 " + marks + " <Name>\\par}";
    addCard({{"Name", "Smith"}});
    addCard({{"Name", "Jones"}});
    vlm::Recordset &cards = openCards();
    clsDBField field = fieldOf(QStringLiteral("Name"), design);
    field.recreatePicture(page, true, 0, &cards);
    const std::uint64_t afterFirst = vlm::rtfReadCount();
    cards.moveNext();
    field.recreatePicture(page, true, 0, &cards);
    // Unlike the run above, the count grows on the second record. The picture must still equal a
    // text-level replacement with Jones.
    EXPECT_GT(vlm::rtfReadCount(), afterFirst);
    EXPECT_EQ(drawn(field), reference(vlm::replaceRtfMergeTokens(design, u"Jones", u"Name")));
}

// A design may say how many fallback bytes follow each \\u character
// (\\uc): a value shows its own characters whatever it says, and the text
// after the token stays whole.
TEST_F(MergeField, TheDesignsFallbackCountLeavesTheValueWhole)
{
    const QString value = QStringLiteral("\u0416\u0430\u043d\u043d\u0430");
    addCard({{"Name", value}});
    const QImage expected = reference(vlm::replaceRtfMergeTokens("{\\rtf1 Hi <Name>!}", value, u"Name"));
    for (const QByteArray count : {"0", "2"}) {
        SCOPED_TRACE(count.constData());
        // Opened afresh for each count.
        vlm::Recordset &cards = openCards();
        clsDBField field = fieldOf(QStringLiteral("Name"), "{\\rtf1\\uc" + count + " Hi <Name>!}");
        field.recreatePicture(page, true, 0, &cards);
        EXPECT_EQ(drawn(field), expected);
    }
}

// The field's own column is Name, but the column of the first token in the design fills every
// token. So "<City> and <Name>" shows Leeds twice, and "<Name> / <City>" shows Smith twice.
TEST_F(MergeField, TheFirstTokensColumnFillsEveryToken)
{
    addCard({{"Name", "Smith"}, {"City", "Leeds"}});
    vlm::Recordset &cards = openCards();
    struct Case {
        const char *name;
        QString design;
        QString shown;
    };
    // "<CITY>" matches City despite its case. A ">" before any "<" is plain text. An unclosed
    // "<rest" shows as "rest", losing its "<".
    const Case cases[] = {
        {"two tokens", QStringLiteral("<Name> / <City>"), QStringLiteral("Smith / Smith")},
        {"second column first", QStringLiteral("<City> and <Name>"), QStringLiteral("Leeds and Leeds")},
        {"column in another case", QStringLiteral("<CITY>"), QStringLiteral("Leeds")},
        {"a > before the token", QStringLiteral("-> <Name>"), QStringLiteral("-> Smith")},
        {"a < with no > after it", QStringLiteral("<Name> <rest"), QStringLiteral("Smith rest")},
        {"no token", QStringLiteral("plain text"), QStringLiteral("plain text")},
        {"over two lines", QStringLiteral("Dear <Name>,\r\n<Name> of <City>"),
         QStringLiteral("Dear Smith,\r\nSmith of Smith")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsDBField field = fieldOf(QStringLiteral("Name"), rtf(c.design));
        field.recreatePicture(page, true, 0, &cards);
        EXPECT_EQ(drawn(field), reference(rtf(c.shown)));
    }
}

// The design bytes are not rich text. The value is inserted as plain characters, so its "{\\rtf1
// x}" shows literally, and the stored design keeps its token.
TEST_F(MergeField, ADesignThatIsNotRichTextIsMergedAsPlainText)
{
    addCard({{"Name", "{\\rtf1 x}"}});
    vlm::Recordset &cards = openCards();
    clsDBField field = fieldOf(QStringLiteral("Name"), QByteArray("Hi <Name>"));
    field.recreatePicture(page, true, 0, &cards);
    EXPECT_EQ(drawn(field), reference(QByteArray("Hi {\\rtf1 x}")));
    EXPECT_EQ(field.getTextProperties().getTextRTF(), QByteArray("Hi <Name>"));
}

// The token "<Name>" is bold red at offsets 3 to 8. The reference formats "Smith" at offsets 3 to
// 7, length 5: the value takes the token's formatting and the "." after it stays plain.
TEST_F(MergeField, TheValueTakesTheTokensFormatting)
{
    addCard({{"Name", "Smith"}});
    vlm::Recordset &cards = openCards();
    auto boldRed = [](int start, int length) {
        return [=](vlm::RichEdit &box) {
            box.setSelStart(start);
            box.setSelLength(length);
            box.setSelBold(true);
            box.setSelColor(vlm::rgb(200, 0, 0));
        };
    };
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("Mr <Name>."), boldRed(3, 6)));
    field.recreatePicture(page, true, 0, &cards);
    EXPECT_EQ(drawn(field), reference(rtf(QStringLiteral("Mr Smith."), boldRed(3, 5))));
}

// One card. The cases are a token naming a column the table lacks, and a record set moved past its
// only record.
TEST_F(MergeField, AColumnItCannotReadShowsItsToken)
{
    addCard({{"Name", "Smith"}});
    vlm::Recordset &cards = openCards();
    struct Case {
        const char *name;
        QString design;
        bool atEnd;
    };
    const Case cases[] = {{"a column the table lacks", QStringLiteral("Hello <Country>"), false},
                          {"past the last record", QStringLiteral("Hello <Name>"), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // moveFirst undoes the previous case's move past the end.
        cards.moveFirst();
        clsDBField shows = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")));
        shows.recreatePicture(page, true, 0, &cards);
        // First proves that this object does merge, so the token shown below cannot come from a
        // field that never merges.
        ASSERT_FALSE(inkOn(drawn(shows), vlm::White).isEmpty());

        // The same object, now with a token it cannot fill.
        const QByteArray design = rtf(c.design);
        shows.getTextProperties().setTextRTF(design);
        if (c.atEnd)
            cards.moveNext();
        // Same object, new design. The result must be the design as it stands, token included,
        // with its stored rich text unchanged.
        shows.recreatePicture(page, true, 0, &cards);
        EXPECT_EQ(drawn(shows), reference(design));
        EXPECT_EQ(shows.getTextProperties().getTextRTF(), design);
    }
    EXPECT_TRUE(shown().empty());
}

// A table made elsewhere may name a column with any characters: the token
// of the stored column is whole whatever its name holds.
TEST_F(MergeField, AColumnWhoseNameHoldsAngleBracketsOrLineBreaksFillsItsToken)
{
    // Column names with ">", "<", CRLF and a lone LF, as a table made elsewhere may hold.
    const QString breakName = QStringLiteral("Post\r\nTown"), newlineName = QStringLiteral("Line\nTwo");
    database->createTable(QStringLiteral("Odd"), {{QStringLiteral("a>b"), vlm::FieldType::Text, 50},
                                                  {QStringLiteral("x<y>z"), vlm::FieldType::Text, 50},
                                                  {breakName, vlm::FieldType::Text, 50},
                                                  {newlineName, vlm::FieldType::Text, 50}});
    {
        const std::unique_ptr<vlm::Recordset> set =
            database->openRecordset(vlm::Query{QStringLiteral("Odd")});
        set->addNew();
        set->setValue(QStringLiteral("a>b"), QStringLiteral("Smith"));
        set->setValue(QStringLiteral("x<y>z"), QStringLiteral("Leeds"));
        set->setValue(breakName, QStringLiteral("York"));
        set->setValue(newlineName, QStringLiteral("Hull"));
        set->update();
    }
    // One record. Every case reads it through records.get() without moving the record set.
    records = database->openRecordset(vlm::Query{QStringLiteral("Odd")});
    const struct {
        QString column;
        QString design;
        QString shown;
    } cases[] = {
        {QStringLiteral("a>b"), QStringLiteral("<a>b>"), QStringLiteral("Smith")},
        {QStringLiteral("a>b"), QStringLiteral("Dear <a>b>, of <a>b>."),
         QStringLiteral("Dear Smith, of Smith.")},
        {QStringLiteral("x<y>z"), QStringLiteral("<x<y>z>!"), QStringLiteral("Leeds!")},
        {breakName, "To <" + breakName + ">", QStringLiteral("To York")},
        {newlineName, "<" + newlineName + ">", QStringLiteral("Hull")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.design.toStdString());
        clsDBField field = fieldOf(c.column, rtf(c.design));
        field.recreatePicture(page, true, 0, records.get());
        EXPECT_EQ(drawn(field), reference(rtf(c.shown)));
    }
    EXPECT_TRUE(shown().empty());
}

// A value longer than any card shows is not laid out: its place says so.
TEST_F(MergeField, AValueLongerThanACardCanShowSaysTextIsTooBig)
{
    // A Memo column, as in the earlier test, holds the oversized values.
    database->createTable(QStringLiteral("Notes"), {{QStringLiteral("Name"), vlm::FieldType::Memo, 0}});
    {
        const std::unique_ptr<vlm::Recordset> set =
            database->openRecordset(vlm::Query{QStringLiteral("Notes")});
        // One value is a character past MostValueCharacters; the other is 20 << 20 = 20,971,520
        // characters.
        for (const qsizetype length : {clsDBField::MostValueCharacters + 1, qsizetype(20) << 20}) {
            set->addNew();
            set->setValue(QStringLiteral("Name"), QString(length, QLatin1Char('W')));
            set->update();
        }
    }
    records = database->openRecordset(vlm::Query{QStringLiteral("Notes")});
    vlm::Recordset &cards = *records;
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("Dear <Name>,")));
    for (int record = 0; record < 2; ++record) {
        SCOPED_TRACE(record);
        field.recreatePicture(page, true, 0, &cards);
        // For both records clsText::TooBigMessage stands where the value would be, and "Dear " and
        // "," around it are kept.
        EXPECT_EQ(drawn(field), reference(rtf("Dear " + clsText::TooBigMessage + ",")));
        cards.moveNext();
    }
    EXPECT_TRUE(shown().empty());
}

// A record set with replace off, or replace on with no record set: both show the design with its
// token.
TEST_F(MergeField, WithoutARecordSetOrReplacingTheTokenShows)
{
    addCard({{"Name", "Smith"}});
    vlm::Recordset &cards = openCards();
    const QByteArray design = rtf(QStringLiteral("<Name>"));
    struct Case {
        const char *name;
        bool replace;
        vlm::Recordset *records;
    };
    const Case cases[] = {{"no record set", true, nullptr}, {"replace off", false, &cards}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsDBField field = fieldOf(QStringLiteral("Name"), design);
        field.recreatePicture(page, c.replace, 0, c.records);
        EXPECT_EQ(drawn(field), reference(design));
    }
}

// Every box of a pool held while a record renders: a design changed since
// the last record cannot be read without a rich-text box, and no record can
// be drawn without a picture box.
TEST_F(MergeField, ARecordThatCannotBeRenderedLeavesNoEarlierValue)
{
    addCard({{"Name", "Smith"}});
    addCard({{"Name", "Jones"}});
    // Takes leases until the pool returns an empty one, keeping them all alive in a vector. The
    // shared_ptr lets the Case hold either kind behind shared_ptr<void>, and destroying it
    // releases every lease.
    const auto holdRichTextBoxes = [] {
        std::vector<vlm::RichTextBoxLease> held;
        for (vlm::RichTextBoxLease lease = modRichTextBox::allocateRichTextBox(vlm::White); lease;
             lease = modRichTextBox::allocateRichTextBox(vlm::White))
            held.push_back(std::move(lease));
        return std::make_shared<std::vector<vlm::RichTextBoxLease>>(std::move(held));
    };
    const auto holdPictureBoxes = [] {
        std::vector<vlm::PictureBoxLease> held;
        for (vlm::PictureBoxLease lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White); lease;
             lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White))
            held.push_back(std::move(lease));
        return std::make_shared<std::vector<vlm::PictureBoxLease>>(std::move(held));
    };
    struct Case {
        const char *name;
        QString secondDesign;
        std::function<std::shared_ptr<void>()> hold;
    };
    const Case cases[] = {
        {"a new design and no rich-text box", QStringLiteral("<Name>!"), holdRichTextBoxes},
        {"no picture box", QStringLiteral("<Name>"), holdPictureBoxes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::Recordset &cards = openCards();
        clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")));
        field.recreatePicture(page, true, 0, &cards);
        ASSERT_EQ(drawn(field), reference(rtf(QStringLiteral("Smith"))));

        cards.moveNext();
        field.getTextProperties().setTextRTF(rtf(c.secondDesign));
        {
            // The pool is exhausted only within this block; leaving it returns every box.
            const std::shared_ptr<void> held = c.hold();
            field.recreatePicture(page, true, 0, &cards);
        }
        // The failed render leaves the card blank, not showing Smith from the first record.
        EXPECT_TRUE(inkOn(drawn(field), vlm::White).isEmpty());
        // With the pools free again, the same record renders. The copy is needed because c is
        // const and replace() changes its QString.
        field.recreatePicture(page, true, 0, &cards);
        EXPECT_EQ(drawn(field), reference(rtf(QString(c.secondDesign).replace("<Name>", "Jones"))));
    }
}

TEST_F(MergeField, TheRecordIsTheTextsThenTheColumn)
{
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")), 12, 34);
    field.getTextProperties().setAngle(90);
    field.recreatePicture(page, false, 0, nullptr);
    // The field's record is its text object's record followed by one field-name line.
    const QByteArray text = field.getTextProperties().writeObject();
    const QByteArray record = field.writeObject();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(record, text + "<#DBF#>Name<##DBF##>\r\n");

    clsDBField back;
    // Each read in this file is handed the record after a leading "\\r\\n".
    back.readObject("\r\n" + record);
    EXPECT_EQ(back.getFieldName(), QStringLiteral("Name"));
    EXPECT_EQ(back.getBoundingBox(), field.getBoundingBox());
    EXPECT_EQ(back.getTextProperties().getTextRTF(), field.getTextProperties().getTextRTF());
    EXPECT_EQ(back.getTextProperties().getAngle(), 90);
    // After reading back, the inner text is not editable, and writing it again gives byte-for-byte
    // the same record.
    EXPECT_FALSE(back.getTextProperties().IsEditable());
    EXPECT_EQ(back.writeObject(), record);

    struct Case {
        const char *name;
        QByteArray tail;
        QString column;
    };
    // Tag names are matched in any case. No tail reads as a null name. A digit is taken as a name.
    // The single byte \\xe9 is read as é.
    const Case cases[] = {{"lower-case tags", "<#dbf#>Name<##dBF##>\r\n", QStringLiteral("Name")},
                          {"no field", "", QString()},
                          {"a number for a name", "<#DBF#>2<##DBF##>\r\n", QStringLiteral("2")},
                          {"code-page name", "<#DBF#>Pr\xe9nom<##DBF##>\r\n", QStringLiteral("Pr\u00e9nom")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsDBField read;
        // Set beforehand to prove that reading replaces the old name, even when the record has no
        // field line.
        read.setFieldName(QStringLiteral("before"));
        read.readObject("\r\n" + text + c.tail);
        EXPECT_EQ(read.getFieldName(), c.column);
        EXPECT_EQ(read.getTextProperties().getTextRTF(), field.getTextProperties().getTextRTF());
    }
}

TEST_F(MergeField, TheEnvelopeMakesStoresAndReadsIt)
{
    // Registration comes before any envelope work, so that reading can create a clsDBField for the
    // stored type.
    vlm::registerDocumentObjects();
    vlm::registerDataMergeObjects();
    clsDBField field = fieldOf(QStringLiteral("City"), rtf(QStringLiteral("<City>")));
    field.recreatePicture(page, false, 0, nullptr);

    clsObject envelope;
    envelope.setObjectData(ObjectType::DatabaseField, &field);
    EXPECT_EQ(envelope.getObjectIdentifier(), QStringLiteral("database field"));
    const QByteArray record = envelope.writeObject();
    // The envelope's record opens with its type tag line.
    EXPECT_TRUE(record.startsWith("<#OBTYP#>8<##OBTYP##>\r\n"));

    clsObject back;
    back.readObject("\r\n" + record);
    ASSERT_EQ(back.getObjectType(), ObjectType::DatabaseField);
    // The envelope made a clsDBField for the read type, and writing it again gives the same
    // record.
    const auto *read = dynamic_cast<const clsDBField *>(back.getObjectData().get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getFieldName(), QStringLiteral("City"));
    EXPECT_EQ(back.writeObject(), record);
}

TEST_F(MergeField, PastedWhereItsColumnIsMissingItBecomesAText)
{
    vlm::registerDocumentObjects();
    vlm::registerDataMergeObjects();
    // The database's columns serve as the paste's FieldPresence source.
    const CardColumns columns(*database);
    const clsBoundingBox page_box(0, 0, 1000, 600);
    struct Case {
        const char *name;
        QString column;
        const vlm::FieldPresence *source;
        int32_t type;
    };
    // A column present in another case stays a field. A missing column, or no source at all, turns
    // the paste into text.
    const Case cases[] = {
        {"column present (other case)", QStringLiteral("name"), &columns, ObjectType::DatabaseField},
        {"column missing", QStringLiteral("Country"), &columns, ObjectType::Text},
        {"no database open", QStringLiteral("Name"), nullptr, ObjectType::Text}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray design = rtf("<" + c.column + ">");
        clsDBField field = fieldOf(c.column, design, 40, 50);
        field.recreatePicture(page, false, 0, nullptr);
        auto copied = std::make_shared<clsObject>();
        copied->setObjectData(ObjectType::DatabaseField, &field);
        clsCollObj clipboard, layer;
        ASSERT_TRUE(clipboard.addObject(copied));

        ASSERT_TRUE(layer.pasteObjects(clipboard, c.source, page_box));
        // The layer held nothing before, so the only pasted object is item 1.
        const auto pasted = layer.getObjectItem(1);
        EXPECT_EQ(pasted->getObjectType(), c.type);
        EXPECT_EQ(*pasted->getBoundingBox(), field.getBoundingBox());
        if (c.type == ObjectType::Text) {
            const auto *text = dynamic_cast<const clsText *>(pasted->getObjectData().get());
            ASSERT_NE(text, nullptr);
            // The converted object is an editable clsText with the design unchanged, token
            // included, and a name starting with "text ".
            EXPECT_TRUE(text->IsEditable());
            EXPECT_EQ(text->getTextRTF(), design);
            EXPECT_TRUE(pasted->getObjectName().startsWith(QStringLiteral("text ")));
        }
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(MergeField, CopiesAreDeepAndTheTextIsNeverEditable)
{
    // A fresh field's text is not editable, and it has no picture until it is rendered.
    clsDBField fresh;
    EXPECT_FALSE(fresh.getTextProperties().IsEditable());
    EXPECT_EQ(fresh.getObjectIdentifier(), QStringLiteral("database field"));
    EXPECT_TRUE(fresh.getObjectPicture().isNull());

    clsDBField source = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")));
    clsDBField copy;
    // After assignObject, moving the copy and changing its design leave the source at left 20 with
    // "<Name>", so the copy shares no state with it.
    copy.assignObject(source);
    EXPECT_EQ(copy.getFieldName(), QStringLiteral("Name"));
    EXPECT_EQ(copy.getTextProperties().getTextRTF(), source.getTextProperties().getTextRTF());
    copy.moveObject(7, 7);
    copy.getTextProperties().setTextRTF(rtf(QStringLiteral("<City>")));
    EXPECT_EQ(source.getLeft(), 20);
    EXPECT_EQ(source.getTextProperties().getTextRTF(), rtf(QStringLiteral("<Name>")));

    clsText given;
    given.setTextRTF(rtf(QStringLiteral("<Other>")));
    ASSERT_TRUE(given.IsEditable());
    // The copy takes the given text's rich text but not its editability. The given text itself
    // stays editable.
    copy.setTextProperties(given);
    EXPECT_TRUE(given.IsEditable());
    EXPECT_FALSE(copy.getTextProperties().IsEditable());
    EXPECT_EQ(copy.getTextProperties().getTextRTF(), given.getTextRTF());

    // Assigning a plain clsText, not a field, throws vlm::Error.
    EXPECT_THROW(copy.assignObject(given), vlm::Error);
}

TEST_F(MergeField, GeometryIsTheTextsAndTheUpdateAreaItsBox)
{
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")), 10, 20);
    // The box comes from the rendered text, so it is wider than 1 only after recreatePicture.
    field.recreatePicture(page, false, 0, nullptr);
    const clsBoundingBox rendered = field.getBoundingBox();
    EXPECT_GT(rendered.getWidth(), 1);
    EXPECT_EQ(field.getUpdateArea(), rendered);
    // Moving by (5, -5) takes (10, 20) to (15, 15) and keeps the size. The left edge at 15 counts
    // as on the object; 14 does not.
    field.moveObject(5, -5);
    EXPECT_EQ(field.getBoundingBox(), clsBoundingBox(15, 15, rendered.getWidth(), rendered.getHeight()));
    EXPECT_TRUE(field.isPointOnObject(15, 15));
    EXPECT_FALSE(field.isPointOnObject(14, 15));
    EXPECT_FALSE(field.isResizable());
}

TEST_F(MergeField, TheThumbnailShowsTheColumnAndKeepsTheFont)
{
    clsDBField field = fieldOf(QStringLiteral("Name"), rtf(QStringLiteral("<Name>")));
    vlm::PictureBox thumbnail = card(120, 40);
    thumbnail.setFontName(Font);
    thumbnail.setFontSize(11);
    // No render is needed. Ink must start within 5 pixels of the top-left corner, and the font
    // name and size set on the thumbnail are the same afterwards.
    field.getThumbnailPicture(thumbnail, 120, 40);
    const QRect ink = inkOn(thumbnail.image(), vlm::White);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.top(), 5);
    EXPECT_LT(ink.left(), 5);
    EXPECT_EQ(thumbnail.font().family(), Font);
    EXPECT_EQ(thumbnail.font().pointSizeF(), 11);
}

} // namespace
} // namespace mergetest
