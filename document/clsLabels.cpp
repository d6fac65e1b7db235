/*
 * Parses a tab-separated label-stock catalogue into lists kept side by side: categories once each,
 * products, raw lines and "product [ category ] " listings. openFile reads the whole file at once,
 * strips line endings and adds each usable line. It falls back to the built-in stock when reading
 * fails, and adds it when at most one stock was read. Choosing a category narrows the product
 * list, and choosing a product copies the measurements of the first line matching both names. Both
 * selections scan the stored lines, so openFile must run first, and a category should be chosen
 * before its product.
 */
#include "document/clsLabels.h"

#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/numbertext.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/filecontents.h"
#include "platform/rounding.h"
#include "printsetup/sheetcells.h"

#include <algorithm>
#include <limits>

namespace {

// Columns of a catalogue line, from 0.
enum Column {
    Category = 0,
    Description = 1,
    Product = 2,
    Orientation = 3,
    // Column 4, the sheet kind, is never read.
    PageWidth = 5,
    PageHeight = 6,
    Columns = 7,
    Rows = 8,
    LeftMargin = 9,
    TopMargin = 10,
    LabelWidth = 11,
    LabelHeight = 12,
    HorizontalPitch = 13,
    VerticalPitch = 14,
    Shape = 15,
};

QString normalized(const QString &name)
{
    return name.trimmed().toLower();
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString listing(const QString &product, const QString &category)
{
    // For product P and category C this gives "P [ C ] ", with a trailing blank that openFile
    // trims before naming a stock in its notice.
    return product + QStringLiteral(" [ ") + category + QStringLiteral(" ] ");
}

// A column read by its leading number; a column the line lacks reads as 0.
double number(const QStringList &columns, int column)
{
    return column < columns.size() ? vlm::leadingNumber(columns.at(column)) : 0.0;
}

int16_t wholeNumber(const QStringList &columns, int column)
{
    // Rounds half to even and then clamps into the int16 range: 2.5 gives 2, 3.5 gives 4, and
    // 70000 gives 32767.
    const int32_t value = vlm::roundHalfEven(number(columns, column));
    return int16_t(
        std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// A stock of more rows or columns of labels than lie on its own page.
bool asksForMoreThanItsSheet(const QStringList &c)
{
    // A count of zero or less is checked as one label. The stock is flagged when fewer labels fit
    // along that side of its page than the line asks for.
    const auto beyond = [&](int counted, int margin, int pitch, int size, int length) {
        const int32_t asked = std::max<int32_t>(wholeNumber(c, counted), 1);
        return vlm::cellsOnPaper(asked, number(c, margin), number(c, pitch), number(c, size),
                                 number(c, length))
                   .count
               < asked;
    };
    // Columns are checked across the page width and rows down the page height; either one
    // overflowing is enough.
    return beyond(Columns, LeftMargin, HorizontalPitch, LabelWidth, PageWidth)
           || beyond(Rows, TopMargin, VerticalPitch, LabelHeight, PageHeight);
}

const QString &at(const QStringList &list, int index)
{
    if (index < 1 || index > list.size())
        throw vlm::Error(vlm::ErrorNumber::SubscriptOutOfRange);
    // Callers count from 1, so position 1 is the list's first entry.
    return list.at(index - 1);
}

} // namespace

const QString clsLabels::CustomStock = QStringLiteral("<Custom>");

QByteArray clsLabels::customStockLine()
{
    // The pitch equals the label size (3.5 and 2), so the built-in labels touch, with 0.75 in left
    // and 0.5 in top margins.
    return QByteArrayLiteral(
        "<Custom>\tCustom sized label\t<Custom>\t1\tSheet\t8.5\t11\t2\t5\t0.75\t0.50\t3.50\t2\t3.5\t2"
        "\t0\t0\t0\t0\t0");
}

clsLabels::clsLabels()
{
    resetValues();
}

// One 3.5 by 2 inch label in the page's corner on 8.5 by 11 paper. The constructor starts from it,
// and extractFieldValues calls it before overwriting every field from the matching line.
void clsLabels::resetValues()
{
    description_.clear();
    topMargin_ = 0;
    leftMargin_ = 0;
    verticalPitch_ = 2;
    horizontalPitch_ = 3.5;
    pageWidth_ = 8.5;
    pageHeight_ = 11;
    labelWidth_ = 3.5;
    labelHeight_ = 2;
    rows_ = 1;
    columns_ = 1;
    orientation_ = 1;
    shape_ = 0;
}

void clsLabels::setFileName(const QString &path)
{
    fileName_ = path;
    // A missing file empties the path, so openFile then offers only the built-in stock without
    // trying to read it.
    if (!modFileOperations::fileExists(path)) {
        fileName_.clear();
        if (fileNotFound_)
            fileNotFound_();
    }
}

void clsLabels::setProductName(const QString &productName)
{
    // The first product always takes its line: the reset values are no
    // stock's, not even the built-in one's.
    if (rowTaken_ && normalized(productName) == normalized(product_))
        return;
    product_ = productName;
    extractFieldValues();
}

void clsLabels::setLabelCategory(const QString &category)
{
    // A new category rebuilds only the product list; the measurements stay those of the old
    // product until setProductName picks one in the new category.
    if (normalized(category) == normalized(category_))
        return;
    category_ = category;
    extractProductNames();
}

QStringList clsLabels::columnsOf(const QString &line) const
{
    // Empty parts are kept so that "a\t\tb" gives three columns and each column index stays on its
    // own field.
    return line.split(separator_, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

void clsLabels::extractFieldValues()
{
    for (const QString &line : std::as_const(lines_)) {
        const QStringList c = columnsOf(line);
        // Lines with fewer than three columns are skipped; names match after trimming and without
        // regard to case.
        if (c.size() <= Product || !sameName(c.at(Category), category_) || !sameName(c.at(Product), product_))
            continue;
        resetValues();
        description_ = c.at(Description);
        orientation_ = wholeNumber(c, Orientation);
        pageWidth_ = number(c, PageWidth);
        pageHeight_ = number(c, PageHeight);
        columns_ = wholeNumber(c, Columns);
        rows_ = wholeNumber(c, Rows);
        leftMargin_ = number(c, LeftMargin);
        topMargin_ = number(c, TopMargin);
        labelWidth_ = number(c, LabelWidth);
        labelHeight_ = number(c, LabelHeight);
        horizontalPitch_ = number(c, HorizontalPitch);
        verticalPitch_ = number(c, VerticalPitch);
        shape_ = wholeNumber(c, Shape);
        // Marks that a catalogue line has supplied the values, so a later call with the same
        // product name does nothing.
        rowTaken_ = true;
        return;
    }
}

void clsLabels::extractProductNames()
{
    products_.clear();
    for (const QString &line : std::as_const(lines_)) {
        const QStringList c = columnsOf(line);
        // Duplicates are kept, in file order.
        if (c.size() > Product && sameName(c.at(Category), category_))
            products_.append(c.at(Product));
    }
}

QString clsLabels::getProductNameFromCollection(int index) const
{
    return at(products_, index);
}

QString clsLabels::getAllProductListings(int index) const
{
    return at(listings_, index);
}

QString clsLabels::getLabelType(int index) const
{
    return at(categories_, index);
}

bool clsLabels::addLine(const QString &line)
{
    const QStringList c = columnsOf(line);
    if (c.size() <= Product)
        return false;
    const QString &category = c.at(Category);
    // Categories are keyed case-folded: "Address" and then "ADDRESS" give one category, listed as
    // "Address".
    const QString key = category.toCaseFolded();
    if (!categoryKeys_.contains(key)) {
        categoryKeys_.insert(key);
        categories_.append(category);
    }
    // Listings, lines and products are appended in step, so the same position in each describes
    // the same stock until a category rebuilds the product list.
    listings_.append(listing(c.at(Product), category));
    lines_.append(line);
    products_.append(c.at(Product));
    return true;
}

void clsLabels::clearLists()
{
    categories_.clear();
    categoryKeys_.clear();
    products_.clear();
    lines_.clear();
    listings_.clear();
}

void clsLabels::useBuiltInStockOnly()
{
    clearLists();
    addLine(vlm::fromCp1252(customStockLine()));
}

QString clsLabels::beyondTheirSheetNotice(const QString &path, const QStringList &stocks)
{
    // One stock names it; for three the text reads "3 stocks of more labels than their sheet
    // holds, the first" followed by the first stock.
    const QString listed =
        stocks.size() == 1
            ? QStringLiteral("a stock of more labels than its sheet holds, %1").arg(stocks.first())
            : QStringLiteral("%1 stocks of more labels than their sheet holds, the first %2")
                  .arg(stocks.size())
                  .arg(stocks.first());
    return QStringLiteral("The label-stock catalogue [ %1 ] lists %2; only the labels that lie on the sheet "
                          "are printed.")
        .arg(path, listed);
}

bool clsLabels::openFile()
{
    // An empty path means setFileName found no file, so nothing is read.
    if (fileName_.isEmpty()) {
        useBuiltInStockOnly();
        return true;
    }
    // Lists are cleared before reading so that no stock of an earlier catalogue survives a failed
    // or partial read.
    clearLists();
    try {
        const std::optional<QByteArray> bytes = vlm::readWholeFile(fileName_, SizeBudget);
        // No bytes becomes FileNotFound, so the catch below takes the same path as any other read
        // error.
        if (!bytes)
            throw vlm::Error(vlm::ErrorNumber::FileNotFound);
        // Splitting on LF and chopping a trailing CR reads files with either line ending alike.
        QList<QByteArray> lines = bytes->split('\n');
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast(); // after the last line break
        qsizetype read = 0;
        QStringList beyondTheirSheet;
        for (const QByteArray &line : std::as_const(lines)) {
            // A blank line holds no stock, a line without a product is
            // damaged: either is passed over.
            if (!line.trimmed().isEmpty() && addLine(vlm::fromCp1252(line))) {
                ++read;
                // A successful addLine has just appended this stock, so the last line and listing
                // belong to it.
                if (asksForMoreThanItsSheet(columnsOf(lines_.constLast())))
                    beyondTheirSheet.append(listings_.constLast().trimmed());
            }
        }
        // Every flagged stock goes into one message, shown once after the whole file is read.
        if (!beyondTheirSheet.isEmpty())
            modError::showMessage(modError::Information, beyondTheirSheetNotice(fileName_, beyondTheirSheet));
        // One stock or none: the built-in one is offered beside it.
        if (read <= 1)
            addLine(vlm::fromCp1252(customStockLine()));
    } catch (const vlm::Error &) {
        // Anything read before the error is dropped together with the lists.
        useBuiltInStockOnly();
    }
    // Reports success even after a fallback, since the built-in stock is always there.
    return true;
}
