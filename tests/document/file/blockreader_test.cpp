/*
 * Tests the reader that indexes "<BLOCK ID=name SIZE=n>" tags in a text buffer and hands out each
 * block's data. Each test builds a buffer and lets indexOf load it into a fresh reader and walk
 * the blocks by 0-based index. The results come back as Found records: name, size, 1-based data
 * position and data. The damaged-tag and lookalike tests also bound the time, so a reader that
 * loops or rescans fails instead of hanging.
 */
#include "document/file/clsBlockReader.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct Found {
    QByteArray name;
    int32_t size;
    int32_t position;
    QByteArray data;

    // Defaulted equality lets EXPECT_EQ compare whole vectors of Found.
    bool operator==(const Found &) const = default;
};

// toPercentEncoding keeps blanks and the tag characters literal and shows line breaks and other
// bytes as %XX, so the CR/LF placement is visible when a test fails.
void PrintTo(const Found &f, std::ostream *os)
{
    *os << "{" << f.name.constData() << ", size " << f.size << ", at " << f.position << ", \""
        << f.data.toPercentEncoding(" <>=/#").constData() << "\"}";
}

std::vector<Found> indexOf(const QByteArray &text)
{
    clsBlockReader reader;
    reader.setBuffer(text);
    std::vector<Found> out;
    for (int i = 0; i < reader.getNumberOfBlocks(); ++i) {
        const clsBlockInfo b = reader.getBlockInformation(i);
        out.push_back(
            {b.getBlockName(), b.getBlockSize(), b.getBlockPosition(), reader.getBlockData(b).toByteArray()});
    }
    return out;
}

QByteArray block(const QByteArray &name, const QByteArray &data)
{
    // Frames data the way the reader expects: tag, CRLF, data of exactly the stated size, CRLF and
    // closing tag. The size is a byte count, so the data may hold line breaks or tags.
    return "<BLOCK ID=" + name + " SIZE=" + QByteArray::number(data.size()) + ">\r\n" + data
           + "\r\n</BLOCK>\r\n";
}

} // namespace

TEST(BlockReader, FindsEveryBlockWithItsDataByPositionAndSize)
{
    const QByteArray head = "<VLM>\r\n<HEAD>\r\n</HEAD>\r\n\r\n<BLOCKS>\r\n";
    const QByteArray text = head + block("ONE", "abc") + block("TWO", "") + block("THREE", "x\r\ny")
                            + "</BLOCKS>\r\n\r\n</VLM>\r\n";
    // "<BLOCK ID=ONE SIZE=3>" is 21 characters; its data starts 2 after it.
    const int32_t one = int32_t(head.size()) + 21 + 2 + 1;
    // Each later position adds the previous data, its CRLF, "</BLOCK>" (8), CRLF, the next tag and
    // its CRLF. "<BLOCK ID=TWO SIZE=0>" is 21 characters and "<BLOCK ID=THREE SIZE=4>" is 23.
    const int32_t two = one + 3 + 2 + 8 + 2 + 21 + 2;
    const int32_t three = two + 0 + 2 + 8 + 2 + 23 + 2;
    EXPECT_EQ(indexOf(text), (std::vector<Found>{
                                 {"ONE", 3, one, "abc"},
                                 {"TWO", 0, two, ""},
                                 {"THREE", 4, three, "x\r\ny"},
                             }));
}

TEST(BlockReader, DataThatLooksLikeABlockIsSkippedBySize)
{
    // The outer SIZE covers this whole inner block, so the reader must jump over it rather than
    // report X.
    const QByteArray inner = "<BLOCK ID=X SIZE=5>\r\nhello\r\n</BLOCK>\r\n";
    const auto found = indexOf(block("OUTER", inner) + block("NEXT", "n"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "OUTER");
    EXPECT_EQ(found[0].data, inner);
    EXPECT_EQ(found[1].name, "NEXT");
    EXPECT_EQ(found[1].data, "n");
}

TEST(BlockReader, DamagedTagsNeverStallOrReadPastTheText)
{
    struct Case {
        const char *what;
        QByteArray text;
        std::vector<Found> expected;
    };
    // Positions are 1-based and sit 2 past the tag's '>', even when no CRLF follows. "<BLOCK ID=A
    // SIZE=-60>" is 21 characters, so A's data is at 24. The text up to B's '>' is 58 characters,
    // so B's data is at 61.
    const std::vector<Case> cases = {
        {"a negative size counts as 0 and the search goes on after the tag",
         "<BLOCK ID=A SIZE=-60>\r\ndata\r\n</BLOCK>\r\n<BLOCK ID=B SIZE=1>\r\nb",
         {{"A", 0, 24, ""}, {"B", 1, 61, "b"}}},
        {"a size past the end is cut to what is left", "<BLOCK ID=A SIZE=999>\r\nabc", {{"A", 3, 24, "abc"}}},
        {"a huge size is cut as well", "<BLOCK ID=A SIZE=1E300>\r\nab", {{"A", 2, 26, "ab"}}},
        {"a tag at the very end has no data", "<BLOCK ID=A SIZE=4>", {{"A", 0, 22, ""}}},
        {"a size that is too small makes the next search start inside the data",
         "<BLOCK ID=A SIZE=1>\r\nxx<BLOCK ID=B SIZE=2>\r\nyy",
         {{"A", 1, 22, "x"}, {"B", 2, 45, "yy"}}},
        {"a fractional size is rounded half to even", "<BLOCK ID=A SIZE=2.5>\r\nabcd", {{"A", 2, 24, "ab"}}},
        {"a size that is no number reads 0", "<BLOCK ID=A SIZE=many>\r\nabcd", {{"A", 0, 25, ""}}},
        {"no SIZE at all reads 0", "<BLOCK ID=A >\r\nabcd", {{"A", 0, 16, ""}}},
        {"a name without a blank after it reads empty", "<BLOCK ID=A>\r\nabcd", {{"", 0, 15, ""}}},
        {"no closing > ends the index", "<BLOCK ID=A SIZE=1>\r\na<BLOCK ID=B SIZE=1", {{"A", 1, 22, "a"}}},
        {"the tag is found with exact case only", "<block ID=A SIZE=1>\r\na", {}},
        {"no blocks at all", "<VLM>\r\n</VLM>\r\n", {}},
        {"a block tag without its blank is no block", "<BLOCKID=A SIZE=1>\r\na", {}},
    };
    for (const Case &c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(indexOf(c.text), c.expected) << c.what;
        // Each case must also finish within a second, so a damaged tag that makes the search loop
        // fails here.
        EXPECT_LT(clock.elapsed(), 1000) << c.what;
    }
}

TEST(BlockReader, AnEmptyOrNewReaderHoldsOneEmptyEntry)
{
    for (const QByteArray &text : {QByteArray(), QByteArray("no blocks here")}) {
        clsBlockReader reader;
        // Loading an old buffer first shows that setBuffer drops the previous index rather than
        // adding to it.
        reader.setBuffer("<BLOCK ID=OLD SIZE=1>\r\nx");
        reader.setBuffer(text);
        EXPECT_EQ(reader.getBuffer(), text);
        EXPECT_EQ(reader.getNumberOfBlocks(), 0);
        // Out-of-range indices, negative ones included, give a default entry: empty name, size 0,
        // position 1.
        for (int index : {-1, 0, 1}) {
            const clsBlockInfo b = reader.getBlockInformation(index);
            EXPECT_EQ(b.getBlockName(), "");
            EXPECT_EQ(b.getBlockSize(), 0);
            EXPECT_EQ(b.getBlockPosition(), 1);
        }
    }
    clsBlockReader reader;
    reader.setBuffer(block("A", "a"));
    EXPECT_EQ(reader.getBlockInformation(1).getBlockName(), "");
    // initializeObject clears both the index and the buffer.
    reader.initializeObject();
    EXPECT_EQ(reader.getNumberOfBlocks(), 0);
    EXPECT_EQ(reader.getBuffer(), "");
}

TEST(BlockReader, LargeBlocksFullOfLookalikesIndexQuickly)
{
    // The data is full of unfinished block tags; the sizes carry the reader
    // over them.
    QByteArray data;
    // Each lookalike is 19 bytes with no '>', so one block's data is 380,000 bytes and the whole
    // text about 19 MB.
    for (int i = 0; i < 20000; ++i)
        data += "<BLOCK ID=N SIZE=-1";
    QByteArray text;
    for (int i = 0; i < 50; ++i)
        text += block("B" + QByteArray::number(i), data);
    QElapsedTimer clock;
    clock.start();
    const auto found = indexOf(text);
    EXPECT_LT(clock.elapsed(), 1000);
    ASSERT_EQ(found.size(), 50u);
    EXPECT_EQ(found[49].name, "B49");
    EXPECT_EQ(found[49].data, data);
}
