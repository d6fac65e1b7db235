/*
 * Checks the helpers that parse and build tagged text. getTextBetween cuts a field out from
 * between a begin and an end tag, and getTextAfterTag takes the text after a tag. Also covered are
 * wildcard replacement, counting, and code-page conversion between QString and QByteArray. A
 * misordered or unterminated record throws vlm::Error, while a missing begin or end tag to
 * getTextBetween just gives an empty result.
 */
#include "platform/error.h"
#include "common/modStringHandler.h"

#include <gtest/gtest.h>

using namespace modStringHandler;

TEST(GetTextBetween, ReadsTaggedFields)
{
    struct Case {
        const char *text, *open, *close;
        int offset, mode;
        const char *expected;
    };
    // Mode 1 ignores case and mode 0 does not, so lower-case tags give empty under mode 0. Nested
    // begin tags end at the first end tag. An empty begin tag reads from the start, so
    // "name.ext.bak" stops at its first dot and gives "name".
    const Case cases[] = {
        {"<#DW#>5<##DW##>", "<#DW#>", "<##DW##>", 0, 1, "5"},
        {"<#dw#>5<##dw##>", "<#DW#>", "<##DW##>", 0, 1, "5"},
        {"<#dw#>5<##dw##>", "<#DW#>", "<##DW##>", 0, 0, ""},
        {"<#DW#>5<##DW##>", "<#DW#>", "<##DW##>", 0, 2, ""},
        {"5<##DW##>", "<#DW#>", "<##DW##>", 0, 1, ""},
        {"<#DW#>5", "<#DW#>", "<##DW##>", 0, 1, ""},
        {"<#DW#><##DW##>", "<#DW#>", "<##DW##>", 0, 1, ""},
        {"<#A#>1<##A##><#A#>2<##A##>", "<#A#>", "<##A##>", 0, 1, "1"},
        {"<#A#><#A#>x<##A##><##A##>", "<#A#>", "<##A##>", 0, 1, "<#A#>x"},
        {"name.ext.bak", "", ".", 0, 1, "name"},
        {"\r\n<#OBTYP#>1<##OBTYP##>", "<#OBTYP#>", "<##OBTYP##>", 1, 0, "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            getTextBetween(QByteArray(c.text), QByteArray(c.open), QByteArray(c.close), c.offset, c.mode),
            QByteArray(c.expected))
            << c.text << " mode " << c.mode;
}

TEST(GetTextBetween, StartOffsetSkipsAMatchAtTheFirstCharacter)
{
    const QByteArray record = "<#T#>a<##T##> <#T#>b<##T##>";
    // From offset 1 the first begin tag is skipped, but the first end tag is
    // still the one before it: the tags end up misordered.
    EXPECT_THROW(getTextBetween(record, "<#T#>", "<##T##>", 1, 1), vlm::Error);
    EXPECT_EQ(getTextBetween(QByteArray("x<#T#>a<##T##>"), "<#T#>", "<##T##>", 1, 1), QByteArray("a"));
    // The only begin tag sits at the first character, so from offset 1 none is found and the
    // result is empty rather than a failure.
    EXPECT_EQ(getTextBetween(QByteArray("<#T#>a<##T##>"), "<#T#>", "<##T##>", 1, 1), QByteArray());
}

TEST(GetTextBetween, AnEndTagBeforeItsBeginTagIsAFailure)
{
    try {
        // An end tag ahead of its begin tag must throw vlm::Error with number 5.
        getTextBetween(QByteArray("<##DW##>5<#DW#>"), "<#DW#>", "<##DW##>", 0, 1);
        FAIL() << "no failure";
    } catch (const vlm::Error &e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(GetTextBetween, WorksOnTextToo)
{
    // The QString overload behaves the same way: an empty begin tag reads from the start, and case
    // is ignored for the tags in mode 1.
    EXPECT_EQ(getTextBetween(QStringLiteral("caf\u00E9.vlm"), u"", u".", 0, 1), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(getTextBetween(QStringLiteral("<#X#>\u00C9<##X##>"), u"<#x#>", u"<##x##>", 0, 1),
              QStringLiteral("\u00C9"));
}

TEST(GetTextAfterTag, KeepsTheLineBreakBeforeTheNextTag)
{
    const QByteArray record = "<#COORDI#>10,20\r\n<#NEXT#>";
    // The value keeps its CRLF. A missing tag throws, and so does a tag with no later tag after
    // it.
    EXPECT_EQ(getTextAfterTag(record, "<#COORDI#>"), QByteArray("10,20\r\n"));
    EXPECT_THROW(getTextAfterTag(record, "<#MISSING#>"), vlm::Error);
    EXPECT_THROW(getTextAfterTag(QByteArray("<#LAST#>value"), "<#LAST#>"), vlm::Error);
}

TEST(ReplaceWildcard, ReplacesEachMatchOnce)
{
    struct Case {
        const char *text, *pattern, *replacement, *expected;
    };
    // A '*' matches the shortest run up to the next literal and matching ignores case, so "<name>"
    // also hits "<NAME>". A pattern of just '*' replaces the whole text, while an empty or
    // unmatched pattern leaves it unchanged.
    const Case cases[] = {
        {"12.5 in", " *", "", "12.5"},
        {"12.500000000000", "*.", "", "500000000000"},
        {"Dear <Name>, from <City>", "<*>", "X", "Dear X, from X"},
        {"a < b", "<*>", "X", "a  b"},
        {"<NAME> and <name>", "<name>", "Bob", "Bob and Bob"},
        // A replacement that holds a match is not searched again.
        {"<a>", "<*>", "<b>", "<b>"},
        {"x<a>y<a>z", "<a>", "<a><a>", "x<a><a>y<a><a>z"},
        // A replacement with a lone "<" does not pair with a later ">".
        {"<a> <b>", "<*>", "<", "< <"},
        {"unchanged", "", "X", "unchanged"},
        {"whole", "*", "X", "X"},
        {"no match", "q*", "X", "no match"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(replaceWildcard(c.text, c.pattern, c.replacement), QString(c.expected))
            << c.text << " / " << c.pattern;
}

TEST(CountOccurrences, CountsNonOverlappingCaseSensitive)
{
    EXPECT_EQ(countOccurrences("0-306-40615-2", "-"), 3);
    // Matches do not overlap, so "aaaa" holds two "aa". An empty needle counts zero.
    EXPECT_EQ(countOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(countOccurrences("Aa", "a"), 1);
    EXPECT_EQ(countOccurrences("text", ""), 0);
    EXPECT_EQ(countOccurrences("", "x"), 0);
}

TEST(ByteArrays, ConvertThroughTheCodePage)
{
    // An empty string converts to a single NUL byte, not an empty array. Each of these two
    // characters maps to one byte through the code page and back.
    EXPECT_EQ(stringToByteArray(""), QByteArray(1, '\0'));
    EXPECT_EQ(stringToByteArray(QStringLiteral("\u00E9\u20AC")), QByteArray("\xE9\x80"));
    EXPECT_EQ(byteArrayToString(QByteArray("\xE9\x80")), QStringLiteral("\u00E9\u20AC"));
}
