// The barcode's picture: rendering it for the design or for a printed copy,
// and drawing it onto a layer.

#include "barcode/barcoderaster.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/drawncode.h"
#include "barcode/modBarcode.h"
#include "barcode/modIsbn.h"
#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "document/drawing/keyedpicture.h"
#include "platform/databaseerror.h"
#include "platform/databaserecordset.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <QStringList>

#include <algorithm>

void clsBarcode::recreatePicture(clsPageSettings &classPageSettings, bool replaceToken,
                                 int32_t sequenceNumber, vlm::Recordset *records)
{
    const auto onFailure = [&](const vlm::Error &error) {
        drawingError_ = error;
        clearPicture();
    };
    vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&] {
            if (replaceToken && (databaseAssociated_ || serialized_)) {
                const QString value = replacementValue(sequenceNumber, records);
                if (codeType_ == BarcodeType::Isbn)
                    setRawCode(QString::fromStdString(modIsbn::dashThirteenDigitForm(value.toStdString())));
                else if (codeType_ == BarcodeType::Issn)
                    setRawCode(value);
                else
                    setRawCode(
                        QString::fromStdString(modBarcode::normaliseCode(value.toStdString(), codeType_)));
                givenCode_ = value;
            }
            renderPicture(classPageSettings);
        },
        onFailure);
}

QString clsBarcode::replacementValue(int32_t sequenceNumber, vlm::Recordset *records) const
{
    if (!databaseAssociated_)
        return serialData_.generateAutoNumber(sequenceNumber);
    const QString sample = QString::fromStdString(modBarcode::getSampleCode(codeType_));
    if (!records || fieldName_.isEmpty())
        return sample;
    QVariant value;
    try {
        value = records->value(fieldName_);
    } catch (const vlm::DatabaseError &) {
        return sample;
    }
    // A Null or empty value is no code: nothing is drawn for it.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        throw vlm::Error(vlm::ErrorNumber::InvalidUseOfNull, QStringLiteral("no code"));
    return value.toString();
}

modBarcode::SymbolLayout clsBarcode::layoutFor(const vlm::PictureBox &surface) const
{
    modBarcode::SymbolRequest request;
    request.numericCode = numericCode_.toStdString();
    request.formattedCode = formattedCode_.toStdString();
    request.width = box_.getWidth();
    request.height = box_.getHeight();
    request.textShown = textDisplayed_;
    return modBarcode::layoutSymbol(codeType_, request, modBarcode::PictureBoxMetrics(surface));
}

void clsBarcode::setTextFont(vlm::PictureBox &surface, int32_t documentDpi) const
{
    surface.setFontName(fontName_);
    surface.setFontSize(getPrintoutFontSize(documentDpi));
}

int32_t clsBarcode::getBarHeight(int32_t documentDpi) const
{
    vlm::PictureBox measure;
    setTextFont(measure, documentDpi);
    const modBarcode::SymbolLayout layout = layoutFor(measure);
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return 0;
    // Bars may reach past the picture's bottom edge, which clips them.
    return std::max(0, std::min(layout.barBottom, box_.getHeight() - 1) - layout.top + 1);
}

void clsBarcode::renderPicture(const clsPageSettings &pageSettings)
{
    const int32_t documentDpi = pageSettings.getDocumentDPI();
    drawingError_.reset();
    redrawnNotice_.clear();
    cutNotice_.clear();
    moduleWidth_ = 0;
    if (box_.getWidth() <= 0 || box_.getHeight() <= 0)
        throw vlm::Error(vlm::ErrorNumber::InvalidPropertyValue);
    const vlm::Color back = modColor::getNonTransparentColor(backColor_);
    vlm::PictureBoxLease surface =
        modPictureBox::allocateScratchPictureBox(box_.getWidth(), box_.getHeight(), back);
    if (!surface)
        throw vlm::Error(vlm::ErrorNumber::NoResources);
    surface->setForeColor(modColor::getNonTransparentColor(vlm::Black));
    setTextFont(*surface, documentDpi);
    surface->setDrawStyle(0);
    surface->setDrawWidth(1);
    surface->setFillStyle(0);
    surface->setFillColor(modColor::getNonTransparentColor(vlm::White));

    const modBarcode::SymbolLayout layout = layoutFor(*surface);
    noteLeftOutCharacters(QString::fromStdString(layout.leftOut));
    if (layout.status == modBarcode::SymbolStatus::TooSmall)
        throw vlm::Error(
            vlm::ErrorNumber::InvalidPropertyValue,
            QStringLiteral("the code needs a barcode wider than %1 pixels").arg(box_.getWidth()));
    modBarcode::drawSymbol(*surface, layout);
    picture_ = surface->image();
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return;
    redrawnNotice_ = QString::fromStdString(
        modBarcode::drawnNotice(codeType_, givenCode_.toStdString(), layout.drawnCode));
    cutNotice_ = symbolCut(layout, pageSettings.getDocumentWidth(), pageSettings.getDocumentHeight());
    moduleWidth_ = layout.moduleWidth;
}

QString clsBarcode::symbolCut(const modBarcode::SymbolLayout &layout, double documentWidth,
                              double documentHeight) const
{
    if (!(documentWidth >= 1) || !(documentHeight >= 1))
        return {};
    // The card's picture is the document's size in whole pixels.
    documentWidth = vlm::roundHalfEven(documentWidth);
    documentHeight = vlm::roundHalfEven(documentHeight);
    const double left = box_.getX() + layout.left;
    const double right = left + double(layout.totalModules) * layout.moduleWidth;
    const double top = box_.getY();
    const double bottom = top + box_.getHeight();
    QStringList edges;
    const auto past = [&](double by, const char *edge) {
        if (by > 0.5)
            edges << QStringLiteral("%1 pixels past the %2 edge").arg(vlm::roundHalfEven(by)).arg(edge);
    };
    past(-left, "left");
    past(right - documentWidth, "right");
    past(-top, "top");
    past(bottom - documentHeight, "bottom");
    if (edges.isEmpty())
        return {};
    return QStringLiteral("%1 runs %2 of its card").arg(givenCode_, edges.join(QStringLiteral(" and ")));
}

void clsBarcode::noteLeftOutCharacters(const QString &leftOut)
{
    if (leftOut == leftOut_)
        return;
    leftOut_ = leftOut;
    if (!leftOut.isEmpty())
        modError::showMessage(
            modError::Warning,
            QStringLiteral("The barcode \"%1\" is drawn without the characters that Code 39 "
                           "has no bars for: %2")
                .arg(numericCode_, leftOut));
}

QList<vlm::DrawingNote> clsBarcode::getDrawingNotes() const
{
    if (drawingError_)
        return {{vlm::DrawingNote::Undrawn, drawingError_->description()}};
    QList<vlm::DrawingNote> notes;
    if (!redrawnNotice_.isEmpty())
        notes.append({vlm::DrawingNote::Redrawn, redrawnNotice_});
    if (!cutNotice_.isEmpty())
        notes.append({vlm::DrawingNote::Cut, cutNotice_});
    return notes;
}

void clsBarcode::clearPicture()
{
    vlm::PictureBox blank;
    if (blank.resize(std::max(0, box_.getWidth()), std::max(0, box_.getHeight())))
        blank.setBackColor(modColor::getNonTransparentColor(backColor_));
    picture_ = blank.image();
}

void clsBarcode::draw(vlm::PictureBox &picBox)
{
    vlm::reportingFailures(QStringLiteral("draw"), vlm::ErrorsOnly,
                           [&] { vlm::drawKeyedPicture(picBox, picture_, box_); });
}

void clsBarcode::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height)
{
    if (picture_.isNull())
        return;
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsOnly, [&] {
        srcPic.paintPicture(picture_, 0, 0, width, height, 0, 0, picture_.width(), picture_.height());
    });
}
