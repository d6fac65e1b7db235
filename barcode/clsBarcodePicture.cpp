// The barcode's picture: rendering it for the design or for a printed copy,
// and drawing it onto a layer.

#include "barcode/barcoderaster.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/drawncode.h"
#include "barcode/modBarcode.h"
#include "barcode/symbologies.h"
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
                setRawCode(codeOfValue(value));
                givenCode_ = value;
            }
            renderPicture(classPageSettings);
        },
        onFailure);
}

QString clsBarcode::codeOfValue(const QString &value) const
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
    return row ? QString::fromStdString(row->codeOfValue(value.toStdString())) : QString();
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

QString clsBarcode::getTextBeyondPicture(int32_t documentDpi) const
{
    vlm::PictureBox measure;
    setTextFont(measure, documentDpi);
    const modBarcode::SymbolLayout layout = layoutFor(measure);
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return {};
    // The digits under the bars sit in their modules' boxes; a line over
    // the bars says what the symbol is and must be read whole.
    const modBarcode::PictureBoxMetrics metrics(measure);
    for (const modBarcode::TextPlacement &line : layout.texts)
        if (line.top < layout.top && (line.x < 0 || line.x + metrics.textWidth(line.text) > box_.getWidth()))
            return QString::fromStdString(line.text);
    return {};
}

void clsBarcode::renderPicture(const clsPageSettings &pageSettings)
{
    const int32_t documentDpi = pageSettings.getDocumentDPI();
    drawingError_.reset();
    redrawnNotice_.clear();
    cutNotice_.clear();
    drawnCode_.clear();
    symbolArea_ = QRectF();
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
    // A serial number is data alone: no digit of it is a check digit.
    const modBarcode::GivenCheck check = serialized_ && !databaseAssociated_
                                             ? modBarcode::GivenCheck::NeverGiven
                                             : modBarcode::GivenCheck::MayBeGiven;
    drawnCode_ = layout.drawnCode;
    redrawnNotice_ = QString::fromStdString(
        modBarcode::drawnNotice(codeType_, givenCode_.toStdString(), layout.drawnCode, check));
    const double left = box_.getX() + layout.left;
    symbolArea_ =
        QRectF(QPointF(left, box_.getY()), QPointF(left + double(layout.totalModules) * layout.moduleWidth,
                                                   box_.getY() + box_.getHeight()));
    const double documentWidth = pageSettings.getDocumentWidth();
    const double documentHeight = pageSettings.getDocumentHeight();
    // The card's picture is the document's size in whole pixels.
    if (documentWidth >= 1 && documentHeight >= 1)
        cutNotice_ =
            symbolCut(QRectF(0, 0, vlm::roundHalfEven(documentWidth), vlm::roundHalfEven(documentHeight)),
                      QStringLiteral("its card"));
    moduleWidth_ = layout.moduleWidth;
}

QString clsBarcode::symbolCut(const QRectF &area, const QString &whose) const
{
    if (symbolArea_.isNull())
        return {};
    QStringList edges;
    const auto past = [&](double by, const char *edge) {
        if (by > 0.5)
            edges << QStringLiteral("%1 pixels past the %2 edge").arg(vlm::roundHalfEven(by)).arg(edge);
    };
    past(area.left() - symbolArea_.left(), "left");
    past(symbolArea_.right() - area.right(), "right");
    past(area.top() - symbolArea_.top(), "top");
    past(symbolArea_.bottom() - area.bottom(), "bottom");
    if (edges.isEmpty())
        return {};
    return QStringLiteral("%1 runs %2 of %3")
        .arg(QString::fromStdString(modBarcode::oneLine(givenCode_.toStdString())),
             edges.join(QStringLiteral(" and ")), whose);
}

QString clsBarcode::paperCutNotice(const QRect &onPaper) const
{
    if (!cutNotice_.isEmpty() || drawingError_)
        return {};
    // The pixels on the paper, as edges between pixels.
    return symbolCut(QRectF(onPaper.left(), onPaper.top(), onPaper.width(), onPaper.height()),
                     QStringLiteral("the paper"));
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

QString clsBarcode::numberNotPrinted() const
{
    if (drawingError_)
        return QStringLiteral("is not printed: ") + drawingError_->description();
    if (!redrawnNotice_.isEmpty()) {
        const std::string tooMany =
            modBarcode::tooManyDigits(codeType_, givenCode_.toStdString(), drawnCode_);
        return tooMany.empty() ? QStringLiteral("is printed as another code: ") + redrawnNotice_
                               : QString::fromStdString(tooMany);
    }
    if (!cutNotice_.isEmpty())
        return QStringLiteral("is printed cut: ") + cutNotice_;
    return {};
}

QString clsBarcode::outgrownNumber(const clsPageSettings &pageSettings, int64_t copies) const
{
    if (!serialized_ || databaseAssociated_ || copies <= 0)
        return {};
    // The number's text grows only where it reaches a power of ten at or
    // past its digit count.
    QList<int64_t> sequences{0};
    const int64_t start = serialData_.getMin();
    const int64_t step = serialData_.getIncrement();
    int64_t power = 1;
    for (int digits = 1; digits <= 10 && step > 0; ++digits) {
        power *= 10;
        if (digits < serialData_.getFixedLength() || power <= start)
            continue;
        const int64_t sequence = (power - start + step - 1) / step;
        if (sequence < copies && sequence > sequences.last())
            sequences << sequence;
    }
    clsPageSettings page;
    page.assignObject(pageSettings);
    for (const int64_t sequence : sequences) {
        clsBarcode copy;
        copy.assignObject(*this);
        copy.recreatePicture(page, true, int32_t(sequence), nullptr);
        const QString why = copy.numberNotPrinted();
        if (!why.isEmpty())
            return QStringLiteral("copy %1: the number %2 %3")
                .arg(sequence + 1)
                .arg(QString::fromStdString(modBarcode::oneLine(copy.givenCode_.toStdString())), why);
    }
    return {};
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
