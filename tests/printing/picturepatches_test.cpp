// Many-colour cards that differ in a small part (a name, a number) written
// as one card and patches over it: where the patches lie, and PDF pages
// that rasterise (poppler) to the pixels of the cards written whole.

#include "printing/picturepatches.h"

#include "printing/clsPrintEngine.h"
#include "printing/pdffilesurface.h"
#include "printing/printpicture.h"
#include "tests/printing/pdfraster.h"
#include "tests/printing/sheetfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <optional>
#include <vector>

using namespace sheettest;
using vlm::PatchBlock;
using vlm::PicturePatch;

namespace {

// A card of 1050 x 600 at 300 dpi in many colours: a gradient band, a
// coloured disc, the name and the number in text.
QImage card(const QString &name, int number)
{
    QImage picture(1050, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 1050, 0);
    band.setColorAt(0, QColor(20, 60, 160));
    band.setColorAt(1, QColor(150, 205, 250));
    painter.fillRect(0, 0, 1050, 110, band);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(220, 60, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(800, 400), 120, 120);
    painter.setPen(Qt::black);
    QFont font;
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(40, 250, name);
    painter.drawText(40, 340, QStringLiteral("No. %1").arg(number));
    return picture;
}

struct PatchCase {
    const char *name;
    QSize size;
    std::vector<QPoint> changed; // pixels set to black
    std::vector<PicturePatch> patches;
};

void PrintTo(const PatchCase &c, std::ostream *os)
{
    *os << c.name;
}

class Patches : public testing::TestWithParam<PatchCase> {};

} // namespace

TEST_P(Patches, CoverTheBlocksThatDifferWithARingOfOne)
{
    const PatchCase &c = GetParam();
    QImage before(c.size, QImage::Format_RGB32);
    before.fill(Qt::white);
    QImage after = before.copy();
    for (const QPoint &at : c.changed)
        after.setPixel(at, qRgb(0, 0, 0));
    const std::optional<std::vector<PicturePatch>> patches = vlm::patchesFrom(before, after, 1 << 30);
    ASSERT_TRUE(patches.has_value());
    ASSERT_EQ(patches->size(), c.patches.size());
    for (size_t i = 0; i < c.patches.size(); ++i) {
        EXPECT_EQ((*patches)[i].coded, c.patches[i].coded) << i;
        EXPECT_EQ((*patches)[i].shown, c.patches[i].shown) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Patches,
    testing::Values(PatchCase{"Same", {100, 70}, {}, {}},
                    // Block (2, 1): coded blocks 1..3 by 0..2, shown half a block around it.
                    PatchCase{"OneBlock", {100, 70}, {{40, 20}}, {{{16, 0, 48, 48}, {24, 8, 32, 32}}}},
                    // Blocks 0 and 2 of a row: two blocks apart at most, one patch.
                    PatchCase{"NearInARow", {200, 70}, {{5, 5}, {40, 5}}, {{{0, 0, 64, 32}, {0, 0, 56, 24}}}},
                    // Blocks 0 and 4: three blocks between, two patches.
                    PatchCase{"FarInARow",
                              {200, 70},
                              {{5, 5}, {70, 5}},
                              {{{0, 0, 32, 32}, {0, 0, 24, 24}}, {{48, 0, 48, 32}, {56, 0, 32, 24}}}},
                    // Block rows 0 and 2: a row of blocks between, a band each.
                    PatchCase{"TwoBands",
                              {100, 70},
                              {{5, 5}, {5, 40}},
                              {{{0, 0, 32, 32}, {0, 0, 24, 24}}, {{0, 16, 32, 48}, {0, 24, 24, 32}}}},
                    // The last, partial block of either side: cut at the picture's edge.
                    PatchCase{"AtTheCorner", {100, 70}, {{99, 69}}, {{{80, 48, 20, 22}, {88, 56, 12, 14}}}}),
    [](const testing::TestParamInfo<PatchCase> &info) { return info.param.name; });

TEST(Patches, NoneBetweenPicturesOfAnotherSizeOrFormatOrBeyondTheLimit)
{
    QImage before(64, 64, QImage::Format_RGB32);
    before.fill(Qt::white);
    QImage after = before.copy();
    after.setPixel(20, 20, qRgb(0, 0, 0));
    EXPECT_FALSE(vlm::patchesFrom(before, before.copy(0, 0, 64, 48), 1 << 30));
    EXPECT_FALSE(vlm::patchesFrom(before, before.convertToFormat(QImage::Format_ARGB32), 1 << 30));
    // The patch codes 3 x 3 blocks.
    EXPECT_FALSE(vlm::patchesFrom(before, after, 9 * PatchBlock * PatchBlock - 1));
    EXPECT_TRUE(vlm::patchesFrom(before, after, 9 * PatchBlock * PatchBlock));
}

namespace {

// Cards on a 2 x 5 sheet of business cards at 300 dpi in the program's PDF
// file, read back at 300 and 150 dpi.
class PatchedPages : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        if (!havePoppler())
            GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
        page = pageOf(businessCards());
    }

    // The pages of cards, ten cells a page, in one file; a null card leaves
    // its cell empty.
    QString print(const QList<QList<QImage>> &pages, const QString &name)
    {
        const QString pdf = folder.filePath(name);
        vlm::PdfFileSurface surface(page, pdf);
        clsPrintEngine engine;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0)
                surface.newPage();
            for (qsizetype cell = 0; cell < pages[p].size(); ++cell)
                if (!pages[p][cell].isNull())
                    engine.pasteCardOnThePage(page, surface, pages[p][cell], int32_t(cell));
        }
        EXPECT_TRUE(surface.endJob());
        return pdf;
    }

    // The cell's area on a page read at the resolution.
    static QRect cellArea(int cell, int dotsPerInch)
    {
        const double inch = dotsPerInch;
        return QRect(int((0.75 + (cell % 2) * 3.5) * inch), int((0.5 + (cell / 2) * 2) * inch),
                     int(3.5 * inch), int(2 * inch));
    }

    static QByteArray bytesOf(const QString &pdf)
    {
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    clsPageSettings page;
    QTemporaryDir folder;
};

} // namespace

TEST_F(PatchedPages, CardsDifferingInANameOrNumberRasteriseAsTheCardsWrittenWhole)
{
    // Two records of ten numbered copies each, a page a record.
    QList<QList<QImage>> pages(2);
    for (int n = 0; n < 20; ++n)
        pages[n / 10] << card(n < 10 ? QStringLiteral("Ada Lovelace") : QStringLiteral("Grace Hopper"),
                              n + 1);
    ASSERT_EQ(vlm::printPicture(pages[0][0]).form, vlm::PictureForm::ManyColours);
    const QString pdf = print(pages, "patched.pdf");

    // One card written whole; each other one as it and a picture of its
    // patches, white elsewhere, which costs a fraction of the card.
    const QByteArray bytes = bytesOf(pdf);
    EXPECT_EQ(bytes.count("/DCTDecode"), 20);
    const qint64 oneCard = QFileInfo(print({{pages[0][0]}}, "first.pdf")).size();
    EXPECT_LT(bytes.size(), 20 * oneCard / 2) << "a card is " << oneCard << " bytes";

    // Each card written whole in a file of its own, in its cell, shows the
    // same pixels (the first, a patched one, the last of a record, the first
    // and the last of the next), at the cards' resolution and at 72 dpi. The cell's
    // last row and column are left out: poppler widens a picture by a
    // pixel, so that on the page the card below or to the right covers them.
    for (const int dotsPerInch : {300, 72}) {
        for (const int n : {0, 1, 9, 10, 19}) {
            QList<QImage> alone(n % 10 + 1);
            alone[n % 10] = pages[n / 10][n % 10];
            const QRect area = cellArea(n % 10, dotsPerInch).adjusted(0, 0, -1, -1);
            const QImage expected = pdfPage(print({alone}, "alone.pdf"), 1, dotsPerInch, area);
            const QImage shown = pdfPage(pdf, n / 10 + 1, dotsPerInch, area);
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(shown == expected) << "card " << n + 1 << " at " << dotsPerInch << " dpi";
        }
    }
}
