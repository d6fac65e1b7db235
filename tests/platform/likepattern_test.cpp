// The "like" pattern: what each wildcard matches, without regard to case,
// and a pattern of many stars over long texts in linear time.

#include "platform/likepattern.h"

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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.text);
        EXPECT_EQ(vlm::LikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)),
                  c.matches);
    }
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

} // namespace
