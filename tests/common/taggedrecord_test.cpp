/*
 * Checks the tagged record format. TaggedWriter chains add calls, each appending a begin tag, the
 * value, an end tag and CRLF. TaggedReader finds a field by name, matching case-insensitively
 * unless told otherwise. User text is escaped on write so that tags inside it cannot end or split
 * the record, and the reader undoes the escape.
 */
#include "common/taggedrecord.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST(TaggedRecord, WritesFieldsWithLineBreaks)
{
    TaggedWriter w;
    // Booleans are written as True and é as a single byte; the double 0.5 is written as "0.5".
    w.add("DW", int32_t(5)).add("NAME", QStringLiteral("caf\u00E9")).add("ON", true).add("R", 0.5);
    EXPECT_EQ(w.result(), QByteArray("<#DW#>5<##DW##>\r\n<#NAME#>caf\xE9<##NAME##>\r\n"
                                     "<#ON#>True<##ON##>\r\n<#R#>0.5<##R##>\r\n"));
}

TEST(TaggedRecord, ReadsEachFieldOnItsOwn)
{
    const QByteArray record = "<#dw#>5<##DW##>\r\n<#BAD#>x1<##BAD##>\r\n<#NAME#>caf\xE9<##NAME##>\r\n"
                              "<#ON#>true<##ON##>\r\n<#LEAD#>12px<##LEAD##>";
    TaggedReader r(record);
    // Sentinel values show that a failed read leaves its target unchanged: "x1" does not parse as
    // a number, and MISSING is absent.
    int32_t dw = -1, bad = 77, missing = 9;
    EXPECT_TRUE(r.read("DW", dw));
    EXPECT_EQ(dw, 5);
    EXPECT_FALSE(r.read("BAD", bad));
    EXPECT_EQ(bad, 77);
    EXPECT_FALSE(r.read("MISSING", missing));
    EXPECT_EQ(missing, 9);
    // A missing field reads as a null QString.
    EXPECT_EQ(r.text("NAME"), QStringLiteral("caf\u00E9"));
    EXPECT_EQ(r.text("MISSING"), QString());
    bool on = false;
    EXPECT_TRUE(r.read("ON", on));
    EXPECT_TRUE(on);
    // leading takes the number at the start of the value, 12 from "12px", and gives 0 when the
    // value does not start with one, as with "x1".
    EXPECT_DOUBLE_EQ(r.leading("LEAD"), 12);
    EXPECT_DOUBLE_EQ(r.leading("BAD"), 0);
    EXPECT_TRUE(r.has("NAME"));
    EXPECT_FALSE(r.has("MISSING"));
}

TEST(TaggedRecord, MisorderedTagsReadAsEmpty)
{
    // A reader reads the record in place: the record outlives it.
    const QByteArray misordered("<##A##>1<#A#>");
    // A misordered field reads as empty here, where getTextBetween would throw.
    TaggedReader r(misordered);
    EXPECT_EQ(r.bytes("A"), QByteArray());
    EXPECT_FALSE(r.has("A"));
    const QByteArray otherCase("<#a#>1<##a##>");
    // Passing false makes matching case-sensitive, so the lower-case tags are not found under "A".
    TaggedReader exact(otherCase, false);
    EXPECT_EQ(exact.bytes("A"), QByteArray());
}

// User text never ends or splits its record, whatever tags it holds; text
// without "<#" is stored as it stands.
TEST(TaggedRecord, UserTextHoldingTagsComesBackWhole)
{
    const struct {
        QString text;
        QByteArray stored;
    } cases[] = {
        {"plain", "plain"},
        {"a < b & \"c\" > 'd'", "a < b & \"c\" > 'd'"},
        {"<##NAME##>", "<\x01##NAME##>"},
        {"x<#NEXT#>1<##NEXT##>", "x<\x01#NEXT#>1<\x01##NEXT##>"},
        {"<<#", "<<\x01#"},
        {QStringLiteral("<\x01#"), "<\x01\x01#"},
        {QStringLiteral("<\x01 #\x01<"), "<\x01 #\x01<"},
        {QStringLiteral("caf\u00E9 <#"), "caf\xE9 <\x01#"},
    };
    // Where '<' is followed by any run of \x01 and then '#', the writer adds one \x01 and the
    // reader removes one. Text already shaped like an escape therefore survives, and \x01
    // elsewhere is kept as it is.
    for (const auto &c : cases) {
        TaggedWriter w;
        // The NEXT field that follows proves the escaped text neither ends early nor swallows the
        // next field.
        w.add("NAME", c.text).add("NEXT", QStringLiteral("z"));
        EXPECT_EQ(w.result(), "<#NAME#>" + c.stored + "<##NAME##>\r\n<#NEXT#>z<##NEXT##>\r\n")
            << c.stored.toStdString();
        const TaggedReader r(w.result());
        EXPECT_EQ(r.text("NAME"), c.text) << c.stored.toStdString();
        EXPECT_EQ(r.text("NEXT"), QStringLiteral("z")) << c.stored.toStdString();
    }
}

// Records written before user text was guarded read as they always did.
TEST(TaggedRecord, OlderUnguardedTextReadsAsBefore)
{
    // In unescaped text an inner "<#" stays as text, and the first end tag ends the field.
    EXPECT_EQ(TaggedReader(QByteArray("<#NAME#>a<#b<##NAME##>")).text("NAME"), QStringLiteral("a<#b"));
    EXPECT_EQ(TaggedReader(QByteArray("<#NAME#>ab<##NAME##>cd<##NAME##>")).text("NAME"),
              QStringLiteral("ab"));
    // The \x01 here does not sit directly after '<', so nothing is removed.
    EXPECT_EQ(textFromStored("<#x\x01#"), QStringLiteral("<#x\x01#"));
}
