/*
 * Checks the plain Windows-1252 conversion and the stored form built on it. The stored form keeps
 * code-page bytes as they are and writes any other character as 0x81, 'u', the hex code point and
 * ';', so Ж (U+0416) becomes \x81u416;. A real 0x81 is escaped only when the bytes after it would
 * read as an escape. Escaped line breaks let a value stay on one line.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace vlm;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // Each of the 256 bytes maps to exactly one character.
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
        // Each pair is checked in both directions.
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

TEST(StoredCp1252, TextOutsideTheCodePageComesBack)
{
    struct Case {
        QString text;
        QByteArray stored;
    };
    const Case cases[] = {
        {QString::fromUtf8("/home/a/Жук 名前.db"),
         "/home/a/\x81u416;\x81u443;\x81u43A; \x81u540D;\x81u524D;.db"},
        {QString::fromUtf8("Жук漢€é"), "\x81u416;\x81u443;\x81u43A;\x81u6F22;\x80\xE9"},
        {QString::fromUtf8("a😀b"), "a\x81u1F600;b"}, // beyond 16 bits: one escape, not two halves
        // A 0x81 of the code page that the bytes after it would read as an
        // escape is escaped itself; any other stays one byte.
        {QString(QChar(0x81)) + "u41;", "\x81u81;u41;"},
        {QString(QChar(0x81)) + "x", "\x81x"},
    };
    // Each stored form must write and read back exactly.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(toStoredCp1252(c.text), c.stored);
        EXPECT_EQ(fromStoredCp1252(c.stored), c.text);
    }
}

TEST(StoredCp1252, TextTheCodePageHoldsIsStoredByteForByteAsBefore)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    EXPECT_EQ(toStoredCp1252(text), all);
    EXPECT_EQ(fromStoredCp1252(all), text);
    // Bytes that only look like an escape read as they always did.
    for (const QByteArray &bytes :
         {QByteArray("\x81u;"), QByteArray("\x81uG;"), QByteArray("\x81u110000;"), QByteArray("\x81uD800;"),
          QByteArray("\x81u41"), QByteArray("\x81u1234567;")})
        EXPECT_EQ(fromStoredCp1252(bytes), fromCp1252(bytes)) << bytes.toStdString();
}

TEST(StoredCp1252, EscapedLineBreaksKeepAValueOnOneLine)
{
    const QString text = "first\r\nsecond\n";
    // In Escaped mode, CR and LF become escapes; by default they stay as plain bytes, equal to the
    // Latin-1 text.
    const QByteArray stored = toStoredCp1252(text, LineBreaks::Escaped);
    EXPECT_EQ(stored, "first\x81uD;\x81uA;second\x81uA;");
    EXPECT_EQ(fromStoredCp1252(stored), text);
    EXPECT_EQ(toStoredCp1252(text), text.toLatin1());
}
