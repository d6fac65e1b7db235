#pragma once
// The catalogue of label stocks as the page settings use it: select a
// category and a product, then read the selected stock's sheet layout in
// inches. The program's catalogue is installed as
// services::labelStockCatalogue (document/services.h); without one, a layout
// from the label stock has nothing to read and changes nothing. A getter may
// throw vlm::Error; callers skip that value.

#include <QString>

#include <cstdint>

namespace vlm {

class LabelStockCatalogue {
public:
    virtual ~LabelStockCatalogue() = default;

    virtual void setLabelCategory(const QString &category) = 0;
    virtual void setProductName(const QString &productName) = 0;

    virtual double getLeftMargin() = 0;
    virtual double getTopMargin() = 0;
    virtual double getColSeparation() = 0;
    virtual double getRowSeparation() = 0;
    virtual int16_t getColumns() = 0;
    virtual int16_t getRows() = 0;
};

} // namespace vlm
