// The label-stock catalogue installed beside the program: every line a
// stock of twenty tab-separated columns whose labels fit on its page.

#include "platform/paths.h"

#include <QFile>
#include <QList>
#include <QSet>

#include <gtest/gtest.h>

TEST(InstalledLabelCatalogue, EveryStockFitsItsPage)
{
    QFile file(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray text = file.readAll();
    // The file must end with CR LF, so splitting on '\n' leaves one empty piece after the last
    // break, which removeLast drops before any line is checked.
    ASSERT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // after the last line break
    ASSERT_GE(lines.size(), 1);

    QSet<QByteArray> keys;
    for (const QByteArray &line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Each line must end in '\r'; chopped(1) removes it, so the twentieth column is not left
        // carrying the carriage return.
        ASSERT_TRUE(line.endsWith('\r'));
        const QList<QByteArray> c = line.chopped(1).split('\t');
        ASSERT_EQ(c.size(), 20);
        // The key joins the lowercased columns 0 and 2 with a tab, so two lines differing only in
        // letter case count as the same category and product.
        const QByteArray key = c[0].toLower() + '\t' + c[2].toLower();
        EXPECT_FALSE(keys.contains(key)) << "category and product once";
        keys.insert(key);
        EXPECT_EQ(c[4], "Sheet");
        // number parses column i as a double and records a failure, without stopping the line,
        // when the text is not a number; it then returns 0.
        const auto number = [&c](int i) {
            bool ok = false;
            const double value = c[i].toDouble(&ok);
            EXPECT_TRUE(ok) << "column " << i;
            return value;
        };
        const double pageWidth = number(5), pageHeight = number(6);
        const int columns = c[7].toInt(), rows = c[8].toInt();
        const double left = number(9), top = number(10), labelWidth = number(11), labelHeight = number(12);
        const double horizontalPitch = number(13), verticalPitch = number(14);
        ASSERT_GE(columns, 1);
        ASSERT_GE(rows, 1);
        EXPECT_GE(horizontalPitch, labelWidth);
        EXPECT_GE(verticalPitch, labelHeight);
        // The last label's right edge must fit the page: for a stock of 2 columns at left 0.75,
        // pitch 3.5 and width 3.5 that is 0.75 + 3.5 + 3.5 = 7.75, within 8.5; 1e-6 absorbs
        // rounding in the parsed decimals.
        EXPECT_LE(left + (columns - 1) * horizontalPitch + labelWidth, pageWidth + 1e-6);
        EXPECT_LE(top + (rows - 1) * verticalPitch + labelHeight, pageHeight + 1e-6);
    }
}
