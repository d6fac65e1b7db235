/*
 * Checks the file header block. A new header writes fixed product fields plus the current screen
 * depth. Reading matches tags by exact case and keeps the held depth when the depth field is bad.
 * The depth check treats 32 and 24 as equal, and assigning copies every field. The fixture records
 * the screen depth when it is constructed and restores it afterwards, so tests that change the
 * depth leave nothing behind.
 */
#include "document/file/clsVLMHeader.h"

#include "platform/display.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts the screen's depth back after each test.
class VLMHeaderTest : public ::testing::Test {
protected:
    // Restores the depth captured at construction, so a setBitsPerPixel call in one test cannot
    // change the expected BPP of the next.
    void TearDown() override { vlm::Display::setBitsPerPixel(saved_); }
    // Initialised when the fixture is built, before the test body runs, so it holds the depth as
    // it was before the test.
    int saved_ = vlm::Display::bitsPerPixel();
};

} // namespace

TEST_F(VLMHeaderTest, ANewHeaderWritesThisProgramAndTheScreensDepth)
{
    // The depth is set before the header exists because the header takes it at construction; the
    // expected text carries <BPP>16</BPP>.
    vlm::Display::setBitsPerPixel(16);
    const clsVLMHeader header;
    // Fields come out one per line with CRLF endings, in the order PRODUCT, VERSION, EDITION, BPP,
    // OS, wrapped in HEAD tags.
    EXPECT_EQ(header.writeObject(), QByteArray("<HEAD>\r\n"
                                               "<PRODUCT>Vellumo</PRODUCT>\r\n"
                                               "<VERSION>1.0 Beta v99-2</VERSION>\r\n"
                                               "<EDITION>Linux</EDITION>\r\n"
                                               "<BPP>16</BPP>\r\n"
                                               "<OS>UNKNOWN</OS>\r\n"
                                               "</HEAD>\r\n"));
}

TEST_F(VLMHeaderTest, ReadsEachFieldWithExactCase)
{
    clsVLMHeader header;
    // The fields arrive in a different order than they are written. The literal is split after
    // \xE9 because otherwise the hex escape would also swallow the following "d". That single byte
    // is expected back as U+00E9.
    header.readObject("<HEAD>\r\n<OS>WinNT</OS>\r\n<BPP>32</BPP>\r\n<PRODUCT>Old \xE9"
                      "dition</PRODUCT>\r\n"
                      "<version>9</version>\r\n<EDITION>Pro</EDITION>\r\n</HEAD>\r\n");
    EXPECT_EQ(header.getProduct(), QStringLiteral("Old \u00e9dition"));
    EXPECT_EQ(header.getVersion(), ""); // the lower-case tag is not the field
    EXPECT_EQ(header.getEdition(), "Pro");
    EXPECT_EQ(header.getBitsPerPixel(), 32);
    EXPECT_EQ(header.getWindowsPlatform(), "WinNT");

    // Writing what was read gives the same fields back.
    clsVLMHeader again;
    // Writing the read fields back and reading them again must reproduce the same text, so the
    // field order and encoding survive a round trip.
    again.readObject(header.writeObject());
    EXPECT_EQ(again.writeObject(), header.writeObject());
}

TEST_F(VLMHeaderTest, AMissingOrBadDepthKeepsTheOneHeld)
{
    vlm::Display::setBitsPerPixel(24);
    // With the screen at 24, each pair is the text and the depth expected afterwards. Whole
    // numbers 0 to 255 are taken, even with spaces around them. Anything else, a lower-case tag or
    // no tag at all keeps the 24 taken from the screen.
    const std::vector<std::pair<QByteArray, int32_t>> cases = {
        {"<BPP>8</BPP>", 8},    {"<BPP> 16 </BPP>", 16},
        {"<BPP>0</BPP>", 0},    {"<BPP>255</BPP>", 255},
        {"<BPP>256</BPP>", 24}, {"<BPP>-1</BPP>", 24},
        {"<BPP>x</BPP>", 24},   {"<BPP></BPP>", 24},
        {"<bpp>16</bpp>", 24},  {"", 24},
    };
    for (const auto &[text, expected] : cases) {
        clsVLMHeader header;
        header.readObject(text);
        // Streaming the input text names the failing case.
        EXPECT_EQ(header.getBitsPerPixel(), expected) << text.constData();
    }
}

TEST_F(VLMHeaderTest, TheDepthMustMatchWith32CountingAs24)
{
    struct Case {
        int file, screen;
        bool matches;
    };
    // Matching means equal depths, or 24 against 32 in either direction; 32 is not equated with 16
    // or 8.
    const std::vector<Case> cases = {
        {32, 24, true},  {24, 32, true}, {24, 24, true}, {32, 32, true},  {16, 24, false},
        {24, 16, false}, {8, 8, true},   {8, 16, false}, {16, 32, false},
    };
    for (const Case &c : cases) {
        vlm::Display::setBitsPerPixel(c.screen);
        clsVLMHeader header;
        // Only the BPP field is given, which is enough to set the file depth for the check.
        header.readObject("<BPP>" + QByteArray::number(c.file) + "</BPP>");
        EXPECT_EQ(header.matchesDisplayDepth(), c.matches) << c.file << " on " << c.screen;
    }
}

TEST_F(VLMHeaderTest, ACopyCarriesAllFiveFields)
{
    clsVLMHeader source;
    source.readObject(
        "<PRODUCT>P</PRODUCT><VERSION>V</VERSION><EDITION>E</EDITION><BPP>8</BPP><OS>Win9X</OS>");
    clsVLMHeader copy;
    // Comparing written text checks all five fields at once, including the OS field.
    copy.assignObject(source);
    EXPECT_EQ(copy.writeObject(), source.writeObject());
}
