/*
 * Shows the label stocks of the current catalogue service in two lists and turns a choice into one
 * selectionChanged signal. In category mode the category list drives the product list. In
 * all-labels mode the category list is cleared and disabled, and the product list holds "product [
 * category ] " listings that are split back into the pair. Lists are filled with their signals
 * blocked and the follow-up handler is then called directly, so each refill announces once.
 * announce selects the pair in the catalogue, reads its values, keeps the category, product and
 * preview picture, and emits; the free functions build the details text and the sheet picture from
 * the catalogue's selection.
 */
#include "common/ucLabel.h"

#include "common/failures.h"
#include "common/frmScratchPicBoxes.h"
#include "common/labelstockcatalogue.h"
#include "common/modUtilities.h"
#include "common/numbertext.h"
#include "common/services.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace vlm {
namespace {

// The preview's scale: an 8.5 by 11 inch page becomes 255 by 330 pixels.
constexpr double PixelsPerInch = 30;

int pixels(double inches)
{
    // Rounded half to even: a 2.625-inch size is 78.75 pixels and gives 79.
    return roundHalfEven(inches * PixelsPerInch);
}

// A black outline 3 pixels wide inside the box's edges.
void outline(PictureBox &box)
{
    // The min and max keep each band inside boxes smaller than 3 pixels: a box 2 pixels high gets
    // its top and bottom bands both over rows 0 to 1.
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    box.filledBox(0, 0, right, std::min(2, bottom), Black);
    box.filledBox(0, std::max(0, bottom - 2), right, bottom, Black);
    box.filledBox(0, 0, std::min(2, right), bottom, Black);
    box.filledBox(std::max(0, right - 2), 0, right, bottom, Black);
}

QStringList categoriesOf(const LabelStockCatalogue &catalogue)
{
    QStringList names;
    // The catalogue counts from 1, so the loop runs from 1 up to and including the count; the same
    // holds for products and listings below.
    for (int i = 1; i <= catalogue.getLabelCount(); ++i)
        names.append(catalogue.getLabelType(i));
    return names;
}

QStringList productsOf(const LabelStockCatalogue &catalogue)
{
    QStringList names;
    for (int i = 1; i <= catalogue.getProductCount(); ++i)
        names.append(catalogue.getProductNameFromCollection(i));
    return names;
}

QStringList listingsOf(const LabelStockCatalogue &catalogue)
{
    QStringList names;
    for (int i = 1; i <= catalogue.getListingCount(); ++i)
        names.append(catalogue.getAllProductListings(i));
    return names;
}

} // namespace

QString labelStockDetails(LabelStockCatalogue &catalogue)
{
    // Lines end in CR LF on every platform.
    const QString lineEnd = QStringLiteral("\r\n");
    const auto inches = [&lineEnd](double value) {
        return formatOneOrTwoDecimals(value) + QStringLiteral(" inches. ") + lineEnd;
    };
    return QStringLiteral("rows x cols     : ") + formatNumber(catalogue.getRows()) + QStringLiteral(" x ")
           + formatNumber(catalogue.getColumns()) + lineEnd                              //
           + QStringLiteral("row seperation  : ") + inches(catalogue.getRowSeparation()) //
           + QStringLiteral("col seperation  : ") + inches(catalogue.getColSeparation()) //
           + QStringLiteral("top margin      : ") + inches(catalogue.getTopMargin())     //
           + QStringLiteral("left margin     : ") + inches(catalogue.getLeftMargin())    //
           + QStringLiteral("page width      : ") + inches(catalogue.getPageWidth())     //
           + QStringLiteral("page height     : ") + inches(catalogue.getPageHeight())    //
           + lineEnd + catalogue.getLabelDescription() + lineEnd;
}

QImage labelStockPicture(LabelStockCatalogue &catalogue)
{
    const int sheetWidth = pixels(catalogue.getPageWidth());
    const int sheetHeight = pixels(catalogue.getPageHeight());
    const int labelWidth = pixels(catalogue.getLabelWidth());
    const int labelHeight = pixels(catalogue.getLabelHeight());
    // Any size under one pixel, including a zero or negative measurement, gives a null image
    // before any picture is taken from the pool.
    if (sheetWidth < 1 || sheetHeight < 1 || labelWidth < 1 || labelHeight < 1)
        return {};
    frmScratchPicBoxes &pool = scratchPicBoxes();
    PictureBoxLease sheet = pool.allocatePicTmp(sheetWidth, sheetHeight, White);
    PictureBoxLease label = pool.allocatePicTmp(labelWidth, labelHeight, White);
    if (!sheet || !label)
        return {};
    outline(*sheet);
    outline(*label);

    // The step between label origins stays unrounded so rounding does not add up across the sheet.
    // A 2.625-inch label with a 0.125-inch gap steps 82.5 pixels, and with a 0.5-inch margin the
    // second column starts at roundHalfEven(97.5) = 98.
    const double across = (catalogue.getLabelWidth() + catalogue.getColSeparation()) * PixelsPerInch;
    const double down = (catalogue.getLabelHeight() + catalogue.getRowSeparation()) * PixelsPerInch;
    const double left = catalogue.getLeftMargin() * PixelsPerInch;
    const double top = catalogue.getTopMargin() * PixelsPerInch;
    const int columns = catalogue.getColumns();
    const int rows = catalogue.getRows();
    for (int row = 0; row < rows; ++row) {
        const int y = roundHalfEven(row * down + top);
        // The break is taken only for a positive step; with zero or negative spacing, every row is
        // painted.
        if (down > 0 && y >= sheetHeight)
            break; // the rows below are off the sheet too
        for (int column = 0; column < columns; ++column) {
            const int x = roundHalfEven(column * across + left);
            // The same rule applies across: a positive step ends the row at the first column past
            // the sheet's right edge.
            if (across > 0 && x >= sheetWidth)
                break;
            sheet->paintPicture(label->image(), x, y);
        }
    }
    // The deep copy keeps the returned image independent of the pooled picture.
    return sheet->image().copy();
}

} // namespace vlm

ucLabel::ucLabel(QWidget *parent)
    : QWidget(parent)
{
    optAllLabels_ = new QRadioButton(QStringLiteral("All labels"), this);
    optAllLabels_->setObjectName(QStringLiteral("optAllLabels"));
    optCategorized_ = new QRadioButton(QStringLiteral("List by category"), this);
    optCategorized_->setObjectName(QStringLiteral("optCategorized"));
    optCategorized_->setChecked(true);
    lblLabelCategory_ = new QLabel(QStringLiteral("Category"), this);
    lblLabelCategory_->setObjectName(QStringLiteral("lblLabelCategory"));
    cboCategory_ = new QComboBox(this);
    cboCategory_->setObjectName(QStringLiteral("cboCategory"));
    cboCategory_->setAccessibleName(QStringLiteral("Category"));
    lblLabelCategory_->setBuddy(cboCategory_);
    lblLabelProduct_ = new QLabel(QStringLiteral("Product"), this);
    lblLabelProduct_->setObjectName(QStringLiteral("lblLabelProduct"));
    cboProduct_ = new QComboBox(this);
    cboProduct_->setObjectName(QStringLiteral("cboProduct"));
    cboProduct_->setAccessibleName(QStringLiteral("Product"));
    lblLabelProduct_->setBuddy(cboProduct_);

    auto *modes = new QHBoxLayout;
    modes->addWidget(optAllLabels_);
    modes->addWidget(optCategorized_);
    modes->addStretch();
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(modes, 0, 0, 1, 2);
    layout->addWidget(lblLabelCategory_, 1, 0);
    layout->addWidget(cboCategory_, 1, 1);
    layout->addWidget(lblLabelProduct_, 2, 0);
    layout->addWidget(cboProduct_, 2, 1);
    layout->setColumnStretch(1, 1);

    // Only the button turned on refreshes the lists, so switching modes fills them once rather
    // than twice.
    connect(optAllLabels_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showValues();
    });
    connect(optCategorized_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showValues();
    });
    // currentIndexChanged also fires for selections made in code; fill blocks it, and
    // setComboValues relies on quiet_ instead.
    connect(cboCategory_, &QComboBox::currentIndexChanged, this, &ucLabel::categoryChosen);
    connect(cboProduct_, &QComboBox::currentIndexChanged, this, &ucLabel::productChosen);
}

void ucLabel::fill(QComboBox *list, QStringList texts)
{
    // A stable sort keeps texts that differ only in case in the catalogue's order.
    std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Signals are blocked, so clearing and refilling run no handler; callers run categoryChosen or
    // productChosen themselves afterwards.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(texts);
    // An empty list is left with no selection (index -1), which the handlers treat as nothing
    // chosen.
    list->setCurrentIndex(texts.isEmpty() ? -1 : 0);
}

void ucLabel::showValues()
{
    vlm::LabelStockCatalogue *catalogue = vlm::services::labelStockCatalogue.current();
    // A list the catalogue cannot give stays as far as it got.
    vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        if (optCategorized_->isChecked()) {
            cboCategory_->setEnabled(true);
            // Without a catalogue the lists are emptied, and the handler that follows returns
            // early.
            fill(cboCategory_, catalogue ? vlm::categoriesOf(*catalogue) : QStringList());
            // Choosing the first category fills the products and announces the first of them.
            categoryChosen();
        } else {
            fill(cboCategory_, {});
            cboCategory_->setEnabled(false);
            fill(cboProduct_, catalogue ? vlm::listingsOf(*catalogue) : QStringList());
            productChosen();
        }
    });
}

void ucLabel::categoryChosen()
{
    vlm::LabelStockCatalogue *catalogue = vlm::services::labelStockCatalogue.current();
    // Returning in all-labels mode means a category change there never refills the product list.
    if (!optCategorized_->isChecked() || !catalogue || cboCategory_->currentIndex() < 0)
        return;
    catalogue->setLabelCategory(cboCategory_->currentText());
    // The catalogue rebuilds its products only for a category that differs
    // from its own by more than case; after reading it lists them all.
    catalogue->extractProductNames();
    fill(cboProduct_, vlm::productsOf(*catalogue));
    productChosen();
}

void ucLabel::productChosen()
{
    // An empty product list announces nothing.
    if (cboProduct_->currentIndex() < 0)
        return;
    if (optCategorized_->isChecked()) {
        announce(cboCategory_->currentText(), cboProduct_->currentText());
        return;
    }
    // "product [ category ] "
    const QString listing = cboProduct_->currentText();
    // Only the first " [ " splits the listing. "Address [ Mailing ] " gives the product "Address"
    // and, once " ]" is removed and the rest trimmed, the category "Mailing". A listing without "
    // [ " is not announced.
    const qsizetype split = listing.indexOf(QLatin1String(" [ "));
    if (split < 0)
        return;
    QString category = listing.mid(split + 3);
    category.remove(QLatin1String(" ]"), Qt::CaseInsensitive);
    announce(category.trimmed(), listing.left(split).trimmed());
}

void ucLabel::setComboValues(const QString &labelCategory, const QString &labelProduct)
{
    // quiet_ stops the signals raised while selecting below, including the toggle that runs
    // showValues, from announcing each intermediate pair.
    quiet_ = true;
    vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        // If the mode button was off, checking it refills the lists through its toggled handler;
        // if it was on with empty lists, they are filled here, so the texts below have entries to
        // match.
        if (!optCategorized_->isChecked())
            optCategorized_->setChecked(true);
        else if (cboCategory_->count() == 0)
            showValues();
        // The category goes first: selecting it runs categoryChosen, which refills the product
        // list that the product is then looked up in.
        modUtilities::selectComboItemByText(cboCategory_, labelCategory);
        modUtilities::selectComboItemByText(cboProduct_, labelProduct);
    });
    quiet_ = false;
    // Announces once, after quiet_ is cleared, whatever pair the lists now show.
    vlm::skippingFailures(vlm::ErrorsOnly, [this] { productChosen(); });
}

void ucLabel::setLabelProduct(const QString &labelProduct)
{
    // An unchanged product leaves the picture as it is, even when the catalogue's selection has
    // moved.
    if (labelProduct == labelProduct_)
        return;
    labelProduct_ = labelProduct;
    // The picture is drawn from the catalogue's currently selected stock, which announce selects
    // and reads before calling this.
    if (vlm::LabelStockCatalogue *catalogue = vlm::services::labelStockCatalogue.current())
        previewPicture_ = vlm::labelStockPicture(*catalogue);
}

void ucLabel::announce(const QString &category, const QString &product)
{
    vlm::LabelStockCatalogue *catalogue = vlm::services::labelStockCatalogue.current();
    // Nothing is announced while setComboValues is selecting or when there is no catalogue.
    if (quiet_ || !catalogue)
        return;
    // A stock the catalogue cannot answer is not announced.
    vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        catalogue->setLabelCategory(category);
        catalogue->setProductName(product);
        // The catalogue keeps the values of a product whose name did not
        // change, though the same name in another category is another stock.
        catalogue->extractFieldValues();
        // Compared before setLabelCategory overwrites the kept category.
        const bool otherCategory = category != labelCategory_;
        setLabelCategory(category);
        // A new product rebuilds the picture through setLabelProduct; the same product in another
        // category rebuilds it here, because setLabelProduct would skip it.
        if (product != labelProduct_)
            setLabelProduct(product);
        else if (otherCategory)
            previewPicture_ = vlm::labelStockPicture(*catalogue);
        // Only the "<custom>" stock, in any case, lets the size be typed.
        const bool editable = product.compare(QLatin1String("<custom>"), Qt::CaseInsensitive) == 0;
        // The picture is rebuilt whether or not LabelPreview is on, but is sent only when it is.
        emit selectionChanged(category, product, catalogue->getPageOrientation(), catalogue->getLabelWidth(),
                              catalogue->getLabelHeight(), InchScaleMode, vlm::labelStockDetails(*catalogue),
                              editable, labelPreview_ ? previewPicture_ : QImage());
    });
}
