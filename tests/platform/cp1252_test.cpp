#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, MapsTheWindowsOnlyCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019}, {0x96, 0x2013},
        {0x9F, 0x0178}, {0xE6, 0x00E6}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fromCp1252(QByteArray(1, char(c.byte))), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(toCp1252(QString(QChar(c.unicode))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const QString text = QStringLiteral("a\u4E2Db");
    EXPECT_EQ(toCp1252(text), QByteArray("a?b"));
    EXPECT_FALSE(fitsCp1252(text));
    EXPECT_TRUE(fitsCp1252(QStringLiteral("caf\u00E9 \u20AC")));
}
