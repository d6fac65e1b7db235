/*
 * Checks the number-text helpers under different locales: formatting uses the locale's decimal
 * separator and no thousands grouping, parsing accepts either separator but refuses anything else,
 * and rounding to a set number of decimals goes half to even where the value is exact, as with 2.5
 * to 2 and 0.125 to 0.12.
 */
#include "common/numbertext.h"
#include "tests/support/withlocale.h"

#include <gtest/gtest.h>

using namespace vlm;
using vlm::test::WithLocale;

TEST(NumberText, WritesInTheUsersFormat)
{
    {
        WithLocale english(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(formatNumber(3.5), "3.5");
        EXPECT_EQ(formatNumber(1050), "1050");
        EXPECT_EQ(formatNumber(-0.25), "-0.25");
        EXPECT_EQ(formatNumber(1234567.125), "1234567.125");
        // 0.1 + 0.2 is 0.30000000000000004 in binary, yet the text shows 0.3.
        EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    }
    WithLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatNumber(3.5), "3,5");
    // Neither locale adds a thousands separator.
    EXPECT_EQ(formatNumber(1234567.125), "1234567,125");
}

TEST(NumberText, ReadsEitherSeparator)
{
    for (auto language : {QLocale::English, QLocale::German}) {
        WithLocale l(language, language == QLocale::English ? QLocale::UnitedStates : QLocale::Germany);
        // Both . and , read as the decimal point whatever the locale, and surrounding spaces are
        // allowed.
        EXPECT_DOUBLE_EQ(*parseDouble(u"3.5"), 3.5);
        EXPECT_DOUBLE_EQ(*parseDouble(u"3,5"), 3.5);
        EXPECT_DOUBLE_EQ(*parseDouble(u" -2 "), -2);
        EXPECT_DOUBLE_EQ(*parseDouble(formatNumber(0.125)), 0.125);
    }
}

TEST(NumberText, StrictConversionsRefuseJunk)
{
    // Empty or blank text, letters, trailing units and two separators all fail, even 1,000.5 with
    // its thousands comma.
    for (const char16_t *bad : {u"", u"  ", u"abc", u"1.2.3", u"12px", u"1,000.5"})
        EXPECT_FALSE(parseDouble(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    // parseLong rounds half to even, 2.5 to 2 and 3.5 to 4, and refuses 99999999999 as out of its
    // range.
    EXPECT_EQ(*parseLong(u"2.5"), 2);
    EXPECT_EQ(*parseLong(u"3.5"), 4);
    EXPECT_FALSE(parseLong(u"99999999999").has_value());
    // parseInteger holds to the 16-bit range: -32768 passes and 32768 fails.
    EXPECT_EQ(*parseInteger(u"-32768"), -32768);
    EXPECT_FALSE(parseInteger(u"32768").has_value());
}

TEST(NumberText, Booleans)
{
    EXPECT_EQ(formatBoolean(true), "True");
    EXPECT_EQ(formatBoolean(false), "False");
    EXPECT_EQ(parseBoolean(u"TRUE"), true);
    EXPECT_EQ(parseBoolean(u"false"), false);
    // Besides True and False in any case, -1 reads as true and 0 as false; other words give no
    // value.
    EXPECT_EQ(parseBoolean(u"-1"), true);
    EXPECT_EQ(parseBoolean(u"0"), false);
    EXPECT_FALSE(parseBoolean(u"yes").has_value());
}

TEST(NumberText, LeadingNumber)
{
    struct Case {
        const char16_t *text;
        double value;
    };
    // leadingNumber reads from the start, skipping spaces even between digits (1 2 3 is 123),
    // takes an exponent (1e3x is 1000), stops at a comma (2,5 is 2) and gives 0 when no number
    // leads.
    const Case cases[] = {
        {u"42", 42}, {u"  7 px", 7}, {u"3.75in", 3.75}, {u"-12", -12}, {u"1 2 3", 123},
        {u"abc", 0}, {u"", 0},       {u"1e3x", 1000},   {u"2,5", 2},   {u".5", 0.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberText, FormatsAtMostSomeDecimals)
{
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    // Trailing zeros are dropped (1.8024 to 2 decimals is 1.8), -0.001 loses its minus sign, and
    // 1234567.5 rounds to the even 1234568.
    const Case cases[] = {
        {3, 2, "3"},        {1.8024, 2, "1.8"},      {1.5, 2, "1.5"},      {11.444, 2, "11.44"},
        {2.999, 2, "3"},    {1024.25, 2, "1024.25"}, {29.296875, 0, "29"}, {1.5, 0, "2"},
        {2.5, 0, "2"},      {-0.001, 2, "0"},        {-1.25, 1, "-1.2"},   {1234567.5, 0, "1234568"},
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDecimals(c.value, c.decimals), QString(c.text)) << c.value;
    WithLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatDecimals(1.8024, 2), "1,8");
    EXPECT_EQ(formatDecimals(1234.5, 2), "1234,5");
    EXPECT_EQ(formatDecimals(7, 2), "7");
}

TEST(NumberText, FormatsOneOrTwoDecimals)
{
    {
        WithLocale english(QLocale::English, QLocale::UnitedStates);
        // One decimal is always kept (2 gives 2.0), and a value rounding to zero loses its minus
        // sign.
        const std::pair<double, const char *> cases[] = {
            {0.5, "0.5"},    {0.6667, "0.67"}, {2, "2.0"},        {0.004, "0.0"},
            {-0.001, "0.0"}, {2.999, "3.0"},   {12.125, "12.12"}, {-1.25, "-1.25"},
        };
        for (const auto &[value, text] : cases)
            EXPECT_EQ(formatOneOrTwoDecimals(value), QString(text)) << value;
    }
    WithLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatOneOrTwoDecimals(3), "3,0");
    EXPECT_EQ(formatOneOrTwoDecimals(1.27), "1,27");
}

TEST(NumberText, FormatsFixedDecimalsWithTheirZeros)
{
    {
        WithLocale english(QLocale::English, QLocale::UnitedStates);
        EXPECT_EQ(formatFixedDecimals(12.5, 12), "12.500000000000");
        EXPECT_EQ(formatFixedDecimals(1234567.25, 2), "1234567.25");
        EXPECT_EQ(formatFixedDecimals(2, 0), "2");
        // Negative zero prints with no minus sign, and zero decimals give no separator.
        EXPECT_EQ(formatFixedDecimals(-0.0, 3), "0.000");
    }
    WithLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(formatFixedDecimals(3.9, 12), "3,900000000000");
}
