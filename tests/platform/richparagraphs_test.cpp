// Rich text as paragraphs of runs, and a merge design read once: filled
// with a value it gives the paragraphs that the box reads from the design's
// RTF with that value put in its tokens.

#include "platform/richedit.h"
#include "platform/richedit_rtf.h"
#include "platform/richparagraphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>

using namespace vlm;

namespace {

RichParagraphs readBack(const QByteArray &rtf)
{
    RichEdit box;
    box.setTextRTF(rtf);
    return paragraphsOf(box);
}

QString shownText(const QByteArray &rtf)
{
    RichEdit box;
    box.setTextRTF(rtf);
    return box.text();
}

std::string describe(const RichParagraphs &paragraphs)
{
    std::string out;
    for (const RichParagraph &p : paragraphs) {
        out += "[" + std::to_string(int(p.alignment)) + "]";
        for (const RichRun &r : p.runs)
            out += "(" + r.text.toStdString() + (r.style.bold ? " b" : "") + (r.style.italic ? " i" : "")
                   + " " + std::to_string(r.style.fontSize) + ")";
        out += "\n";
    }
    return out;
}

// Every control character but tab, the ones shown text leaves out and the
// first `spare`: a text that leaves no character, or one, to mark tokens.
QByteArray controlCharacters(int spare)
{
    QByteArray out;
    for (int c = 1; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r' && spare-- <= 0)
            out += "\\'" + QByteArray::number(c, 16).rightJustified(2, '0');
    return out;
}

} // namespace

TEST(RichParagraphs, AreTheBoxsParagraphsRunsAndAlignments)
{
    const RichParagraphs read =
        readBack("{\\rtf1\\fs20 a{\\b bc}d\\line e\\par\\qc\\fs30 x\\par\\pard\\qr\\par}");
    CharStyle plain = read.at(0).runs.at(0).style, bold = plain;
    bold.bold = true;
    CharStyle large = plain;
    large.fontSize = 15;
    const RichParagraphs expected = {
        {{{"a", plain}, {"bc", bold}, {QString("d") + QChar::LineSeparator + "e", plain}}, Alignment::Left},
        {{{"x", large}}, Alignment::Center},
        {{}, Alignment::Right},
    };
    EXPECT_EQ(plain.fontSize, 10);
    EXPECT_EQ(read, expected) << describe(read);
}

// For every design and value: what the merge design gives is what reading
// the RTF with the value in its tokens gives.
TEST(RichParagraphs, AFilledMergeDesignIsTheReadBackOfTheMergedText)
{
    const QByteArray designs[] = {
        "{\\rtf1\\fs20 <Name>\\par}",
        "{\\rtf1 <Name>}", // no paragraph end after the token
        "{\\rtf1\\fs20 Dear {\\b\\i <Name>}, of <Name>.\\par}",
        "{\\rtf1\\qc Mr <Name>\\qr\\par after\\par}", // the alignment changes after the token
        "{\\rtf1 <Name><Name>}",
        "{\\rtf1 first\\par\\qc <Name>\\line tail\\par\\pard last}",
        "{\\rtf1 <Na{\\b me}> end\\par}",              // formatting inside the token
        "{\\rtf1 <Name> and <rest\\par}",              // a < with no >
        "{\\rtf1 \\'01 marks <Name> \\'02\\'03\\par}", // control characters of its own
        "{\\rtf1 no token\\par}",
        "{\\rtf1 \\fs20 <Name>\\par\\par}", // an empty paragraph at the end
    };
    const QString values[] = {
        "Smith",
        "",
        "a{b}\\c \\par\\'41",
        "one\r\ntwo\nthree\rfour" + QString(QChar::ParagraphSeparator) + "five",
        "x\n",
        "\n",
        "\r\n\r\n",
        QString("line") + QChar::LineSeparator + "break",
        "\u0416\u0430\u043d\u043d\u0430 \u4e2d\u6587 \U0001F600",
        "tab\there <##RTFext##> <City>",
        QString("nul") + QChar(0) + "\x01\x02" + QChar(0xFDD0) + "end",
        QString(300, QLatin1Char('W')) + "\n" + QString(200, QLatin1Char('m')),
    };
    for (const QByteArray &design : designs) {
        RichEdit box;
        const std::optional<MergeDesign> merge =
            MergeDesign::read(box, design, shownText(design), QStringLiteral("Name"));
        ASSERT_TRUE(merge) << design.constData();
        for (const QString &value : values) {
            SCOPED_TRACE(design.constData() + std::string(" / ") + value.toStdString());
            const RichParagraphs filled = merge->filledWith(value);
            const RichParagraphs expected = readBack(replaceRtfMergeTokens(design, value, u"Name"));
            EXPECT_EQ(filled, expected) << describe(filled) << "---\n" << describe(expected);
        }
    }
}

// A column whose name holds ">" or a line break is one token.
TEST(RichParagraphs, ADesignFindsTheTokenOfItsColumn)
{
    const struct {
        QString column;
        QByteArray design;
    } cases[] = {
        {"a>b", "{\\rtf1 Dear <a>b>, and <a>b>!\\par}"},
        {"Post\r\nTown", "{\\rtf1 To <Post\\par Town>.\\par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.design.constData());
        RichEdit box;
        const std::optional<MergeDesign> merge =
            MergeDesign::read(box, c.design, shownText(c.design), c.column);
        ASSERT_TRUE(merge);
        EXPECT_EQ(merge->filledWith(u"York"), readBack(replaceRtfMergeTokens(c.design, u"York", c.column)));
    }
}

// A design needs one control character it does not show to mark its tokens.
TEST(RichParagraphs, ADesignThatShowsEveryControlCharacterCannotBeMarked)
{
    for (const int spare : {0, 1}) {
        SCOPED_TRACE(spare);
        const QByteArray design = "{\\rtf1 " + controlCharacters(spare) + " <Name>\\par}";
        RichEdit box;
        const std::optional<MergeDesign> merge =
            MergeDesign::read(box, design, shownText(design), QStringLiteral("Name"));
        EXPECT_EQ(merge.has_value(), spare == 1);
        if (merge) {
            EXPECT_EQ(merge->filledWith(u"Smith"),
                      readBack(replaceRtfMergeTokens(design, u"Smith", u"Name")));
        }
    }
}

// Reading the design is the only reading: filling it reads no rich text.
TEST(RichParagraphs, FillingADesignReadsNoRichText)
{
    const QByteArray design = "{\\rtf1 Dear <Name>\\par}";
    RichEdit box;
    const std::uint64_t before = rtfReadCount();
    const std::optional<MergeDesign> merge = MergeDesign::read(box, design, shownText(design), u"Name");
    ASSERT_TRUE(merge);
    const std::uint64_t afterReading = rtfReadCount();
    EXPECT_GT(afterReading, before);
    for (const QString &value : {QStringLiteral("Smith"), QStringLiteral("Jones")})
        EXPECT_EQ(merge->filledWith(value).at(0).runs.at(0).text, "Dear " + value);
    EXPECT_EQ(rtfReadCount(), afterReading);
}

// Designs put together from pieces of RTF at random (a fixed sequence): each
// filled with each value is the read-back of its merged text.
TEST(RichParagraphs, DesignsOfRandomPiecesFillAsTheirMergedTextReadsBack)
{
    const char *pieces[] = {
        "<Name>",    "<Name>",
        "<Name>",    "a",
        "bc ",       "\\par ",
        "\\par\r\n", "\\line ",
        "{\\b ",     "{\\i ",
        "}",         "\\qc ",
        "\\qr ",     "\\pard ",
        "\\plain ",  "\\fs30 ",
        "\\'e9",     "\\u1046?",
        "<",         ">",
        "\\tab ",    "{\\*\\foo x}",
        "\\f1 ",     "{\\pntext x}",
        "\\'0d",     " ",
        "\\~",       "\\\r\n",
        "\\sect ",   "\\page ",
        "{",         "\\b0 ",
        "\\cf1 ",    "\\u-3000?",
        "\\bin2 xy", "\\uc1 ",
        "\\ql ",     "\\ul ",
        "\\ulnone ", "{\\pn\\pnlvlblt}",
        "<Na",       "me>",
    };
    const QString values[] = {"Smith",
                              "",
                              "x\n",
                              "\n",
                              "a\r\nb",
                              "a\nb\n",
                              "\n\n",
                              "J\u00f6 \u0416 \U0001F600",
                              QString("p") + QChar::LineSeparator + "q",
                              "{\\}",
                              "\x01"};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 16) & 0x7fff) % below;
    };
    for (int n = 0; n < 2000; ++n) {
        QByteArray design =
            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;}";
        for (std::uint32_t i = 0, length = 1 + next(16); i < length; ++i)
            design += pieces[next(std::size(pieces))];
        design += next(2) ? "\\par}" : "}";
        RichEdit box;
        const std::optional<MergeDesign> merge = MergeDesign::read(box, design, shownText(design), u"Name");
        ASSERT_TRUE(merge) << design.constData();
        for (const QString &value : values) {
            const RichParagraphs filled = merge->filledWith(value);
            const RichParagraphs expected = readBack(replaceRtfMergeTokens(design, value, u"Name"));
            ASSERT_EQ(filled, expected) << design.constData() << " / " << value.toStdString() << "\n"
                                        << describe(filled) << "---\n"
                                        << describe(expected);
        }
    }
}
