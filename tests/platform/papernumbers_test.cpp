/*
 * Checks the two-way mapping between QPageSize sizes and the 16-bit paper numbers that documents
 * store. A size with a Windows paper code keeps that code. Every other named size gets
 * FirstNamedPaperNumber plus its QPageSize id. Each number maps back to its own size and stays
 * below FirstPrinterPaperNumber. Unnamed sizes map to 0, and unknown numbers, including the
 * printer range up to LastPrinterPaperNumber, give an invalid page size.
 */
#include "platform/papernumbers.h"

#include <QSizeF>

#include <gtest/gtest.h>

#include <map>

using namespace vlm;

TEST(PaperNumbers, WindowsCodesStayAsDocumentsStoreThem)
{
    struct Case {
        QPageSize::PageSizeId size;
        int16_t number;
    };
    // Each pair is checked both ways: size to number, then number back to the same size id.
    const Case cases[] = {
        {QPageSize::Letter, 1},      {QPageSize::Legal, 5},
        {QPageSize::A3, 8},          {QPageSize::A4, 9},
        {QPageSize::A5, 11},         {QPageSize::Envelope10, 20},
        {QPageSize::EnvelopeDL, 27}, {QPageSize::ExecutiveStandard, 7},
        {QPageSize::Tabloid, 3},     {QPageSize::EnvelopeC5, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(paperNumberOf(QPageSize(c.size)), c.number);
        EXPECT_EQ(pageSizeOfPaperNumber(c.number).id(), c.size);
    }
    // Codes that are other names of a size: 11 x 17 in is Tabloid.
    EXPECT_EQ(pageSizeOfPaperNumber(17).id(), QPageSize::Tabloid);
}

TEST(PaperNumbers, EveryNamedSizeHasItsOwnNumberAndComesBack)
{
    std::map<int, QPageSize::PageSizeId> seen;
    // Walks every id from 0 to LastPageSize. For example, an id i with no Windows code must get
    // FirstNamedPaperNumber + i.
    for (int i = 0; i <= QPageSize::LastPageSize; ++i) {
        const auto id = static_cast<QPageSize::PageSizeId>(i);
        if (id == QPageSize::Custom)
            continue;
        SCOPED_TRACE(QPageSize(id).name().toStdString());
        const int16_t number = paperNumberOf(QPageSize(id));
        const int windowsCode = QPageSize::windowsId(id);
        if (windowsCode > 0)
            EXPECT_EQ(number, windowsCode);
        else
            EXPECT_EQ(number, FirstNamedPaperNumber + i);
        EXPECT_LT(number, FirstPrinterPaperNumber);
        EXPECT_EQ(pageSizeOfPaperNumber(number).id(), id);
        // emplace leaves the map unchanged for a repeated number, so fresh is false and the
        // message names the size that took that number first.
        const auto [it, fresh] = seen.emplace(number, id);
        EXPECT_TRUE(fresh) << "number " << number << " also names "
                           << QPageSize(it->second).name().toStdString();
    }
}

TEST(PaperNumbers, SizesWithoutANameAndUnknownNumbersHaveNoPageSize)
{
    EXPECT_EQ(paperNumberOf(
                  QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("Label"), QPageSize::ExactMatch)),
              0);
    EXPECT_EQ(paperNumberOf(QPageSize()), 0);
    // FirstNamedPaperNumber + Custom is the number Custom would get under the named rule, and it
    // is expected to be refused like the printer range's ends and numbers outside every range.
    for (int number : {0, -10, 256, 19999, FirstNamedPaperNumber + int(QPageSize::Custom),
                       int(FirstPrinterPaperNumber), 21500, int(LastPrinterPaperNumber), 30000}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(pageSizeOfPaperNumber(number).isValid());
    }
}
