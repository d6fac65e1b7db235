// Tokens in stored rich text: written whole, found in the bytes, replaced
// by escaped values that keep the run's formatting; values escaped as RTF
// text; the end tag of the storing record never written literally.

#include "platform/richedit.h"
#include "platform/richedit_rtf.h"

#include <gtest/gtest.h>

using namespace vlm;

namespace {

// Rich text of "Dear " plain, the token bold and red, then "!" plain.
QByteArray letterWith(const QString &token)
{
    RichEdit e;
    e.setDefaultFont("Liberation Sans", 10);
    e.setText("Dear " + token + "!");
    e.setSelStart(5);
    e.setSelLength(int(token.size()));
    e.setSelBold(true);
    e.setSelColor(rgb(255, 0, 0));
    return e.textRTF();
}

QString textOf(const QByteArray &rtf)
{
    RichEdit e;
    e.setTextRTF(rtf);
    return e.text();
}

// Bold and colour of every character of a text range.
void expectStyled(const QByteArray &rtf, int start, int length, bool bold, Color color)
{
    RichEdit e;
    e.setTextRTF(rtf);
    e.setSelStart(start);
    e.setSelLength(length);
    EXPECT_EQ(e.selBold(), bold) << rtf.constData();
    EXPECT_EQ(e.selColor(), color) << rtf.constData();
}

const QString kTrickyValues[] = {
    "Smith",     "C:\\temp\\new", "{x}",          "}{",         "\\par",     "50% {off}",
    "Caf\u00E9", "\u20AC 5",      "\u4E2D\u6587", "\U0001F600", "tab\there", "two\r\nlines",
    "<City>",    "#AUTONUMBER#",  "<##RTFext##>", "123",        " lead",     "",
};

} // namespace

TEST(RichEditTokens, TokensAreWrittenWholeAndLiterally)
{
    const QString tokens[] = {"<Name>", "#AUTONUMBER#", "<First Name>", "<Caf\u00E9>"};
    for (const QString &token : tokens) {
        const QByteArray rtf = letterWith(token);
        EXPECT_TRUE(rtf.contains(escapeRtfText(token))) << rtf.constData();
        EXPECT_EQ(escapeRtfText(token).count('\\'), 0) << qPrintable(token); // no escape inside
    }
    // Two tokens in one run of equal formatting stay one piece of text.
    RichEdit e;
    e.setText("<Name> / <City> #AUTONUMBER#");
    EXPECT_TRUE(e.textRTF().contains(" <Name> / <City> #AUTONUMBER#\\par")) << e.textRTF().constData();
}

TEST(RichEditTokens, EscapedValuesReadBackAsTheValue)
{
    for (const QString &v : kTrickyValues) {
        const QByteArray escaped = escapeRtfText(v);
        EXPECT_EQ(textOf("{\\rtf1 [" + escaped + "]}"), "[" + v + "]") << qPrintable(v);
    }
    struct Case {
        QString value;
        QByteArray escaped;
    };
    const Case exact[] = {
        {"C:\\temp", "C:\\\\temp"}, {"{x}", "\\{x\\}"},   {"Caf\u00E9", "Caf\xE9"},
        {"\u4E2D", "\\u20013?"},    {"\uFFFD", "\\u-3?"}, {"a\tb", "a\\tab b"},
        {"x\r\ny", "x\\par y"},     {"<Name>", "<Name>"}, {"<##RTFext##>", "\\'3c##RTFext##>"},
        {"a<#b#>", "a<#b#>"},
    };
    for (const Case &c : exact)
        EXPECT_EQ(escapeRtfText(c.value), c.escaped) << qPrintable(c.value);
}

TEST(RichEditTokens, AMergeTokenBecomesTheValueInTheFormatOfItsRun)
{
    const QByteArray rtf = letterWith("<Name>");
    for (const QString &v : kTrickyValues) {
        const QByteArray merged = replaceRtfMergeTokens(rtf, v);
        ASSERT_TRUE(isRtf(merged));
        RichEdit e;
        e.setTextRTF(merged);
        EXPECT_EQ(e.text(), "Dear " + v + "!") << qPrintable(v);
        const int valueLength = e.textLength() - 6;
        if (valueLength > 0)
            expectStyled(merged, 5, valueLength, true, rgb(255, 0, 0));
        expectStyled(merged, 0, 5, false, Black);
        expectStyled(merged, e.textLength() - 1, 1, false, Black);
    }
}

TEST(RichEditTokens, TheTokenIsFoundInTheTextTheReaderShows)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QString shown;  // as read
        QString merged; // as read after merging "Smith"
    };
    const Case cases[] = {
        {"fallback bytes held to 16", "{\\rtf1 \\uc20\\u8364 ABCDEFGHIJKLMNOP<Name>}", u"\u20ac<Name>"_qs,
         u"\u20acSmith"_qs},
        {"a number beyond one unit is no character", "{\\rtf1 x\\u65596 Name> y}", "xame> y", "xame> y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.rtf), c.shown);
        EXPECT_EQ(textOf(replaceRtfMergeTokens(c.rtf, QStringLiteral("Smith"))), c.merged);
    }
}

TEST(RichEditTokens, EveryMergeGroupIsReplacedOnceInOnePass)
{
    struct Case {
        QByteArray rtf;
        QString value;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1 <Name> / <City>}", "Smith", "Smith / Smith"},
        {"{\\rtf1 <Name>}", "<Name>", "<Name>"}, // the value is not searched again
        {"{\\rtf1 a < b}", "X", "a  b"},         // a "<" with no ">" goes
        {"{\\rtf1 <A> then < alone}", "X", "X then  alone"},
        {"{\\rtf1 no token}", "X", "no token"},
        {"{\\rtf1{\\fonttbl{\\f0 <Odd>;}}\\f0 <Name>}", "X", "X"}, // the font table is not searched
        {"{\\rtf1{\\*\\comment <hidden>}<Name>}", "X", "X"},
        {"{\\rtf1 <Na\\'e9>x}", "V", "Vx"},
        {"{\\rtf1 <Na\\u233?>x}", "V", "Vx"}, // the fallback goes with its character
    };
    for (const Case &c : cases) {
        const QByteArray merged = replaceRtfMergeTokens(c.rtf, c.value);
        EXPECT_EQ(textOf(merged), c.text) << c.rtf.constData() << " -> " << merged.constData();
    }
    // The skipped groups themselves are left as they were.
    EXPECT_TRUE(replaceRtfMergeTokens("{\\rtf1{\\fonttbl{\\f0 <Odd>;}}\\f0 <Name>}", u"X").contains("<Odd>"));
}

TEST(RichEditTokens, FormattingInsideAReplacedGroupIsKeptAfterTheValue)
{
    struct Case {
        QByteArray rtf;
        QString value;
        QString text;
        int boldFrom; // first position of bold text, -1 for none
    };
    const Case cases[] = {
        {"{\\rtf1 <Na{\\b me}> x}", "Val", "Val x", -1}, {"{\\rtf1 <Na\\b me>x}", "Val", "Valx", 3},
        {"{\\rtf1 <Na\\b>x}", "Val", "Valx", 3},       // \b ended by ">" must not run into "x"
        {"{\\rtf1\\b<Name>\\b0 x}", "123", "123x", 0}, // no blank after \b: "123" must not become its number
        {"{\\rtf1\\fs20<Name>}", "7", "7", -1},
    };
    for (const Case &c : cases) {
        const QByteArray merged = replaceRtfMergeTokens(c.rtf, c.value);
        RichEdit e;
        e.setTextRTF(merged);
        EXPECT_EQ(e.text(), c.text) << merged.constData();
        if (c.boldFrom >= 0) {
            e.setSelStart(c.boldFrom);
            e.setSelLength(1);
            EXPECT_EQ(e.selBold(), true) << merged.constData();
        }
    }
    RichEdit sized;
    sized.setTextRTF(replaceRtfMergeTokens("{\\rtf1\\fs20<Name>}", u"7"));
    sized.setSelStart(0);
    sized.setSelLength(1);
    EXPECT_EQ(sized.selFontSize(), 10.0);
}

TEST(RichEditTokens, TheAutoNumberTokenIsReplacedEverywhereCaseSensitively)
{
    struct Case {
        QString text;
        QString number;
        QString result;
    };
    const Case cases[] = {
        {"#AUTONUMBER#", "1", "1"},
        {"No. #AUTONUMBER# of #AUTONUMBER#", "0042", "No. 0042 of 0042"},
        {"#autonumber# stays", "7", "#autonumber# stays"},
        {"#AUTONUMBER#", "x#AUTONUMBER#y", "x#AUTONUMBER#y"}, // the number is not searched again
        {"##AUTONUMBER##", "5", "#5#"},
        {"#AUTO\r\nNUMBER#", "5", "#AUTO\r\nNUMBER#"}, // not across a paragraph end
        {"{braces} #AUTONUMBER#", "{1}", "{braces} {1}"},
    };
    for (const Case &c : cases) {
        RichEdit e;
        e.setText(c.text);
        const QByteArray replaced = replaceRtfText(e.textRTF(), u"#AUTONUMBER#", c.number);
        EXPECT_EQ(textOf(replaced), c.result) << qPrintable(c.text);
    }
    const QByteArray styled = letterWith("#AUTONUMBER#");
    const QByteArray numbered = replaceRtfText(styled, u"#AUTONUMBER#", u"C:\\{9}");
    EXPECT_EQ(textOf(numbered), QStringLiteral("Dear C:\\{9}!"));
    expectStyled(numbered, 5, 6, true, rgb(255, 0, 0));
    EXPECT_EQ(replaceRtfText(styled, u"", u"x"), styled);
}

TEST(RichEditTokens, ATypedEndTagCannotCutItsRecordShort)
{
    const QString typed[] = {"abc<##RTFext##>def", "<##RTFAngle##>", "<<##x##>", "<##"};
    for (const QString &t : typed) {
        RichEdit e;
        e.setText(t);
        const QByteArray rtf = e.textRTF();
        EXPECT_FALSE(rtf.contains("<##")) << rtf.constData();

        // Stored between its tags and read back from the first end tag on.
        const QByteArray record = "<#RTFext#>" + rtf + "<##RTFext##>\r\n";
        const qsizetype begin = record.indexOf("<#RTFext#>") + 10;
        const QByteArray stored = record.mid(begin, record.indexOf("<##RTFext##>", begin) - begin);
        EXPECT_EQ(stored, rtf);
        RichEdit back;
        back.setTextRTF(stored);
        EXPECT_EQ(back.text(), t);
    }
}
