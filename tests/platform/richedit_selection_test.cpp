// The selection calls of the rich-text box: positions in plain-text terms,
// attribute queries with no answer for a mixed selection, and setters.

#include "platform/richedit.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace {

void select(RichEdit &e, int start, int length)
{
    // The start is set first because setSelStart empties the selection. Setting the length
    // afterwards is what makes it stick.
    e.setSelStart(start);
    e.setSelLength(length);
}

} // namespace

TEST(RichEditSelection, PositionsCountEachBreakAsCrLf)
{
    RichEdit e;
    e.setTextRTF("{\\rtf1 AB\\par CD\\line EF}");
    // A is 0, B is 1, the \par break is 2..3, C and D are 4..5, the \line break is 6..7, and E and
    // F are 8..9. Both kinds of break count as two positions.
    ASSERT_EQ(e.text(), QStringLiteral("AB\r\nCD\r\nEF"));
    ASSERT_EQ(e.textLength(), 10);

    struct Case {
        int start, length;
        const char *text;
    };
    // A selection that takes only the CR or only the LF of a break gives no text, while one that
    // takes both gives "\r\n". Out-of-range cases are limited: (8, 99) gives "EF", and (-3, 2)
    // starts at 0.
    const Case cases[] = {
        {0, 1, "A"},    {1, 4, "B\r\nC"}, {2, 1, ""},   // CR alone: no text
        {3, 1, ""},     {2, 2, "\r\n"},   {4, 2, "CD"}, // LF alone: no text
        {6, 2, "\r\n"}, {5, 4, "D\r\nE"}, {0, 10, "AB\r\nCD\r\nEF"},
        {8, 99, "EF"},  {10, 1, ""},      {-3, 2, "AB"},
    };
    for (const Case &c : cases) {
        select(e, c.start, c.length);
        EXPECT_EQ(e.selText(), QString::fromLatin1(c.text)) << c.start << "," << c.length;
    }

    // Each plain-text position maps to the document and back.
    for (int pos = 0; pos <= e.textLength(); ++pos) {
        const int d = e.toDocumentPosition(pos);
        // Positions 3 and 7 fall between the CR and LF of a break. The document holds a single
        // character there, so these positions cannot map back to themselves and are skipped.
        const bool insideBreak = pos == 3 || pos == 7;
        if (!insideBreak) {
            EXPECT_EQ(e.toTextPosition(d), pos) << pos;
        }
    }
}

TEST(RichEditSelection, StartAndLengthAreClampedAndSettingTheStartEmptiesTheSelection)
{
    RichEdit e;
    e.setText("Hello");
    select(e, 1, 3);
    EXPECT_EQ(e.selLength(), 3);
    e.setSelStart(2);
    EXPECT_EQ(e.selStart(), 2);
    EXPECT_EQ(e.selLength(), 0);

    // setSelStart limits the start to the range 0 to textLength.
    e.setSelStart(40);
    EXPECT_EQ(e.selStart(), 5);
    e.setSelStart(-1);
    EXPECT_EQ(e.selStart(), 0);
    e.setSelStart(3);
    // setSelLength limits the length to what follows the start, so start 3 in "Hello" leaves 5 - 3
    // = 2. A negative length becomes 0.
    e.setSelLength(10);
    EXPECT_EQ(e.selLength(), 2);
    e.setSelLength(-4);
    EXPECT_EQ(e.selLength(), 0);

    select(e, 4, 1);
    // Replacing the text puts the caret back at 0 with an empty selection.
    e.setText("Hi");
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selLength(), 0);
}

TEST(RichEditSelection, AMixedSelectionAnswersNoValue)
{
    struct Case {
        const char *name;
        void (*mark)(RichEdit &);             // applied to "ll" of "Hello"
        bool (*isNull)(const RichEdit &);     // the query gives no value
        bool (*isMarked)(const RichEdit &);   // the query gives the mark
        bool (*isUnmarked)(const RichEdit &); // the query gives the rest's value
    };
    // "ll" of "Hello" is marked. The whole word and "el" are mixed, "ll" is marked, and "He" and
    // "o" keep the old value. The unmarked colour answers Black because the text has the automatic
    // colour.
    const Case cases[] = {
        {"font", [](RichEdit &e) { e.setSelFontName("Liberation Mono"); },
         [](const RichEdit &e) { return !e.selFontName(); },
         [](const RichEdit &e) { return e.selFontName() == QStringLiteral("Liberation Mono"); },
         [](const RichEdit &e) { return e.selFontName() == QStringLiteral("Liberation Sans"); }},
        {"size", [](RichEdit &e) { e.setSelFontSize(20); },
         [](const RichEdit &e) { return !e.selFontSize(); },
         [](const RichEdit &e) { return e.selFontSize() == 20.0; },
         [](const RichEdit &e) { return e.selFontSize() == 10.0; }},
        {"bold", [](RichEdit &e) { e.setSelBold(true); }, [](const RichEdit &e) { return !e.selBold(); },
         [](const RichEdit &e) { return e.selBold() == true; },
         [](const RichEdit &e) { return e.selBold() == false; }},
        {"italic", [](RichEdit &e) { e.setSelItalic(true); },
         [](const RichEdit &e) { return !e.selItalic(); },
         [](const RichEdit &e) { return e.selItalic() == true; },
         [](const RichEdit &e) { return e.selItalic() == false; }},
        {"underline", [](RichEdit &e) { e.setSelUnderline(true); },
         [](const RichEdit &e) { return !e.selUnderline(); },
         [](const RichEdit &e) { return e.selUnderline() == true; },
         [](const RichEdit &e) { return e.selUnderline() == false; }},
        {"colour", [](RichEdit &e) { e.setSelColor(rgb(200, 10, 10)); },
         [](const RichEdit &e) { return !e.selColor(); },
         [](const RichEdit &e) { return e.selColor() == rgb(200, 10, 10); },
         [](const RichEdit &e) { return e.selColor() == Black; }},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setDefaultFont("Liberation Sans", 10);
        e.setText("Hello");
        select(e, 2, 2);
        c.mark(e);

        select(e, 0, 5);
        EXPECT_TRUE(c.isNull(e)) << c.name << ": whole word";
        select(e, 1, 2);
        EXPECT_TRUE(c.isNull(e)) << c.name << ": partly marked";
        select(e, 2, 2);
        EXPECT_TRUE(c.isMarked(e)) << c.name << ": marked part";
        select(e, 0, 2);
        EXPECT_TRUE(c.isUnmarked(e)) << c.name << ": before";
        select(e, 4, 1);
        EXPECT_TRUE(c.isUnmarked(e)) << c.name << ": after";

        // Setting the attribute on the mixed selection makes it uniform.
        select(e, 0, 5);
        c.mark(e);
        EXPECT_TRUE(c.isMarked(e)) << c.name << ": made uniform";
    }
}

TEST(RichEditSelection, ParagraphAttributesAreMixedAcrossParagraphs)
{
    RichEdit e;
    e.setText("one\r\ntwo\r\nthree");
    select(e, 5, 3); // "two"
    e.setSelAlignment(Alignment::Right);
    e.setSelBullet(true);

    struct Case {
        int start, length;
        std::optional<Alignment> alignment;
        std::optional<bool> bullet;
    };
    // "one" is 0..2 and "two" is 5..7, with breaks at 3..4 and 8..9, and "three" starts at 10. A
    // selection that reaches into two paragraphs is mixed. Selecting "one" with its own paragraph
    // end, (0, 5), still touches only the first paragraph, and (6, 0) is a caret inside "two".
    const Case cases[] = {
        {0, 3, Alignment::Left, false},
        {5, 3, Alignment::Right, true},
        {6, 0, Alignment::Right, true},
        {0, 8, std::nullopt, std::nullopt},
        {5, 10, std::nullopt, std::nullopt},
        {0, 5, Alignment::Left, false}, // "one" and its paragraph end: the next paragraph is not touched
        {10, 5, Alignment::Left, false},
    };
    for (const Case &c : cases) {
        select(e, c.start, c.length);
        EXPECT_EQ(e.selAlignment(), c.alignment) << c.start << "," << c.length;
        EXPECT_EQ(e.selBullet(), c.bullet) << c.start << "," << c.length;
    }

    select(e, 0, e.textLength());
    e.setSelAlignment(Alignment::Center);
    e.setSelBullet(true);
    EXPECT_EQ(e.selAlignment(), Alignment::Center);
    EXPECT_EQ(e.selBullet(), true);
    e.setSelBullet(false);
    EXPECT_EQ(e.selBullet(), false);
    // Turning bullets off on every paragraph must leave no \pn word in the output.
    EXPECT_FALSE(e.textRTF().contains("\\pn")) << e.textRTF().constData();
}

TEST(RichEditSelection, AnEmptySelectionAnswersAndTakesTheCaretsFormat)
{
    RichEdit e;
    e.setDefaultFont("Liberation Sans", 10);
    e.setText("ab");
    select(e, 1, 1);
    e.setSelBold(true);

    struct Case {
        int caret;
        bool bold;
    };
    // An empty selection answers with the character before the caret, or the first character at
    // position 0. The caret at 2 therefore reads the bold b at 1.
    const Case cases[] = {{0, false}, {1, false}, {2, true}}; // the character before, or the first one
    for (const Case &c : cases) {
        e.setSelStart(c.caret);
        EXPECT_EQ(e.selBold(), c.bold) << c.caret;
    }

    e.setSelStart(1);
    // With no selection, the size goes only to the caret's pending format, which is why reading it
    // back gives 30.
    e.setSelFontSize(30);
    EXPECT_EQ(e.selFontSize(), 30.0);
    e.setSelStart(0);
    e.setSelLength(2);
    EXPECT_EQ(e.selFontSize(), 10.0); // the text itself did not change
    e.setSelStart(1);
    EXPECT_EQ(e.selFontSize(), 10.0); // moving the caret forgets it
}

TEST(RichEditSelection, ALockedBoxStillTakesFormatting)
{
    // Locking the box does not stop the format setters. The text stays as it was.
    RichEdit e;
    e.setText("locked text");
    e.setLocked(true);
    EXPECT_TRUE(e.locked());
    select(e, 0, e.textLength());
    e.setSelItalic(true);
    e.setSelColor(rgb(0, 0, 200));
    EXPECT_EQ(e.selItalic(), true);
    EXPECT_EQ(e.selColor(), rgb(0, 0, 200));
    EXPECT_EQ(e.text(), QStringLiteral("locked text"));
    e.setLocked(false);
    EXPECT_FALSE(e.locked());
}

TEST(RichEditSelection, WalkingOneCharacterAtATimeVisitsEveryCharacter)
{
    // The renderer's walk: a selection of one character, stepping over the
    // two characters of a break whose selection holds no text.
    RichEdit e;
    // The text is a, b, two breaks, c, a line break and d, so textLength is 10. Three breaks take
    // two positions each.
    e.setTextRTF("{\\rtf1 ab\\par\\par c\\line d}");
    QString seen;
    int breaksSeen = 0;
    for (int pos = 0; pos <= e.textLength();) {
        select(e, pos, 1);
        const QString s = e.selText();
        // An empty one-character selection means the walk is at the first half of a break, so it
        // steps over both halves. At position 10 the selection is also empty, but that is the end
        // of the text, so it is not counted as a break and pos jumps to 12, which ends the loop.
        if (s.isEmpty()) {
            if (pos < e.textLength())
                ++breaksSeen;
            pos += 2;
        } else {
            seen += s;
            ++pos;
        }
    }
    EXPECT_EQ(seen, QStringLiteral("abcd"));
    EXPECT_EQ(breaksSeen, 3);
}
