// Long names shortened in the middle: the folder's start and the file's
// end kept, within the limit, and never half a character.

#include "common/shortenedname.h"

#include <gtest/gtest.h>

namespace {

using vlm::shortenedName;

const QChar Ellipsis(0x2026);

TEST(ShortenedName, TheStartOfTheFolderAndTheEndOfTheFileStay)
{
    struct Case {
        QString path;
        int limit;
        QString shortened;
    };
    const Case cases[] = {
        {"/home/a/card.vlm", 60, "/home/a/card.vlm"}, // short enough
        {"/home/a/card.vlm", 16, "/home/a/card.vlm"}, // just so
        {"/home/anna/documents/cards/card.vlm", 20,
         QString("/home/anna") + Ellipsis + "/card.vlm"}, // the whole name
        {"/home/a/" + QString(30, 'n') + ".vlm", 16,
         QString("/home") + Ellipsis + "nnnnnn.vlm"},                             // the name's end
        {QString(20, 'n') + ".vlm", 13, QString("nnnn") + Ellipsis + "nnnn.vlm"}, // a bare name
        {"C:\\docs\\" + QString(30, 'x') + "\\card.vlm", 20,
         QString("C:\\docs\\xx") + Ellipsis + "\\card.vlm"},
    };
    for (const Case &c : cases) {
        const QString shortened = shortenedName(c.path, c.limit);
        EXPECT_EQ(shortened, c.shortened) << c.path.toStdString();
        EXPECT_LE(shortened.size(), std::max<qsizetype>(c.limit, 0)) << c.path.toStdString();
    }
}

TEST(ShortenedName, ACharacterOfTwoUnitsIsNeverCut)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two code units
    QString path;
    for (int i = 0; i < 40; ++i)
        path += clef;
    for (int limit = 6; limit < 30; ++limit) {
        const QString shortened = shortenedName(path, limit);
        ASSERT_LE(shortened.size(), limit);
        EXPECT_FALSE(shortened.front().isLowSurrogate()) << limit;
        EXPECT_FALSE(shortened.back().isHighSurrogate()) << limit;
        const qsizetype mark = shortened.indexOf(Ellipsis);
        ASSERT_GT(mark, 0);
        EXPECT_FALSE(shortened.at(mark - 1).isHighSurrogate()) << limit;
        EXPECT_FALSE(shortened.at(mark + 1).isLowSurrogate()) << limit;
    }
}

} // namespace
