/*
 * Checks clsSerializedData, which turns a start, a step, a digit count, a padding option, a prefix
 * and a suffix into the text number for a zero-based sequence index, and saves and loads those
 * settings as a record of tags. The number is start + sequence × increment. It is padded to the
 * digit count with zeros (option 0), spaces (1) or nothing (2), keeps its sign ahead of the
 * padding, and sits between the prefix and suffix. make applies a Settings row through the
 * setters, and expectSame compares every getter, so the round trips are judged field by field.
 * Sums that overflow 32 bits, and too many digits, throw vlm::Error for the caller to handle.
 */
#include "platform/error.h"
#include "datamerge/clsSerializedData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The fields follow the order make applies them: start, step, digit count, padding option, then
// the prefix and suffix as UTF-8.
struct Settings {
    int32_t start, increment, digits, padding;
    const char *prefix, *suffix;
};

clsSerializedData make(const Settings &s)
{
    clsSerializedData data;
    data.setMin(s.start);
    data.setIncrement(s.increment);
    data.setFixedLength(s.digits);
    data.setPrependOption(s.padding);
    data.setPrefix(QString::fromUtf8(s.prefix));
    data.setSuffix(QString::fromUtf8(s.suffix));
    return data;
}

void expectSame(const clsSerializedData &a, const clsSerializedData &b)
{
    EXPECT_EQ(a.getFixedLength(), b.getFixedLength());
    EXPECT_EQ(a.getIncrement(), b.getIncrement());
    EXPECT_EQ(a.getMin(), b.getMin());
    EXPECT_EQ(a.isPerCopy(), b.isPerCopy());
    EXPECT_EQ(a.getPrefix(), b.getPrefix());
    EXPECT_EQ(a.getSuffix(), b.getSuffix());
    EXPECT_EQ(a.getPrependOption(), b.getPrependOption());
}

} // namespace

TEST(SerializedData, Defaults)
{
    const clsSerializedData data;
    EXPECT_EQ(data.getFixedLength(), 0);
    EXPECT_EQ(data.getIncrement(), 1);
    EXPECT_EQ(data.getMin(), 1);
    EXPECT_TRUE(data.isPerCopy());
    EXPECT_EQ(data.getPrefix(), QString());
    EXPECT_EQ(data.getSuffix(), QString());
    EXPECT_EQ(data.getPrependOption(), PrependOption::Zeros);
    // With start 1 and step 1, sequence 0 gives "1" and sequence 9 gives 1 + 9 = 10.
    EXPECT_EQ(data.generateAutoNumber(0), "1");
    EXPECT_EQ(data.generateAutoNumber(9), "10");
}

TEST(SerializedData, NumbersForSequenceNumbers)
{
    struct Case {
        Settings settings;
        int32_t sequence;
        const char *expected;
    };
    for (const Case &c : {
             // Worked example: start 1, step 1, sequence 41 gives 42, padded with zeros to "042",
             // then wrapped as "A-042/X". A value already wider than the digit count, such as 1234
             // for 3 digits, is left whole.
             Case{{1, 1, 3, 0, "A-", "/X"}, 0, "A-001/X"},
             Case{{1, 1, 3, 0, "A-", "/X"}, 41, "A-042/X"},
             Case{{1, 1, 3, 1, "A-", "/X"}, 0, "A-  1/X"},
             Case{{1, 1, 3, 2, "A-", "/X"}, 0, "A-1/X"},
             Case{{7, 1, 3, 0, "", ""}, 0, "007"},
             Case{{1234, 1, 3, 0, "", ""}, 0, "1234"},
             Case{{1234, 1, 3, 1, "", ""}, 0, "1234"},
             Case{{-5, 1, 3, 0, "", ""}, 0, "-005"},
             Case{{-5, 1, 3, 1, "", ""}, 0, "-  5"},
             Case{{-5, 1, 3, 2, "", ""}, 0, "-5"},
             Case{{42, 1, 5, 1, "", ""}, 0, "   42"},
             Case{{0, 1, 3, 1, "", ""}, 0, "  0"},
             Case{{42, 1, 5, 3, "", ""}, 0, "00042"}, // an unknown option keeps the zeros
             Case{{42, 1, 0, 0, "", ""}, 0, "42"},
             Case{{42, 1, -3, 0, "", ""}, 0, "42"},
             Case{{7, 0, 2, 0, "", ""}, 1000, "07"}, // no step: the start every time
             Case{{3, -2, 2, 0, "", ""}, 1, "01"},   // counting down through 0
             Case{{3, -2, 2, 0, "", ""}, 4, "-05"},
             Case{{100, 10, 4, 0, " No. ", " "}, 3, " No. 0130 "},
             Case{{1, 1, 0, 0, "\xC3\xA9", "\xE2\x82\xAC"},
                  1,
                  "\xC3\xA9"
                  "2\xE2\x82\xAC"},
         })
        EXPECT_EQ(make(c.settings).generateAutoNumber(c.sequence), QString::fromUtf8(c.expected))
            << "start " << c.settings.start << " step " << c.settings.increment << " digits "
            << c.settings.digits << " padding " << c.settings.padding << " sequence " << c.sequence;
}

TEST(SerializedData, OverflowGoesToTheCaller)
{
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    struct Case {
        Settings settings;
        int32_t sequence;
    };
    // These overflow: Max + 1, Min - 1, 4 × 2^30 = 2^32, and 2 × Max. So does a digit count of
    // 32768, while 32767 below still works.
    for (const Case &c : {Case{{Max, 1, 0, 0, "", ""}, 1}, Case{{Min, -1, 0, 0, "", ""}, 1},
                          Case{{0, 1 << 30, 0, 0, "", ""}, 4}, Case{{0, 2, 0, 0, "", ""}, Max},
                          Case{{1, 1, 32768, 0, "", ""}, 0}}) {
        try {
            make(c.settings).generateAutoNumber(c.sequence);
            ADD_FAILURE() << "no overflow for start " << c.settings.start << " sequence " << c.sequence;
        } catch (const vlm::Error &e) {
            EXPECT_EQ(e.number(), vlm::ErrorNumber::Overflow);
        }
    }
    EXPECT_EQ(make({Max, 1, 0, 0, "", ""}).generateAutoNumber(0), QString::number(Max));
    EXPECT_EQ(make({Min, 1, 0, 0, "", ""}).generateAutoNumber(0), QString::number(Min));
    EXPECT_EQ(make({1, 1, 32767, 0, "", ""}).generateAutoNumber(0).size(), 32767);
}

TEST(SerializedData, WritesTheSettingsRecord)
{
    clsSerializedData data = make({10, -2, 3, 1, "A-", "/X"});
    data.setPerCopy(false);
    // The settings are written between AT tags, one CRLF-ended line per field, in the order FL,
    // IN, MN, CP, PF, PO, SF. Per copy is written as False or True.
    EXPECT_EQ(data.writeObject(), QByteArray("<#AT#>\r\n"
                                             "<#ATFL#>3<##ATFL##>\r\n"
                                             "<#ATIN#>-2<##ATIN##>\r\n"
                                             "<#ATMN#>10<##ATMN##>\r\n"
                                             "<#ATCP#>False<##ATCP##>\r\n"
                                             "<#ATPF#>A-<##ATPF##>\r\n"
                                             "<#ATPO#>1<##ATPO##>\r\n"
                                             "<#ATSF#>/X<##ATSF##>\r\n"
                                             "<##AT##>\r\n"));
}

TEST(SerializedData, RecordRoundTrips)
{
    // The rows cover both 32-bit extremes, a negative step, UTF-8 text, and a prefix and suffix
    // holding tag-like text.
    for (const Settings &s : {Settings{1, 1, 0, 0, "", ""}, Settings{-500, -7, 12, 2, " pre ", " post "},
                              Settings{2147483647, 0, 3, 1, "caf\xC3\xA9 ", "#AUTONUMBER#"},
                              Settings{-2147483647 - 1, 32767, 999, 0, "<x>", "a<#ATFL#>b"}}) {
        for (const bool perCopy : {true, false}) {
            clsSerializedData written = make(s);
            written.setPerCopy(perCopy);
            // The settings sit inside an owner's record.
            const QByteArray record =
                "<#BSER#>True<##BSER##>\r\n" + written.writeObject() + "<#DBF#>x<##DBF##>\r\n";
            // The reader starts from values unlike any written, so every field must be overwritten
            // for the comparison to pass.
            clsSerializedData read = make({5, 5, 5, 5, "old", "old"});
            read.setPerCopy(!perCopy);
            read.readObject(record);
            expectSame(read, written);
        }
    }
}

// A prefix or suffix holding the record's tags comes back whole; a record
// written before they were guarded is still cut at the first closing tag.
TEST(SerializedData, APrefixHoldingAClosingTagComesBackWhole)
{
    // The prefix holds its own closing tag, and the suffix holds a lower-case closing tag and an
    // FL opening tag. All of them must come back unchanged.
    clsSerializedData written = make({1, 1, 0, 0, "ab<##ATPF##>cd", "x<##atsf##>y<#ATFL#>7"});
    written.setFixedLength(3);
    clsSerializedData read;
    read.readObject(written.writeObject());
    expectSame(read, written);

    clsSerializedData older;
    // Without the guarding, each field ends at its first closing tag, whatever its case.
    older.readObject("<#ATPF#>ab<##ATPF##>cd<##ATPF##>\r\n<#ATSF#>x<##atsf##>y<##ATSF##>\r\n");
    EXPECT_EQ(older.getPrefix(), "ab");
    EXPECT_EQ(older.getSuffix(), "x");
}

TEST(SerializedData, ReadingRules)
{
    // A record without the settings: zero everywhere, per copy off.
    clsSerializedData none;
    // With no settings tags present, every number reads 0 and per copy reads false, not the
    // defaults.
    none.readObject("<#COORDI#>1|2|3|4<##COORDI##>\r\n");
    clsSerializedData zero = make({0, 0, 0, 0, "", ""});
    zero.setPerCopy(false);
    expectSame(none, zero);

    struct PerCopy {
        const char *value;
        bool expected;
    };
    for (const PerCopy &c :
         {PerCopy{"TRUE", true}, PerCopy{"true", true}, PerCopy{"True", true}, PerCopy{"1", false},
          PerCopy{"yes", false}, PerCopy{" true", false}, PerCopy{"", false}}) {
        clsSerializedData data;
        data.readObject(QByteArray("<#ATCP#>") + c.value + "<##ATCP##>");
        EXPECT_EQ(data.isPerCopy(), c.expected) << '"' << c.value << '"';
    }

    struct Number {
        const char *value;
        int32_t expected;
    };
    // Leading digits are kept and the rest dropped. Halves round to the even neighbour, as 2.5 → 2
    // and 3.5 → 4 show, and a leading space is allowed. Text with no number reads 0. A number
    // outside 32 bits leaves the earlier value, 77, in place.
    for (const Number &c : {Number{"12abc", 12}, Number{"2.5", 2}, Number{"3.5", 4}, Number{"-7", -7},
                            Number{" 4", 4}, Number{"abc", 0}, Number{"", 0}, Number{"99999999999", 77},
                            Number{"-2147483649", 77}, Number{"2147483647", 2147483647}}) {
        clsSerializedData data;
        data.setIncrement(77);
        data.readObject(QByteArray("<#ATIN#>") + c.value + "<##ATIN##>");
        EXPECT_EQ(data.getIncrement(), c.expected) << '"' << c.value << '"';
    }

    // A record that lacks ATIN reads increment 0, not 1; tags match in any
    // case and the first occurrence counts.
    clsSerializedData data;
    // The lower-case FL opening tag still matches, and the first FL (4) wins over the later 6.
    data.readObject("<#atfl#>4<##ATFL##><#ATMN#>9<##ATMN##><#ATFL#>6<##ATFL##>");
    EXPECT_EQ(data.getFixedLength(), 4);
    EXPECT_EQ(data.getMin(), 9);
    EXPECT_EQ(data.getIncrement(), 0);
}

TEST(SerializedData, CopiesAndResets)
{
    clsSerializedData source = make({-3, 4, 6, 2, "p", "s"});
    source.setPerCopy(false);
    clsSerializedData copy;
    copy.assignObject(source);
    expectSame(copy, source);
    // With start -3 and step 4, sequence 2 gives -3 + 8 = 5. Padding option 2 adds no padding
    // despite 6 digits, so the result is "p5s".
    EXPECT_EQ(copy.generateAutoNumber(2), "p5s");

    // initializeObject brings back the constructor's defaults, including per copy on.
    copy.initializeObject();
    expectSame(copy, clsSerializedData());
}
