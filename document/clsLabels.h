#pragma once
// The catalogue of ready-cut label stocks: a text file beside the program,
// one stock a line in tab-separated columns (category, description,
// product, orientation, sheet kind, page size, columns, rows, margins,
// label size, pitch, shape). It lists the categories and products and, for
// the selected category and product, answers the stock's measurements in
// inches. Without a file it offers only the built-in "<Custom>" stock.
//
// The lists are 1-based, as their callers count; a position outside a list
// throws vlm::Error (subscript out of range).

#include "common/labelstockcatalogue.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class clsLabels final : public vlm::LabelStockCatalogue {
public:
    // The built-in stock: 2 x 5 labels of 3.5 x 2 inches on a letter page.
    static const QString CustomStock;    // "<Custom>", category and product
    static QByteArray customStockLine(); // its catalogue line

    clsLabels();

    void setSeperator(const QString &seperator) { separator_ = seperator; }
    const QString &getSeperator() const { return separator_; }

    // Stores the path; when no file exists there, tells the not-found
    // handler and empties the stored path.
    void setFileName(const QString &path);
    const QString &GetfileName() const { return fileName_; }
    // Hears that setFileName found no file; none by default.
    void setFileNotFoundHandler(std::function<void()> handler) { fileNotFound_ = std::move(handler); }

    // A product or category that differs from the current one only by case
    // or by blanks at its ends changes nothing. A new product takes its
    // line's values; a new category rebuilds the product list.
    void setProductName(const QString &productName) override;
    const QString &getProductName() const { return product_; }
    void setLabelCategory(const QString &category) override;
    const QString &getLabelCategory() const { return category_; }

    // The selected stock. The catalogue has no right or bottom margin.
    int16_t getLabelShape() const { return shape_; }
    // The gap between columns and between rows: pitch less label size.
    double getColSeparation() override { return horizontalPitch_ - labelWidth_; }
    double getRowSeparation() override { return verticalPitch_ - labelHeight_; }
    // 1 portrait or 2 landscape; any other value reads as portrait.
    int16_t getPageOrientation() const override { return orientation_ == 2 ? 2 : 1; }
    const QString &getLabelDescription() const override { return description_; }
    int16_t getColumns() override { return columns_; }
    int16_t getRows() override { return rows_; }
    double getTopMargin() override { return topMargin_; }
    double getLeftMargin() override { return leftMargin_; }
    double getLabelHeight() const override { return labelHeight_; }
    double getLabelWidth() const override { return labelWidth_; }
    double getPageHeight() const override { return pageHeight_; }
    double getPageWidth() const override { return pageWidth_; }

    // Takes the values of the first line of the current category and
    // product (both trimmed, without regard to case); when no line matches,
    // the values of the previous selection stay.
    void extractFieldValues() override;
    // Rebuilds the product list: the products of the current category, in
    // file order.
    void extractProductNames() override;

    QString getProductNameFromCollection(int index) const override;
    // "product [ category ] " of the line at that position.
    QString getAllProductListings(int index) const override;
    int32_t getProductCount() const override { return int32_t(products_.size()); }
    // One listing a line of the file.
    int32_t getListingCount() const override { return int32_t(listings_.size()); }
    QString getLabelType(int index) const override;
    int32_t getLabelCount() const override { return int32_t(categories_.size()); }

    // The largest catalogue read: forty times the one the build makes.
    static constexpr qint64 SizeBudget = qint64(8) << 20;

    // Reads the catalogue file: every category once, every product, line
    // and listing; a line without a product column is passed over. A file
    // of one stock gets the built-in stock after it; a missing, empty or
    // unreadable file, one without any stock, one that is no regular file
    // or one larger than the budget (never read) leaves the built-in stock
    // only.
    // Stocks of more rows or columns than lie on their own page (or than a
    // sheet holds, vlm::MostCellsAcross) are kept and told once
    // (beyondTheirSheetNotice); the page settings print only the labels on
    // the paper. True in every case.
    bool openFile();
    // The notice of such stocks ("product [ category ]") in the catalogue at
    // the path.
    static QString beyondTheirSheetNotice(const QString &path, const QStringList &stocks);

private:
    void resetValues();
    void clearLists();
    void useBuiltInStockOnly();
    // False for a line without a product column, which adds nothing.
    bool addLine(const QString &line);
    QStringList columnsOf(const QString &line) const;

    QString separator_ = QStringLiteral("\t");
    QString fileName_;
    std::function<void()> fileNotFound_;

    QStringList categories_;
    QSet<QString> categoryKeys_; // the categories case-folded, to find one quickly
    QStringList products_;
    QStringList lines_;
    QStringList listings_;

    QString category_ = QStringLiteral("<custom>");
    QString product_ = QStringLiteral("<custom>");
    bool rowTaken_ = false;

    QString description_;
    double topMargin_ = 0;
    double leftMargin_ = 0;
    double verticalPitch_ = 0;
    double horizontalPitch_ = 0;
    double pageHeight_ = 0;
    double pageWidth_ = 0;
    double labelWidth_ = 0;
    double labelHeight_ = 0;
    int16_t rows_ = 0;
    int16_t columns_ = 0;
    int16_t orientation_ = 0;
    int16_t shape_ = 0;
};
