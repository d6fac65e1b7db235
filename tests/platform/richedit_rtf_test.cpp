// Reading and writing the rich-edit control's RTF.

#include "platform/cp1252.h"
#include "platform/richedit.h"
#include "platform/richedit_rtf.h"
#include "platform/richparagraphs.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vlm;

namespace {

// The attributes of the one character at a text position.
struct CharAt {
    QString font;
    double size;
    bool bold, italic, underline;
    Color color;
};

// Selects the single character at pos and reads every attribute. A query that gives no value
// becomes a fallback no case expects, so a mixed answer fails the comparison. The bold, italic and
// underline fallback of false cannot be told from a real false.
CharAt charAt(RichEdit &e, int pos)
{
    e.setSelStart(pos);
    e.setSelLength(1);
    return {e.selFontName().value_or("?"),    e.selFontSize().value_or(-1),
            e.selBold().value_or(false),      e.selItalic().value_or(false),
            e.selUnderline().value_or(false), e.selColor().value_or(0xFFFFFFFF)};
}

// setSelStart leaves an empty selection, so this returns the alignment of the paragraph holding
// the caret.
std::optional<Alignment> alignmentAt(RichEdit &e, int pos)
{
    e.setSelStart(pos);
    return e.selAlignment();
}

std::optional<bool> bulletAt(RichEdit &e, int pos)
{
    e.setSelStart(pos);
    return e.selBullet();
}

// A fixture in the control's own style: font table with family words and a
// skipped \panose, the colour table with its automatic first entry, a
// generator group, \fs17, \'e9, \u with fallback, a bullet list and tokens.
const QByteArray kControlStyle =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2{\\*\\panose 02020603050405020304}\\fcharset0 Times New Roman;}"
    "{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Msftedit 5.41.15.1515;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs17 Caf\\'e9 "
    "\\cf0\\b0\\i\\f1\\fs24 na\\u239?ve\\i0\\par\r\n"
    "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720"
    "\\ul\\cf2 One\\par\r\n"
    "{\\pntext\\f2\\'B7\\tab}Two\\ulnone\\par\r\n"
    "\\pard\\qr\\f0\\fs20 <Name> #AUTONUMBER#\\par\r\n"
    "}\r\n";

} // namespace

TEST(RichEditRtf, ReadsTheControlsOwnStyleIntoRuns)
{
    RichEdit e;
    e.setTextRTF(kControlStyle);
    // \par becomes "\r\n", while the pntext groups add no text. The final \par before the closing
    // brace adds nothing.
    ASSERT_EQ(e.text(), QStringLiteral("Caf\u00E9 na\u00EFve\r\nOne\r\nTwo\r\n<Name> #AUTONUMBER#"));

    const Color red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    struct Case {
        int pos;
        const char *font;
        double size;
        bool bold, italic, underline;
        Color color;
    };
    const Case cases[] = {
        {0, "Arial", 8.5, true, false, false, red},            // C
        {3, "Arial", 8.5, true, false, false, red},            // é from \'e9
        {4, "Arial", 8.5, true, false, false, red},            // the blank before the switch
        {5, "Times New Roman", 12, false, true, false, Black}, // n, automatic colour
        {7, "Times New Roman", 12, false, true, false, Black}, // ï from \u239 (its "?" skipped)
        {12, "Times New Roman", 12, false, false, true, blue}, // O of the first bullet
        {17, "Times New Roman", 12, false, false, true, blue}, // T of the second bullet
        {22, "Arial", 10, false, false, false, blue},          // <
    };
    for (const Case &c : cases) {
        const CharAt a = charAt(e, c.pos);
        EXPECT_EQ(a.font, QString::fromLatin1(c.font)) << c.pos;
        EXPECT_DOUBLE_EQ(a.size, c.size) << c.pos;
        EXPECT_EQ(a.bold, c.bold) << c.pos;
        EXPECT_EQ(a.italic, c.italic) << c.pos;
        EXPECT_EQ(a.underline, c.underline) << c.pos;
        EXPECT_EQ(a.color, c.color) << c.pos;
    }

    // \qc centres the first paragraph. \pard resets the bullet paragraphs to left, and \qr makes
    // the last one right-aligned.
    EXPECT_EQ(alignmentAt(e, 0), Alignment::Center);
    EXPECT_EQ(alignmentAt(e, 12), Alignment::Left);
    EXPECT_EQ(alignmentAt(e, 22), Alignment::Right);
    EXPECT_EQ(bulletAt(e, 0), false);
    EXPECT_EQ(bulletAt(e, 12), true);
    EXPECT_EQ(bulletAt(e, 17), true);
    EXPECT_EQ(bulletAt(e, 22), false);
}

TEST(RichEditRtf, WritesWhatItReadsAndIsStableWhenReadAgain)
{
    const QByteArray sources[] = {
        kControlStyle,
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs18 first\\line second\\par\\par third}",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs30\\par}", // empty, but in 15 points
        "{\\rtf1 tab\\tab and \\{braces\\} and \\\\ and \\u20013?\\u-10179?\\u-8704? end}",
    };
    for (const QByteArray &src : sources) {
        RichEdit a;
        a.setTextRTF(src);
        const QByteArray once = a.textRTF();
        RichEdit b;
        b.setTextRTF(once);
        EXPECT_EQ(b.text(), a.text()) << src.constData();
        // Writing b must give the same bytes that a wrote. After one pass through reader and
        // writer, the output is a fixed point.
        EXPECT_EQ(b.textRTF(), once) << src.constData();
        for (int pos = 0; pos < a.textLength(); ++pos) {
            const CharAt x = charAt(a, pos), y = charAt(b, pos);
            EXPECT_TRUE(x.font == y.font && x.size == y.size && x.bold == y.bold && x.italic == y.italic
                        && x.underline == y.underline && x.color == y.color)
                << src.constData() << " at " << pos;
            EXPECT_EQ(alignmentAt(a, pos), alignmentAt(b, pos));
            EXPECT_EQ(bulletAt(a, pos), bulletAt(b, pos));
        }
    }
}

TEST(RichEditRtf, EveryAttributeSurvivesTheWriterAndTheReader)
{
    struct Case {
        const char *name;
        void (*apply)(RichEdit &);
        bool (*check)(RichEdit &);
    };
    const Case cases[] = {
        {"font", [](RichEdit &e) { e.setSelFontName("Liberation Serif"); },
         [](RichEdit &e) { return e.selFontName() == QStringLiteral("Liberation Serif"); }},
        {"size in half points", [](RichEdit &e) { e.setSelFontSize(8.5); },
         [](RichEdit &e) { return e.selFontSize() == 8.5; }},
        {"bold", [](RichEdit &e) { e.setSelBold(true); }, [](RichEdit &e) { return e.selBold() == true; }},
        {"italic", [](RichEdit &e) { e.setSelItalic(true); },
         [](RichEdit &e) { return e.selItalic() == true; }},
        {"underline", [](RichEdit &e) { e.setSelUnderline(true); },
         [](RichEdit &e) { return e.selUnderline() == true; }},
        {"colour", [](RichEdit &e) { e.setSelColor(rgb(12, 34, 56)); },
         [](RichEdit &e) { return e.selColor() == rgb(12, 34, 56); }},
        {"centred", [](RichEdit &e) { e.setSelAlignment(Alignment::Center); },
         [](RichEdit &e) { return e.selAlignment() == Alignment::Center; }},
        {"right", [](RichEdit &e) { e.setSelAlignment(Alignment::Right); },
         [](RichEdit &e) { return e.selAlignment() == Alignment::Right; }},
        {"bullet", [](RichEdit &e) { e.setSelBullet(true); },
         [](RichEdit &e) { return e.selBullet() == true; }},
    };
    for (const Case &c : cases) {
        RichEdit a;
        // "before" is 0..5, its break is 6..7, and "middle" is 8..13. The attribute goes on
        // "middle" only, and "before" is checked to make sure it stayed untouched.
        a.setText("before\r\nmiddle\r\nafter");
        a.setSelStart(8);
        a.setSelLength(6);
        c.apply(a);

        RichEdit b;
        b.setTextRTF(a.textRTF());
        ASSERT_EQ(b.text(), a.text()) << c.name;
        b.setSelStart(8);
        b.setSelLength(6);
        EXPECT_TRUE(c.check(b)) << c.name;
        b.setSelStart(0);
        b.setSelLength(6);
        // For the colour case this works because "before" keeps the automatic colour, which
        // answers Black, not the applied colour.
        EXPECT_FALSE(c.check(b)) << c.name << ": the unchanged text changed too";
    }
}

TEST(RichEditRtf, TheLastParagraphMarkIsNoText)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    // A single trailing \par adds no text; only a second one leaves "\r\n". A backslash before a
    // line end acts as \par, while bare line ends in the source are dropped. Every case must also
    // survive writing and reading again.
    const Case cases[] = {
        {"{\\rtf1 Hello}", "Hello"},
        {"{\\rtf1 Hello\\par}", "Hello"},
        {"{\\rtf1 Hello\\par\r\n}", "Hello"},
        {"{\\rtf1 Hello\\par\\par}", "Hello\r\n"},
        {"{\\rtf1 A\\par B\\par}", "A\r\nB"},
        {"{\\rtf1 A\\line B}", "A\r\nB"},
        {"{\\rtf1 A\\\r\nB}", "A\r\nB"}, // a backslash before a line end is \par
        {"{\\rtf1 A\r\nB}", "AB"},       // line ends in the source are no text
        {"{\\rtf1 \\par}", ""},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setTextRTF(c.rtf);
        EXPECT_EQ(e.text(), c.text) << c.rtf.constData();
        RichEdit again;
        again.setTextRTF(e.textRTF());
        EXPECT_EQ(again.text(), c.text) << c.rtf.constData();
    }
}

TEST(RichEditRtf, ALineBreakIsWrittenBackAsALineBreak)
{
    RichEdit e;
    e.setTextRTF("{\\rtf1 A\\line B\\par C}");
    const QByteArray out = e.textRTF();
    // The writer keeps \line and \par apart, so a line break does not come back as a new
    // paragraph.
    EXPECT_TRUE(out.contains("A\\line B\\par")) << out.constData();
    e.setSelStart(0);
    // Positions: A is 0, the line break is 1..2, B is 3, the paragraph break is 4..5 and C is 6.
    // Centring the first four characters must leave C's paragraph left-aligned, because a \line
    // does not split paragraphs.
    e.setSelLength(4); // A, the line break, B: one paragraph
    e.setSelAlignment(Alignment::Center);
    EXPECT_EQ(e.selAlignment(), Alignment::Center);
    e.setSelStart(6);
    EXPECT_EQ(e.selAlignment(), Alignment::Left);
}

TEST(RichEditRtf, UnknownGroupsAndWordsAreSkipped)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    // Skipped content includes \* destinations, stylesheet and info groups, unknown words with
    // their numbers and delimiting space, picture and object data, header and footnote. \bin4
    // takes the next four bytes raw, so its braces do not close groups. A field shows only its
    // \fldrslt text.
    const Case cases[] = {
        {"{\\rtf1{\\*\\unknowndest hidden {nested} text}Visible}", "Visible"},
        {"{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}Visible}", "Visible"},
        {"{\\rtf1 Vis\\foo123 ible\\bar-5 \\baz}", "Visible"},
        {"{\\rtf1 A{\\pict\\wmetafile8\\picw10 0102ff}B}", "AB"},
        {"{\\rtf1 A{\\object{\\*\\objdata 01}{\\result {\\pict 00}}}B}", "AB"},
        {"{\\rtf1 A{\\pict\\bin4 {}}}}B}", "AB"}, // braces inside binary data
        {"{\\rtf1 A{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}B}", "AshownB"},
        {"{\\rtf1 A{\\header page}{\\footnote note}B}", "AB"},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setTextRTF(c.rtf);
        EXPECT_EQ(e.text(), c.text) << c.rtf.constData();
    }
}

TEST(RichEditRtf, DamagedInputReadsWhatCanBeRead)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1 open group {\\b bold", "open group bold"},
        {"{\\rtf1 A}}}B", "A"}, // text after the outermost group is not read
        {"{\\rtf1 A}}{\\b", "A"},
        {"{\\rtf1 bad \\'zz hex\\'4", "bad zz hex4"},
        {"{\\rtf1 \\u no number\\", "no number"},
        {"{\\rtf1 \\fs999999999999 big}", "big"},
        {"{\\rtf1 \\f77 no such font}", "no such font"},
        {"{\\rtf1 \\cf9 no such colour}", "no such colour"},
        {"{\\rtf1 A\\bin999 rest}", "A"},
        {"{\\rtf1 \\'0d\\'0a\\u13?", ""},
        {QByteArray("{\\rtf1 nul\0byte}", 16), "nulbyte"},
        // Characters the text document takes as frame marks start no
        // paragraph of their own.
        {"{\\rtf1 a\\u64976?\\u64976?\\u-560?\\u-559?b\\par c\\par d}", "ab\r\nc\r\nd"},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setTextRTF(c.rtf);
        EXPECT_EQ(e.text(), c.text) << c.rtf.constData();
        // Whatever was read, the writer must still produce something isRtf accepts.
        EXPECT_TRUE(isRtf(e.textRTF()));
    }
    RichEdit big;
    big.setTextRTF("{\\rtf1 \\fs999999999 big}");
    big.setSelStart(0);
    big.setSelLength(1);
    EXPECT_DOUBLE_EQ(big.selFontSize().value(), 1638.0); // the control's largest size
}

TEST(RichEditRtf, PlainTextGivenAsRichTextIsReadAsPlainText)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // Input that does not begin with {\rtf is taken as plain text. Every line-end style becomes
    // "\r\n", and bytes are read as code page 1252, which is how \xE9 and \x80 give é and the euro
    // sign. The empty input is included.
    const Case cases[] = {
        {"Hello", "Hello"},
        {"Two\r\nlines", "Two\r\nlines"},
        {"Unix\nand\rMac", "Unix\r\nand\r\nMac"},
        {"Caf\xE9 \x80", QStringLiteral("Caf\u00E9 \u20AC")},
        {"not {\\rtf at the start", "not {\\rtf at the start"},
        {"", ""},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setDefaultFont("Liberation Mono", 11);
        e.setTextRTF(c.bytes);
        EXPECT_EQ(e.text(), c.text) << c.bytes.constData();
        e.setSelStart(0);
        e.setSelLength(e.textLength());
        // Plain text takes the box's default font and size over all of its length.
        EXPECT_EQ(e.selFontName(), QStringLiteral("Liberation Mono"));
        EXPECT_EQ(e.selFontSize(), 11.0);
        RichEdit back;
        back.setTextRTF(e.textRTF());
        EXPECT_EQ(back.text(), c.text);
    }
    RichEdit padded;
    // Blanks and line ends before {\rtf still count as rich text.
    padded.setTextRTF("\r\n  {\\rtf1 rich}");
    EXPECT_EQ(padded.text(), QStringLiteral("rich"));
}

TEST(RichEditRtf, TextWithoutFontWordsTakesTheDefaultFontOrTheTablesDefault)
{
    RichEdit e;
    e.setDefaultFont("Liberation Sans", 9);
    // "plain\r\n" is 0..6, "big" starts at 7 and "back" at 10. \fs40 means 20 points in half
    // points. \plain resets size and bold to the box default of 9 points.
    e.setTextRTF("{\\rtf1 plain\\par\\f0\\fs40\\b big\\plain back}");
    EXPECT_EQ(charAt(e, 0).font, QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(charAt(e, 0).size, 9);
    EXPECT_DOUBLE_EQ(charAt(e, 7).size, 20);
    EXPECT_TRUE(charAt(e, 7).bold);
    const CharAt afterPlain = charAt(e, 10);
    EXPECT_DOUBLE_EQ(afterPlain.size, 9);
    EXPECT_FALSE(afterPlain.bold);

    // With \deff1 and a font table, text before any \f and text after \plain take the table's f1,
    // not the box's default. "arial" is at 5 and "again" at 10.
    e.setTextRTF("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}plain\\f0 arial\\plain again}");
    EXPECT_EQ(charAt(e, 0).font, QStringLiteral("Courier New"));
    EXPECT_EQ(charAt(e, 5).font, QStringLiteral("Arial"));
    EXPECT_EQ(charAt(e, 10).font, QStringLiteral("Courier New"));
}

TEST(RichEditRtf, FontTablesWithoutInnerGroupsAndEscapedNames)
{
    RichEdit e;
    // Without inner groups, the font table is split on semicolons, and \'e9 inside a name gives é.
    e.setTextRTF("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Caf\\'e9 Sans;}\\f1 x\\f0 y}");
    EXPECT_EQ(charAt(e, 0).font, QStringLiteral("Caf\u00E9 Sans"));
    EXPECT_EQ(charAt(e, 1).font, QStringLiteral("Arial"));

    RichEdit odd;
    odd.setText("x");
    odd.setSelStart(0);
    odd.setSelLength(1);
    // Names the writer escapes come back as they were, and write the same.
    for (const QString &name : {QStringLiteral("Semi;colon {brace}"), QStringLiteral("\u6587\u6CC9\u9A5B"),
                                QStringLiteral("Tab\there")}) {
        SCOPED_TRACE(name.toStdString());
        odd.setSelFontName(name);
        RichEdit back;
        back.setTextRTF(odd.textRTF());
        EXPECT_EQ(charAt(back, 0).font, name);
        EXPECT_EQ(back.textRTF(), odd.textRTF());
    }
}

TEST(RichEditRtf, TheWriterUsesTheControlsHeaderTablesAndCodePage)
{
    RichEdit e;
    e.setText("Caf\u00E9 \u20AC \u4E2D");
    e.setSelStart(0);
    e.setSelLength(4);
    e.setSelColor(rgb(1, 2, 3));
    const QByteArray out = e.textRTF();
    EXPECT_TRUE(out.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << out.constData();
    // The writer gives each font an entry with \fnil\fcharset0.
    EXPECT_TRUE(out.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 ")) << out.constData();
    // The empty first entry before the first semicolon stands for the automatic colour. Colours in
    // use follow it, so \cf1 is rgb(1, 2, 3).
    EXPECT_TRUE(out.contains("{\\colortbl ;\\red1\\green2\\blue3;}")) << out.constData();
    EXPECT_TRUE(out.contains("\\uc1")) << out.constData();
    EXPECT_TRUE(out.contains("Caf\xE9")) << out.constData(); // code-page characters as bytes
    EXPECT_TRUE(out.contains(" \x80 ")) << out.constData();
    EXPECT_TRUE(out.contains("\\u20013?")) << out.constData(); // others as \uN with a fallback
    EXPECT_TRUE(out.endsWith("\\par\r\n}")) << out.constData();

    // The automatic colour and an explicit black are different colours in
    // the table, though both answer as black.
    RichEdit black;
    black.setText("ab");
    black.setSelStart(1);
    black.setSelLength(1);
    black.setSelColor(Black);
    const QByteArray k = black.textRTF();
    EXPECT_TRUE(k.contains("{\\colortbl ;\\red0\\green0\\blue0;}")) << k.constData();
    black.setSelStart(0);
    black.setSelLength(2);
    // The selection covers one automatic character and one explicit black one. It still answers
    // Black, not "mixed", because both read as black.
    EXPECT_EQ(black.selColor(), Black);
    RichEdit blackBack;
    blackBack.setTextRTF(k);
    EXPECT_EQ(blackBack.textRTF(), k);

    RichEdit bullets;
    bullets.setText("one\r\ntwo");
    bullets.setSelStart(0);
    bullets.setSelLength(bullets.textLength());
    bullets.setSelBullet(true);
    const QByteArray b = bullets.textRTF();
    // Bullets bring a Symbol entry with \fcharset2 into the font table, along with the \pn list
    // word.
    EXPECT_TRUE(b.contains("\\fnil\\fcharset2 Symbol;}")) << b.constData();
    EXPECT_TRUE(b.contains("{\\*\\pn\\pnlvlblt")) << b.constData();
    EXPECT_EQ(b.count("{\\pntext"), 2) << b.constData(); // one bullet text a paragraph
}

TEST(RichEditRtf, AnEmptyBoxKeepsItsFontInItsRichText)
{
    RichEdit e;
    e.setDefaultFont("Liberation Serif", 14);
    e.setText(QString());
    e.setSelBold(true);
    // The caret's format is all that holds bold, the colour and the default font of an empty box.
    // The writer must carry it so a reader restores it.
    e.setSelColor(rgb(0, 128, 0));

    RichEdit back;
    back.setTextRTF(e.textRTF());
    EXPECT_EQ(back.text(), QString());
    EXPECT_EQ(back.selFontName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(back.selFontSize(), 14.0);
    EXPECT_EQ(back.selBold(), true);
    EXPECT_EQ(back.selColor(), rgb(0, 128, 0));
}

// Rich text of n paragraphs or runs read, shown as paragraphs and written
// again, at two sizes four times apart: the time grows about fourfold.
// Adding each bullet paragraph to one list once cost what the list held,
// and the format of each font was once searched among all the formats.
TEST(RichEditRtf, ListsFontsAndColoursTakeTimeThatFollowsTheirCount)
{
    const struct {
        const char *name;
        QByteArray (*rtf)(int n);
    } cases[] = {
        {"n bullet paragraphs",
         [](int n) {
             // One \pn list definition at the start, then one pntext group and one \par for each
             // item. Every paragraph after the first joins the same list.
             QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 Symbol;}}\\pard"
                              "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200\\f0 ";
             for (int i = 0; i < n; ++i)
                 rtf += "{\\pntext\\f1\\'B7\\tab}item " + QByteArray::number(i) + "\\par\r\n";
             return rtf + "}";
         }},
        {"n fonts, one a paragraph",
         [](int n) {
             QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
             for (int i = 0; i < n; ++i)
                 rtf += "{\\f" + QByteArray::number(i) + " Font " + QByteArray::number(i) + ";}";
             rtf += "}";
             for (int i = 0; i < n; ++i)
                 rtf += "\\f" + QByteArray::number(i) + " x\\par ";
             return rtf + "}";
         }},
        {"n colours in one paragraph",
         [](int n) {
             QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}{\\colortbl ;";
             for (int i = 0; i < n; ++i)
                 rtf += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256)
                        + "\\blue0;";
             rtf += "}\\f0 ";
             for (int i = 0; i < n; ++i)
                 rtf += "\\cf" + QByteArray::number(i + 1) + " x";
             return rtf + "}";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto work = [&c](int n) {
            RichEdit box;
            box.setTextRTF(c.rtf(n));
            EXPECT_FALSE(paragraphsOf(box).empty());
            EXPECT_FALSE(box.textRTF().isEmpty());
        };
        const test::Growth growth = test::growthOf(work, 2000, 8000, 3);
        // A fourfold count takes about 4 times as long when the work is linear and about 16 times
        // when it is quadratic. The bound of 10 sits between the two.
        EXPECT_LT(growth.ratio(), 10.0);
        std::printf("%-45s %.4f s, x%.1f for 4 times as many\n", c.name, growth.smallSeconds, growth.ratio());
    }
}
