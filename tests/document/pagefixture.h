/*
 * In SetUp each test installs the scripted printer and the fake catalogue into its fake services,
 * where code under test reaches them through the services lookup. TearDown restores the default
 * locale held since the fixture was built. fieldsOf reads every getter into a Fields value, so two
 * settings objects compare with one ==, and operator<< prints that value when a comparison fails.
 */
#pragma once
// What the page-settings tests share: a scripted printer whose paper 1 is
// 8.5 x 11 inches without a border, a label-stock catalogue of a few
// stocks, the user's number format, and every field of a page settings
// object as one comparable value.

#include "document/clsPageSettings.h"
#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"

#include <QLocale>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace pagetest {

// Paper sizes in inches. Letter has zero for its four border values; legal and a4 have non-zero
// ones.
inline const vlm::PaperMetrics letter{8.5, 11, 0, 0, 0, 0};
inline const vlm::PaperMetrics legal{8.5, 14, 0.25, 0.2, 0.15, 0.1};
inline const vlm::PaperMetrics a4{8.27, 11.69, 0.1, 0.2, 0.3, 0.4};

// A printer named Office that offers papers numbered 1, 5 and 9.
inline vlm::ScriptedPrinter office()
{
    return {{"Office", "Laser", "lp0"}, {{1, "Letter", letter}, {5, "Legal", legal}, {9, "A4", a4}}, 1};
}

// A stock's layout in inches, defaulting to a single label, one column by one row.
struct LabelStock {
    double leftMargin = 0, topMargin = 0, colSeparation = 0, rowSeparation = 0;
    int16_t columns = 1, rows = 1;
};

// A catalogue that selects a stock by category and product, keeps the
// previous stock when no stock matches, and can be told to fail a getter.
class FakeCatalogue final : public vlm::LabelStockCatalogue {
public:
    // Adding under an existing category and product replaces that stock.
    void add(const QString &category, const QString &product, const LabelStock &stock)
    {
        stocks[{category, product}] = stock;
    }

    void setLabelCategory(const QString &c) override
    {
        // Each call is recorded in order, so a test can check the sequence of category and product
        // calls.
        calls << "category " + c;
        category = c;
    }
    void setProductName(const QString &p) override
    {
        calls << "product " + p;
        // The lookup uses the category set last, so the category must be set before the product.
        // With no match, the previous stock stays selected.
        const auto it = stocks.constFind({category, p});
        if (it != stocks.constEnd())
            selected = *it;
    }
    void extractFieldValues() override {}
    void extractProductNames() override {}
    // The page settings read no lists and nothing beyond the layout.
    int32_t getLabelCount() const override { return 0; }
    QString getLabelType(int) const override { return {}; }
    int32_t getProductCount() const override { return 0; }
    QString getProductNameFromCollection(int) const override { return {}; }
    int32_t getListingCount() const override { return 0; }
    QString getAllProductListings(int) const override { return {}; }
    // The page and label sizes are fixed and do not follow the selected stock.
    int16_t getPageOrientation() const override { return 1; }
    double getPageWidth() const override { return 8.5; }
    double getPageHeight() const override { return 11; }
    double getLabelWidth() const override { return 3.5; }
    double getLabelHeight() const override { return 2; }
    const QString &getLabelDescription() const override { return description; }
    // The layout getters return the selected stock's values, each passing through check under its
    // own key.
    double getLeftMargin() override { return check("left", selected.leftMargin); }
    double getTopMargin() override { return check("top", selected.topMargin); }
    double getColSeparation() override { return check("colgap", selected.colSeparation); }
    double getRowSeparation() override { return check("rowgap", selected.rowSeparation); }
    int16_t getColumns() override { return check("columns", selected.columns); }
    int16_t getRows() override { return check("rows", selected.rows); }

    QMap<QPair<QString, QString>, LabelStock> stocks;
    QString category;
    QString description;
    LabelStock selected;
    QStringList calls;
    // Keys listed here make the matching getter throw: left, top, colgap, rowgap, columns and
    // rows.
    QSet<QString> failing;

private:
    // Throws std::runtime_error carrying the key when the key is listed as failing; otherwise
    // returns the value.
    template <typename T> T check(const char *what, T value)
    {
        if (failing.contains(QString::fromLatin1(what)))
            throw std::runtime_error(what);
        return value;
    }
};

// Installs the printer and the catalogue for each test and puts the user's
// number format back afterwards.
class PageSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        printers.addPrinter(office());
        printers.setDefaultPrinter("Office");
        fakes.install(vlm::services::printerSystem, &printers);
        // The numbers are left margin, top margin, column gap, row gap, columns and rows; for
        // example, 5160 has 3 columns and 10 rows.
        catalogue.add("<Custom>", "<Custom>", {0.75, 0.5, 0, 0, 2, 5});
        catalogue.add("Address", "5160", {0.1875, 0.5, 0.125, 0, 3, 10});
        catalogue.add("Shipping", "5164", {0.15625, 0.5, 0.1875, 0.25, 2, 3});
        fakes.install(vlm::services::labelStockCatalogue, &catalogue);
    }
    // savedLocale is default-constructed with the fixture, so it holds the default locale as it
    // was before the test. Restoring it undoes any QLocale::setDefault a test made.
    void TearDown() override { QLocale::setDefault(savedLocale); }

    vlm::ScriptedPrinters printers;
    FakeCatalogue catalogue;
    vlm::test::FakeServices fakes;
    QLocale savedLocale;
};

// Every field of a page settings object.
struct Fields {
    double left, right, top, bottom;
    double printerLeft, printerRight, printerTop, printerBottom;
    PageLayout layout;
    int32_t rows, cols;
    double colGap, rowGap;
    int32_t cropMarks;
    int16_t paper, paperDisplayUnit;
    QString category, product;
    double paperHeight, paperWidth;
    int32_t orientation, feed, dpi;
    double width, height;
    DocumentType type;
    int32_t displayUnit;
    bool rulers;
    int32_t rulerUnit;

    bool operator==(const Fields &) const = default;
};

inline Fields fieldsOf(const clsPageSettings &p)
{
    // Aggregate initialisation fills members in declaration order. A field added to Fields needs
    // its getter at the same position here, or values land in the wrong members.
    return {p.getLeftMargin(),        p.getRightMargin(),
            p.getTopMargin(),         p.getBottomMargin(),
            p.getPrinterLeftOffset(), p.getPrinterRightOffset(),
            p.getPrinterTopOffset(),  p.getPrinterBottomOffset(),
            p.getPageLayout(),        p.getNumOfRows(),
            p.getNumOfCols(),         p.getColSeparation(),
            p.getRowSeparation(),     p.getCropMarks(),
            p.getPaperSizeNumber(),   p.getPaperDisplayScaleMode(),
            p.getLabelCategory(),     p.getLabelProduct(),
            p.getPaperHeight(),       p.getPaperWidth(),
            p.getPrintOrientation(),  p.getDocumentFeed(),
            p.getDocumentDPI(),       p.getDocumentWidth(),
            p.getDocumentHeight(),    p.getDocumentType(),
            p.getDisplayScaleMode(),  p.getRulerVisibility(),
            p.getRulerScaleMode()};
}

inline std::ostream &operator<<(std::ostream &os, const Fields &f)
{
    // The paper is printed width first, although Fields stores the height first.
    return os << "{margins " << f.left << "/" << f.right << "/" << f.top << "/" << f.bottom << ", offsets "
              << f.printerLeft << "/" << f.printerRight << "/" << f.printerTop << "/" << f.printerBottom
              << ", layout " << int(f.layout) << " " << f.rows << "x" << f.cols << ", gaps " << f.colGap
              << "/" << f.rowGap << ", crop " << f.cropMarks << ", paper " << f.paper << " " << f.paperWidth
              << "x" << f.paperHeight << " unit " << f.paperDisplayUnit << ", label '"
              << f.category.toStdString() << "' '" << f.product.toStdString() << "', orientation "
              << f.orientation << ", feed " << f.feed << ", " << f.width << "x" << f.height << " at " << f.dpi
              << ", type " << int(f.type) << ", display " << f.displayUnit << ", rulers " << f.rulers
              << " unit " << f.rulerUnit << "}";
}

} // namespace pagetest
