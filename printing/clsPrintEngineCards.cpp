// The cards: record- and copy-dependent objects rendered per card on a deep
// copy of the layers, and the copy rendered as a card picture.

#include "printing/clsPrintEngine.h"

#include "platform/error.h"
#include "common/failures.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "document/objects/crowdedmarks.h"
#include "common/zoom.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "printsetup/clsPrintContext.h"

#include <limits>
#include <utility>
#include <optional>

namespace {

// What one card gives the objects that take something from it: a card of a
// merge its record set on the card's record, its copy number and its
// record's index; a numbered copy only its copy number.
struct CardValues {
    bool merged = false;
    int64_t copyNumber = 0;
    int64_t recordNumber = 0;
    vlm::Recordset *records = nullptr;
    QRect onPaper; // the part of a card that the paper cuts; null for a whole card
};

int32_t asSequenceNumber(int64_t number)
{
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        throw vlm::Error(vlm::ErrorNumber::Overflow);
    return int32_t(number);
}

// What the object tells of its last rendering goes to the card's notes,
// with where the paper cuts it on a card that the paper cuts; an object that
// drew nothing is left out of the card.
void noteDrawing(const vlm::DrawingObject &object, const std::shared_ptr<clsObject> &envelope,
                 const QRect &onPaper, FailedObjects &failed, QList<vlm::DrawingNote> &drawingNotes)
{
    const QList<vlm::DrawingNote> notes = object.getDrawingNotes();
    if (!notes.isEmpty() && notes.first().kind == vlm::DrawingNote::Undrawn)
        failed.append(envelope);
    drawingNotes += notes;
    if (!onPaper.isNull())
        if (const QString cut = object.paperCutNotice(onPaper); !cut.isEmpty())
            drawingNotes.append({vlm::DrawingNote::Cut, cut});
}

// Renders every object of the stack that takes something for the card,
// from the top layer and the front object on; each failure is kept and the
// walk goes on. Every object, rendered for the card or printing as the
// design holds it, is asked what it has to tell of the card (its drawing
// notes): they go to the notes that the run reports once, and one that
// drew nothing is left out; of the other failures, the first other than a
// null value is reported.
FailedObjects renderObjects(clsCollLayers &layers, clsPageSettings &pageSettings, const CardValues &card,
                            const QString &procedure, QList<vlm::DrawingNote> &drawingNotes)
{
    FailedObjects failed;
    std::optional<vlm::Error> report;
    QList<const vlm::DrawingObject *> drawn;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const clsCollLayers::Layer layer = layers.getLayerItem(l);
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const clsCollObj::Object envelope = objects->getObjectItem(o);
            const std::shared_ptr<vlm::DrawingObject> object = envelope->getObjectData();
            if (!object)
                continue;
            drawn.append(object.get());
            const vlm::CardInput input = object->cardInput(card.merged);
            if (input == vlm::CardInput::Nothing) {
                noteDrawing(*object, envelope, card.onPaper, failed, drawingNotes);
                continue;
            }
            const auto onFailure = [&](const vlm::Error &error) {
                failed.append(envelope);
                if (!report && error.number() != vlm::ErrorNumber::InvalidUseOfNull)
                    report = error;
            };
            vlm::handlingFailures(
                vlm::EngineFailures,
                [&] {
                    const int64_t number =
                        input == vlm::CardInput::RecordNumber ? card.recordNumber : card.copyNumber;
                    if (input == vlm::CardInput::Record)
                        object->recreatePicture(pageSettings, true, 0, card.records);
                    else
                        object->recreatePicture(pageSettings, true, asSequenceNumber(number), nullptr);
                    noteDrawing(*object, envelope, card.onPaper, failed, drawingNotes);
                },
                onFailure);
        }
    }
    drawingNotes += vlm::crowdingNotes(drawn);
    if (report)
        modError::reportError(procedure, *report);
    return failed;
}

// Takes the failed objects out of their lists while it lives and puts them
// back where they were.
class LeftOut {
public:
    LeftOut(clsCollLayers &layers, const FailedObjects &failed)
    {
        if (failed.isEmpty())
            return;
        for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
            clsArrayList<clsObject> &objects = layers.getLayerItem(l)->getObjects()->getObjects();
            for (int32_t o = objects.getNumberOfItems(); o >= 1; --o) {
                clsCollObj::Object envelope = objects.getItem(o);
                if (failed.contains(envelope) && objects.remove(o))
                    taken_.append({&objects, o, std::move(envelope)});
            }
        }
    }
    ~LeftOut()
    {
        for (auto it = taken_.rbegin(); it != taken_.rend(); ++it)
            it->list->addBefore(it->position, it->envelope);
    }
    LeftOut(const LeftOut &) = delete;
    LeftOut &operator=(const LeftOut &) = delete;

private:
    struct Taken {
        clsArrayList<clsObject> *list;
        int32_t position;
        clsCollObj::Object envelope;
    };
    QList<Taken> taken_;
};

// The part of a card at the zoom that the layers' pictures cover: each
// card pixel that a picture's dots meet.
QRect drawnArea(const clsCollLayers &layers, int32_t width, int32_t height, vlm::Zoom zoom)
{
    const int32_t ratio = zoom.isReducing() ? zoom.ratio : 1;
    const QRect document(0, 0, width, height);
    QRect drawn;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const clsCollLayers::Layer layer = layers.getLayerItem(l);
        if (!layer->isVisible() || layer->getLayerPicture().isNull())
            continue;
        const QRect dots =
            QRect(layer->getLayerPictureOrigin(), layer->getLayerPicture().size()).intersected(document);
        if (!dots.isEmpty())
            drawn |= QRect(QPoint(dots.left() / ratio, dots.top() / ratio),
                           QPoint(dots.right() / ratio, dots.bottom() / ratio));
    }
    return drawn;
}

} // namespace

FailedObjects clsPrintEngine::replaceAutogeneratedFieldsWithValues(
    clsCollLayers &tmpColLayers, int64_t currentPage, int64_t currentCellOnPage, int64_t currentRecord,
    clsPageSettings *pageSettings, const clsPrintContext *printContext, vlm::Recordset *records)
{
    if (!pageSettings || !printContext)
        return {};
    return renderCardObjects(tmpColLayers, *pageSettings,
                             printContext->getPrintCopyNumber(currentPage, currentCellOnPage),
                             currentRecord - printContext->getStartRecord(), records);
}

FailedObjects clsPrintEngine::renderCardObjects(clsCollLayers &tmpColLayers, clsPageSettings &pageSettings,
                                                int64_t sequence, int64_t recordNumber,
                                                vlm::Recordset *records, const QRect &onPaper)
{
    // renderCardObjects stands for "replaceAutogeneratedFieldsWithValues" in failure reports.
    return renderObjects(tmpColLayers, pageSettings, {true, sequence, recordNumber, records, onPaper},
                         QStringLiteral("replaceAutogeneratedFieldsWithValues"), drawingNotes_);
}

FailedObjects clsPrintEngine::generateAutoNumbersPerCopy(clsPageSettings &pageSettings,
                                                         clsCollLayers &tmpColLayers, int64_t cardNumber,
                                                         const QRect &onPaper)
{
    return renderObjects(tmpColLayers, pageSettings, {false, cardNumber, 0, nullptr, onPaper},
                         QStringLiteral("generateAutoNumbersPerCopy"), drawingNotes_);
}

FailedObjects clsPrintEngine::noteDesignedObjects(const clsCollLayers &layers, const QRect &onPaper)
{
    FailedObjects failed;
    QList<const vlm::DrawingObject *> drawn;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const clsCollObj::Object envelope = objects->getObjectItem(o);
            if (const std::shared_ptr<vlm::DrawingObject> object = envelope->getObjectData()) {
                noteDrawing(*object, envelope, onPaper, failed, drawingNotes_);
                drawn.append(object.get());
            }
        }
    }
    drawingNotes_ += vlm::crowdingNotes(drawn);
    return failed;
}

QList<vlm::DrawingNote> clsPrintEngine::takeDrawingNotes()
{
    return std::exchange(drawingNotes_, {});
}

bool clsPrintEngine::renderNumberedCard(const clsCollLayers &layers, clsPageSettings &pageSettings,
                                        vlm::PictureBox &picCrd, CardScale scale, int64_t cardNumber,
                                        const QRect &onPaper)
{
    clsCollLayers copy;
    copy.assignObject(layers);
    const FailedObjects failed = generateAutoNumbersPerCopy(pageSettings, copy, cardNumber, onPaper);
    return renderCard(copy, pageSettings, picCrd, scale, failed);
}

bool clsPrintEngine::pasteCardWithAutoNumber(const clsDocument &document, vlm::PictureBox &picCrd,
                                             vlm::PrintSurface &picDest, int64_t cardNumber)
{
    return vlm::reportingFailures(QStringLiteral("pasteCardWithAutoNumber"), vlm::EngineFailures, [&] {
        clsPageSettings page_settings;
        page_settings.assignObject(document.getPageSettings());
        if (!renderNumberedCard(document.getDocumentLayers(), page_settings, picCrd, CardScale::Full,
                                cardNumber))
            throw vlm::Error(vlm::ErrorNumber::NoResources);
        pasteCard(page_settings, picDest, picCrd.image(), cardNumber);
    });
}

bool clsPrintEngine::renderCard(clsCollLayers &layers, const clsPageSettings &pageSettings,
                                vlm::PictureBox &picCrd, CardScale scale, const FailedObjects &failed,
                                QRect *drawn)
{
    const bool quarter = scale == CardScale::Quarter;
    const vlm::Zoom zoom = quarter ? vlm::Zoom{ScaleMethod::Reduce, 4} : vlm::Zoom{};
    const int32_t width = vlm::roundHalfEven(pageSettings.getDocumentWidth());
    const int32_t height = vlm::roundHalfEven(pageSettings.getDocumentHeight());
    const int32_t cardWidth = quarter ? vlm::roundHalfEven(width / 4.0) : width;
    const int32_t cardHeight = quarter ? vlm::roundHalfEven(height / 4.0) : height;
    if (picCrd.backColor() != vlm::White)
        picCrd.setBackColor(vlm::White);
    if (picCrd.width() != cardWidth || picCrd.height() != cardHeight || !picCrd.picture().isNull()) {
        if (!modPictureBox::resizePictureBoxByRatio(picCrd, width, height, zoom))
            return false;
    } else if (drawn) {
        picCrd.clearArea(*drawn);
    } else {
        picCrd.clear();
    }
    if (picCrd.image().isNull()) { // its pixels were shared, and could not be made its own
        modError::reportError(QStringLiteral("renderCard"), vlm::ErrorNumber::NoResources);
        return false;
    }
    const LeftOut leftOut(layers, failed);
    if (!quarter && layers.drawsStraight()) {
        // No layer picture is composed: the objects go onto the white card.
        const QRect covered = layers.drawObjectsStraight(picCrd);
        if (drawn)
            *drawn = covered;
        return true;
    }
    const bool rendered =
        layers.renderLayers(picCrd, pageSettings, zoom, false, false, RenderFlag::AllLayers);
    if (drawn)
        *drawn = rendered ? drawnArea(layers, width, height, zoom) : QRect(0, 0, cardWidth, cardHeight);
    return rendered;
}
