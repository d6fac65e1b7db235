// The barcode's picture: rendering it for the design or for a printed copy,
// and drawing it onto a layer.

#include "barcode/barcoderaster.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/drawncode.h"
#include "barcode/modBarcode.h"
#include "barcode/symbologies.h"
#include "barcode/symbolrules.h"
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
#include <set>

void clsBarcode::recreatePicture(clsPageSettings &classPageSettings, bool replaceToken,
                                 int32_t sequenceNumber, vlm::Recordset *records)
{
    // On any failure the error is kept for the drawing notes, and the picture becomes a blank box
    // in the back colour.
    const auto onFailure = [&](const vlm::Error &error) {
        drawingError_ = error;
        clearPicture();
    };
    vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&] {
            // The per-copy number facts are cleared first, so a redraw without token replacement
            // keeps nothing from an earlier copy.
            negativeNumber_.clear();
            numberColumnValue_ = false;
            // The code is replaced by this copy's value only with token replacement and a linked
            // or serialized barcode; otherwise the stored code is drawn.
            if (replaceToken && (databaseAssociated_ || serialized_)) {
                const CardValue value = replacementValue(sequenceNumber, records);
                // A number column keeps no leading zeros; where putting them
                // back gives the right check digit, they were the code's.
                const std::string restored =
                    value.numberColumn ? modBarcode::zerosRestored(codeType_, value.text.toStdString())
                                       : std::string();
                const QString given = restored.empty() ? value.text : QString::fromStdString(restored);
                // The value goes through the symbology's codeOfValue before it becomes the raw
                // code. givenCode_ is then reset to the value as given, replacing the converted
                // code setRawCode stored, so the notices compare the drawn code with what the data
                // said.
                setRawCode(codeOfValue(given));
                givenCode_ = given;
                negativeNumber_ = value.negativeNumber;
                numberColumnValue_ = value.numberColumn;
            }
            renderPicture(classPageSettings);
        },
        onFailure);
}

QString clsBarcode::codeOfValue(const QString &value) const
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
    // An unknown type gives an empty code.
    return row ? QString::fromStdString(row->codeOfValue(value.toStdString())) : QString();
}

clsBarcode::CardValue clsBarcode::replacementValue(int32_t sequenceNumber, vlm::Recordset *records) const
{
    if (!databaseAssociated_) {
        // The number is min + sequence × increment, computed in 64 bits so 32-bit inputs cannot
        // overflow. For example, min 5, increment −3 and sequence 2 give −1, kept as the negative
        // number "-1".
        const int64_t number =
            int64_t(serialData_.getMin()) + int64_t(sequenceNumber) * int64_t(serialData_.getIncrement());
        return {.text = serialData_.generateAutoNumber(sequenceNumber),
                .numberColumn = false,
                .negativeNumber = number < 0 ? QString::number(number) : QString()};
    }
    const QString sample = QString::fromStdString(modBarcode::getSampleCode(codeType_));
    // With no records, no field name, or a database error while reading the field, the symbology's
    // sample code is drawn instead.
    if (!records || fieldName_.isEmpty())
        return {.text = sample, .numberColumn = false, .negativeNumber = {}};
    QVariant value;
    try {
        value = records->value(fieldName_);
    } catch (const vlm::DatabaseError &) {
        return {.text = sample, .numberColumn = false, .negativeNumber = {}};
    }
    // A Null or empty value is no code: nothing is drawn for it.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        throw vlm::Error(vlm::ErrorNumber::InvalidUseOfNull, QStringLiteral("no code"));
    // Integer and double columns count as number columns. String and other column types do not, so
    // their text is never given zeros back.
    static const QList<int> numbers = {QMetaType::Int, QMetaType::UInt, QMetaType::LongLong,
                                       QMetaType::ULongLong, QMetaType::Double};
    return {.text = value.toString(), .numberColumn = numbers.contains(value.typeId()), .negativeNumber = {}};
}

modBarcode::SymbolLayout clsBarcode::layoutFor(const vlm::PictureBox &surface) const
{
    // The request carries only the codes, the box size and the text flag; the font reaches the
    // layout through the surface's metrics.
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
    // A scratch picture box with the print font measures the text, so this layout matches the one
    // renderPicture draws.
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
    return lineBeyond(layoutFor(measure), measure);
}

QString clsBarcode::lineBeyond(const modBarcode::SymbolLayout &layout, const vlm::PictureBox &surface) const
{
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return {};
    // The digits under the bars sit in their modules' boxes; a line over
    // the bars says what the symbol is and must be read whole.
    const modBarcode::PictureBoxMetrics metrics(surface);
    for (const modBarcode::TextPlacement &line : layout.texts)
        if (line.top < layout.top && (line.x < 0 || line.x + metrics.textWidth(line.text) > box_.getWidth()))
            return QString::fromStdString(line.text);
    return {};
}

void clsBarcode::renderPicture(const clsPageSettings &pageSettings)
{
    const int32_t documentDpi = pageSettings.getDocumentDPI();
    // Every result of the last render is cleared first, so a throw below leaves no old notice,
    // area or module width.
    drawingError_.reset();
    redrawnNotice_.clear();
    cutNotice_.clear();
    flawNotices_.clear();
    edgeNotices_.clear();
    drawnCode_.clear();
    symbolArea_ = QRectF();
    barsArea_.reset();
    moduleWidth_ = 0;
    // A box with no width or height cannot be drawn and fails as InvalidPropertyValue.
    if (box_.getWidth() <= 0 || box_.getHeight() <= 0)
        throw vlm::Error(vlm::ErrorNumber::InvalidPropertyValue);
    const vlm::Color back = modColor::getNonTransparentColor(backColor_);
    vlm::PictureBoxLease surface =
        modPictureBox::allocateScratchPictureBox(box_.getWidth(), box_.getHeight(), back);
    // Failing to get a scratch picture box is a NoResources failure.
    if (!surface)
        throw vlm::Error(vlm::ErrorNumber::NoResources);
    surface->setForeColor(modColor::getNonTransparentColor(vlm::Black));
    setTextFont(*surface, documentDpi);
    surface->setDrawStyle(0);
    surface->setDrawWidth(1);
    surface->setFillStyle(0);
    surface->setFillColor(modColor::getNonTransparentColor(vlm::White));

    const modBarcode::SymbolLayout layout = layoutFor(*surface);
    // Left-out characters are noted before the size check, so the warning comes even when the
    // symbol does not fit. noteLeftOutCharacters warns only when the set changes.
    noteLeftOutCharacters(QString::fromStdString(layout.leftOut));
    // Only TooSmall is an error. Any other status that is not Ready draws nothing, keeps the blank
    // back-coloured picture and returns with no notices.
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
    const std::string negative = negativeNumber_.toStdString();
    redrawnNotice_ = QString::fromStdString(modBarcode::drawnNotice(
        codeType_, givenCode_.toStdString(), layout.drawnCode,
        {.check = check, .negativeNumber = negative, .numberColumn = numberColumnValue_}));
    // This is the symbol's area in document coordinates: from the layout's left offset, across
    // totalModules × moduleWidth, over the box's full height. For example, box x 100, left 12 and
    // 95 modules of 2 pixels give 112 to 302.
    const double left = box_.getX() + layout.left;
    symbolArea_ =
        QRectF(QPointF(left, box_.getY()), QPointF(left + double(layout.totalModules) * layout.moduleWidth,
                                                   box_.getY() + box_.getHeight()));
    // The cut against the card is checked only when both document sides are at least one pixel.
    const double documentWidth = pageSettings.getDocumentWidth();
    const double documentHeight = pageSettings.getDocumentHeight();
    // The card's picture is the document's size in whole pixels.
    if (documentWidth >= 1 && documentHeight >= 1)
        cutNotice_ =
            symbolCut(QRectF(0, 0, vlm::roundHalfEven(documentWidth), vlm::roundHalfEven(documentHeight)),
                      QStringLiteral("its card"));
    // moduleWidth_ is set before noteFlaws, because its quiet-zone checks multiply by it.
    moduleWidth_ = layout.moduleWidth;
    noteFlaws(layout, *surface, pageSettings);
}

void clsBarcode::noteFlaws(const modBarcode::SymbolLayout &layout, const vlm::PictureBox &surface,
                           const clsPageSettings &pageSettings)
{
    // An unknown type gets no flaw notices.
    const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
    if (!row)
        return;
    const QString code = shownCode();
    if (const QString line = lineBeyond(layout, surface); !line.isEmpty())
        flawNotices_
            << QStringLiteral("%1 prints its line \"%2\" cut: it is wider than the barcode").arg(code, line);
    // barSpan gives the extent of the drawn bars, if any. It is stored as barsArea_ in document
    // coordinates for the checks here and for clearedMarks and crowdedNotice.
    if (const std::optional<modBarcode::BarSpan> span = modBarcode::barSpan(layout)) {
        barsArea_ = QRectF(box_.getX() + span->left, box_.getY() + span->top, span->right - span->left,
                           span->bottom - span->top);
        const double cardWidth = vlm::roundHalfEven(pageSettings.getDocumentWidth());
        // A symbol past its card is told as cut; one inside it keeps its
        // quiet zones clear of the card's edge.
        if (cutNotice_.isEmpty() && cardWidth >= 1) {
            const modBarcode::QuietZones quiet = row->quietZones;
            // A side is flagged when the room between bars and card edge is under its quiet-zone
            // modules times the module width. For example, 10 modules at 2 pixels need 20, so 15
            // is flagged. Sides needing no zone are skipped.
            const auto edge = [&](bool left, double kept, int needed) {
                if (needed > 0 && kept < double(needed) * moduleWidth_)
                    edgeNotices_ << QString::fromStdString(modBarcode::quietZoneNotice(
                        code.toStdString(), left, kept, needed, moduleWidth_, "its card's edge", row->aName));
            };
            edge(true, barsArea_->left(), quiet.left);
            // The right room runs from the bars' right edge to the card width, which is rounded as
            // renderPicture rounds the card.
            edge(false, cardWidth - barsArea_->right(), quiet.right);
        }
    }
    // The symbology's own check of the layout at this DPI returns text only when there is
    // something to tell, and that text follows the code.
    if (const std::string outside = row->tolerance(layout, pageSettings.getDocumentDPI()); !outside.empty())
        flawNotices_ << code + QLatin1Char(' ') + QString::fromStdString(outside);
}

QString clsBarcode::shownCode() const
{
    // An empty code is named in words so the notices still read; any other code is passed through
    // oneLine.
    return givenCode_.isEmpty() ? QStringLiteral("an empty code")
                                : QString::fromStdString(modBarcode::oneLine(givenCode_.toStdString()));
}

std::optional<vlm::ClearedMarks> clsBarcode::clearedMarks() const
{
    // Without drawn bars there is nothing for other barcodes to keep clear of.
    if (!barsArea_)
        return std::nullopt;
    return vlm::ClearedMarks{*barsArea_, shownCode()};
}

QString clsBarcode::crowdedNotice(const vlm::ClearedMarks &other) const
{
    const modBarcode::Symbology *row = modBarcode::findSymbology(codeType_);
    if (!barsArea_ || !row)
        return {};
    const modBarcode::QuietZones quiet = row->quietZones;
    const QRectF &bars = *barsArea_;
    // Our bars are widened on each side by their quiet zones in pixels, and any of the other bars
    // inside this area crowds the symbol.
    const QRectF kept =
        bars.adjusted(-double(quiet.left) * moduleWidth_, 0, double(quiet.right) * moduleWidth_, 0);
    if (!kept.intersects(other.area))
        return {};
    const std::string code = shownCode().toStdString();
    const std::string theirs = "the bars of " + other.name.toStdString();
    // Other bars wholly to the right shorten our right zone, and bars wholly to the left shorten
    // our left zone. When neither holds, the bars themselves overlap.
    if (other.area.left() >= bars.right())
        return QString::fromStdString(modBarcode::quietZoneNotice(
            code, false, other.area.left() - bars.right(), quiet.right, moduleWidth_, theirs, row->aName));
    if (other.area.right() <= bars.left())
        return QString::fromStdString(modBarcode::quietZoneNotice(
            code, true, bars.left() - other.area.right(), quiet.left, moduleWidth_, theirs, row->aName));
    return QString::fromStdString(code + " overlaps " + theirs);
}

QString clsBarcode::symbolCut(const QRectF &area, const QString &whose) const
{
    // A null symbol area means no symbol was drawn, so nothing can be cut.
    if (symbolArea_.isNull())
        return {};
    QStringList edges;
    const auto past = [&](double by, const char *edge) {
        // An overhang of half a pixel or less is ignored. A larger one is rounded half to even, so
        // 1.5 reads as 2 pixels and 2.5 also as 2.
        if (by > 0.5)
            edges << QStringLiteral("%1 pixels past the %2 edge").arg(vlm::roundHalfEven(by)).arg(edge);
    };
    // Each overhang is positive only when the symbol passes the area on that side. For example,
    // area left 0 and symbol left −3 give 3 pixels past the left edge.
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
    // A symbol already cut on its card, or not drawn at all, gets no paper notice, so a cut is
    // told only once.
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
    // A failed drawing gives its error as the only note; the other notes come only from a
    // successful render.
    if (drawingError_)
        return {{vlm::DrawingNote::Undrawn, drawingError_->description()}};
    QList<vlm::DrawingNote> notes;
    if (!redrawnNotice_.isEmpty())
        notes.append({vlm::DrawingNote::Redrawn, redrawnNotice_});
    if (!cutNotice_.isEmpty())
        notes.append({vlm::DrawingNote::Cut, cutNotice_});
    // Flaw notices come first, then the quiet-zone edge notices, all as Flawed notes.
    for (const QString &flaw : flawNotices_ + edgeNotices_)
        notes.append({vlm::DrawingNote::Flawed, flaw});
    return notes;
}

QString clsBarcode::numberNotPrinted() const
{
    if (drawingError_)
        return QStringLiteral("is not printed: ") + drawingError_->description();
    // For a redrawn code, the tooManyDigits text is used when there is one; otherwise the note
    // says another code was printed.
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

namespace {

// The first sequence number and those where the text of the number changes
// its length, in order: where it gains or loses a digit past its digit
// count, or its minus sign.
std::set<int64_t> numberLengthChanges(const clsSerializedData &numbers)
{
    const int64_t start = numbers.getMin();
    const int64_t step = numbers.getIncrement();
    // Sequence 0 is always in the set, and the set keeps the points sorted with no duplicates. A
    // zero step adds nothing else.
    std::set<int64_t> sequences{0};
    // The first sequence number whose number reaches the value going the
    // step's way: up to it or above, down to it or below.
    const auto reaching = [&](int64_t value) {
        if (step > 0 && value > start)
            sequences.insert((value - start + step - 1) / step);
        else if (step < 0 && value < start)
            sequences.insert((start - value - step - 1) / -step);
    };
    // Crossing zero adds or drops the minus sign, so a rising number reaches 0 and a falling one
    // reaches −1.
    reaching(step > 0 ? 0 : -1);
    int64_t power = 1;
    // For each digit count from the fixed length up to 10, a rising number gains a digit at 10^d
    // and a negative one loses a digit at 1 − 10^d. A falling number mirrors this at 10^d − 1 and
    // −10^d.
    for (int digits = 1; digits <= 10; ++digits) {
        power *= 10;
        if (digits < numbers.getFixedLength())
            continue;
        if (step > 0) {
            reaching(power);
            reaching(1 - power);
        } else {
            reaching(power - 1);
            reaching(-power);
        }
    }
    return sequences;
}

} // namespace

QString clsBarcode::outgrownNumber(const clsPageSettings &pageSettings, int64_t copies) const
{
    // Only serial numbers can outgrow their width; a linked barcode, or zero copies, gives no
    // notice.
    if (!serialized_ || databaseAssociated_ || copies <= 0)
        return {};
    // The copy is made because recreatePicture takes the page settings by non-const reference.
    clsPageSettings page;
    page.assignObject(pageSettings);
    // Only the sequences where the number's length changes are drawn, in order, stopping at the
    // first past the last copy. Each is drawn on a fresh copy, so this barcode keeps its own
    // picture.
    for (const int64_t sequence : numberLengthChanges(serialData_)) {
        if (sequence >= copies)
            break;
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
    // Negative sizes are clamped to 0, and the back colour is set only when the resize succeeds.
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
    // Nothing is painted without a picture; otherwise the whole picture is scaled into width ×
    // height at the origin.
    if (picture_.isNull())
        return;
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsOnly, [&] {
        srcPic.paintPicture(picture_, 0, 0, width, height, 0, 0, picture_.width(), picture_.height());
    });
}
