// The "like" pattern: what each wildcard matches, without regard to case,
// in a text as a QString and as the UTF-8 the database stores, a pattern of many stars over long texts in linear time, and patterns
// read and matched in time that follows their length.

#include "platform/likepattern.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(LikePattern, MatchesTheWholeTextAsTheWildcardsSay)
{
    const struct {
        const char *pattern, *text;
        bool matches;
    } cases[] = {
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "anything", true},
        {"Sm*", "smithers", true},
        {"Sm*", "Blacksmith", false},
        {"*th", "Smith", true},
        {"*th", "Smithe", false},
        {"Sm?th", "Smith", true},
        {"Sm?th", "Smth", false},
        {"Sm?th", "Smiith", false},
        {"**a**", "bab", true},
        {"*a*b*c", "xaxbxcxc", true},
        {"*a*b*c", "xaxcxb", false},
        {"a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
        {"a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"Agent ###", "Agent 007", true},
        {"Agent ###", "Agent 0x7", false},
        {"*#", "007", true},
        {"[!S]*", "Jones", true},
        {"[!S]*", "smith", false},
        {"[i-k]*", "Jones", true},
        {"[i-k]*", "Lee", false},
        {"[a-cx]", "X", true},
        {"[a-cx]", "d", false},
        {"[c-a]", "-", true}, // a backward range is its three characters
        {"[c-a]", "b", false},
        {"Sm[*]th", "Sm*th", true},
        {"Sm[*]th", "Smith", false},
        {"a[]b", "ab", true},
        {"[!]", "!", true},
        {"[ab", "[ab", true},
        {"a]", "a]", true},
        {"100%", "100% Cotton", false},
        {"100% *", "100% Cotton", true},
        {"_", "x", false},
        {"\xC3\x89TIQUETTE", "\xC3\xA9tiquette", true},
        {"[\xC3\xA0-\xC3\xBF]*", "\xC3\x89t\xC3\xA9", true},
        {"Smile ? face", "Smile \xF0\x9F\x98\x80 face", true},
        {"Smile [!\xF0\x9F\x98\x80] face", "Smile \xF0\x9F\x98\x80 face", false},
        // An ASCII literal in a text with other characters, and characters
        // beyond ASCII that fold to ASCII letters (the Kelvin sign, long s).
        {"*ann*", "Jos\xC3\xA9 Ann", true},
        {"*ann*", "Ren\u00E9e", false},
        {"*k*", "5 \xE2\x84\xAA", true},
        {"k*", "\xE2\x84\xAA 5", true},
        {"*k", "5 \xE2\x84\xAA", true},
        {"k", "\xE2\x84\xAA", true},
        {"*s?", "\xC5\xBFt", true},
        {"*\xE2\x84\xAA*", "ok", true},
        {"\xC3\xA9*", "\xC3\x89t\xC3\xA9", true},
        {"*Ann", "Ann\xC3\xA9", false},
        {"#*", "\xD9\xA3", false}, // an Arabic-Indic digit is no digit
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.text);
        const vlm::LikePattern pattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(pattern.matches(QString::fromUtf8(c.text)), c.matches);
        EXPECT_EQ(pattern.matchesUtf8(QByteArrayView(c.text)), c.matches) << "as UTF-8";
    }
    for (const char *stars : {"*", "**"}) // a null text is the empty one
        EXPECT_TRUE(vlm::LikePattern(QString::fromLatin1(stars)).matches(QString())) << stars;
}

TEST(LikePattern, ManyStarsOverLongTextsTakeLinearTime)
{
    // A backtracking match of this pattern takes seconds on each text.
    const vlm::LikePattern pattern(QStringLiteral("*x*x*x*x*[!x]"));
    const QString allX(2000, QLatin1Char('x'));
    const QString lastY = allX.left(1999) + QLatin1Char('y');
    const auto start = std::chrono::steady_clock::now();
    int found = 0;
    for (int i = 0; i < 200; ++i)
        found += int(pattern.matches(allX)) + int(pattern.matches(lastY));
    EXPECT_EQ(found, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// Each pattern of n characters read and matched against its text, at two
// lengths four times apart: the time grows about fourfold (sixteen times
// when each unclosed [ searched the rest of the pattern, or each character
// of the text was compared with every range of a class).
TEST(LikePattern, PatternsAreReadAndMatchedInTimeThatFollowsTheirLength)
{
    const struct {
        const char *name;
        QString (*pattern)(int n);
        QString (*text)(int n);
        bool matches;
    } cases[] = {
        {"unclosed [", [](int n) { return QString(n, QLatin1Char('[')); },
         [](int n) { return QString(n, QLatin1Char('[')); }, true},
        {"unclosed [ after a class",
         [](int n) { return QStringLiteral("[a]") + QString(n, QLatin1Char('[')); },
         [](int n) { return QStringLiteral("A") + QString(n, QLatin1Char('[')); }, true},
        {"a class of n characters against n others",
         [](int n) {
             QString p = QStringLiteral("*[");
             for (int i = 0; i < n; ++i)
                 p += QChar(0x4E00 + 2 * (i % 10000)); // apart: no range joins them
             return p + QStringLiteral("]");
         },
         [](int n) { return QString(n, QLatin1Char('x')); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto work = [&c](int n) {
            EXPECT_EQ(vlm::LikePattern(c.pattern(n)).matches(c.text(n)), c.matches);
        };
        const vlm::test::Growth growth = vlm::test::growthOf(work, 100000, 400000, 3);
        EXPECT_LT(growth.ratio(), 10.0);
        std::printf("%-45s %.4f s, x%.1f for 4 times the length\n", c.name, growth.smallSeconds,
                    growth.ratio());
    }
}

} // namespace
