#pragma once
// The catalogue of label stocks as the program uses it: its lists for the
// label-stock pickers, selecting a stock by category and product, and the
// selected stock's sheet in inches. The program's catalogue is installed
// as services::labelStockCatalogue (common/services.h). A getter may throw
// vlm::Error; callers skip that value.
//
// The lists are 1-based; a position outside a list throws.

#include <QString>

#include <cstdint>

namespace vlm {

class LabelStockCatalogue {
public:
    virtual ~LabelStockCatalogue() = default;

    // ---- the lists
    // The categories, each once.
    virtual int32_t getLabelCount() const = 0;
    virtual QString getLabelType(int index) const = 0;
    // The products of the current category.
    virtual int32_t getProductCount() const = 0;
    virtual QString getProductNameFromCollection(int index) const = 0;
    // Every stock as "product [ category ] ".
    virtual int32_t getListingCount() const = 0;
    virtual QString getAllProductListings(int index) const = 0;

    // ---- selecting a stock
    virtual void setLabelCategory(const QString &category) = 0;
    virtual void setProductName(const QString &productName) = 0;
    // Takes the values of the current category and product again.
    virtual void extractFieldValues() = 0;
    // Lists the products of the current category again.
    virtual void extractProductNames() = 0;

    // ---- the selected stock
    virtual double getLeftMargin() = 0;
    virtual double getTopMargin() = 0;
    virtual double getColSeparation() = 0;
    virtual double getRowSeparation() = 0;
    virtual int16_t getColumns() = 0;
    virtual int16_t getRows() = 0;
    virtual int16_t getPageOrientation() const = 0;
    virtual double getPageWidth() const = 0;
    virtual double getPageHeight() const = 0;
    virtual double getLabelWidth() const = 0;
    virtual double getLabelHeight() const = 0;
    virtual const QString &getLabelDescription() const = 0;
};

} // namespace vlm
