#include "printing/sheetcomposer.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "platform/databaserecordset.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "printing/printsurface.h"
#include "printsetup/clsPrintContext.h"

namespace vlm {

CardKind cardKindOf(const clsCollLayers &layers, bool hasRecords)
{
    bool record = false;
    bool number = false;
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const clsCollObj::Object envelope = objects->getObjectItem(o);
            const std::shared_ptr<DrawingObject> object = envelope->getObjectData();
            if (!object)
                continue;
            const CardInput input = object->cardInput(true);
            record = record || input == CardInput::Record;
            number = number || input == CardInput::CopyNumber || input == CardInput::RecordNumber;
        }
    }
    if (record && hasRecords)
        return CardKind::Merged;
    return number ? CardKind::Numbered : CardKind::Plain;
}

bool takesRecords(const clsCollLayers &layers)
{
    return cardKindOf(layers, true) == CardKind::Merged;
}

SheetComposer::SheetComposer(const clsDocument &document, PrintSurface &surface, CardKind kind,
                             CardScale scale, Recordset *records, const clsPrintContext *printContext)
    : document_(document)
    , surface_(surface)
    , kind_(kind)
    , scale_(scale)
    , records_(records)
    , readRun_(records)
    , planner_(
          (printContext ? *printContext : document.getPrintContext()).getPrintJob(kind == CardKind::Merged),
          document.getPageSettings().getCellsOnPaper())
    , startRecord_((printContext ? *printContext : document.getPrintContext()).getStartRecord())
{
    pageSettings_.assignObject(document.getPageSettings());
}

bool SheetComposer::ensureCardPicture()
{
    if (!card_)
        card_ =
            modPictureBox::allocateScratchPictureBox(roundHalfEven(pageSettings_.getDocumentWidth()),
                                                     roundHalfEven(pageSettings_.getDocumentHeight()), White);
    return bool(card_);
}

bool SheetComposer::composePage(int64_t page)
{
    const bool composed = composePlanned(planner_.page(page));
    reportSkippedCards();
    return composed;
}

bool SheetComposer::composePlanned(const PlannedPage &planned)
{
    if (planned.cards.isEmpty())
        return true;
    if (!ensureCardPicture())
        return false;
    return reportingFailures(QStringLiteral("composePage"), EngineFailures, [&] {
        switch (kind_) {
        case CardKind::Plain: return pastePlain(planned);
        case CardKind::Numbered: return pasteNumbered(planned);
        case CardKind::Merged: return pasteMerged(planned);
        }
        return false;
    });
}

bool SheetComposer::pastePlain(const PlannedPage &page)
{
    if (!plainRendered_) {
        clsCollLayers copy;
        copy.assignObject(document_.getDocumentLayers());
        if (!clsPrintEngine::renderCard(copy, pageSettings_, *card_, scale_))
            return false;
        plainRendered_ = true;
    }
    for (const PlannedCard &card : page.cards) {
        engine_.pasteCardOnThePage(pageSettings_, surface_, card_->image(), card.cell);
        ++cardsPasted_;
    }
    return true;
}

bool SheetComposer::pasteNumbered(const PlannedPage &page)
{
    for (const PlannedCard &card : page.cards) {
        const bool rendered = engine_.renderNumberedCard(document_.getDocumentLayers(), pageSettings_, *card_,
                                                         scale_, card.sequence);
        noteBarcodeFailures(card.sequence);
        if (!rendered)
            return false;
        engine_.pasteCardOnThePage(pageSettings_, surface_, card_->image(), card.cell);
        ++cardsPasted_;
    }
    return true;
}

bool SheetComposer::pasteMerged(const PlannedPage &page)
{
    if (!mergeCopyMade_) {
        mergeCopy_.assignObject(document_.getDocumentLayers());
        mergeCopyMade_ = true;
    }
    for (const PlannedCard &card : page.cards) {
        if (records_ && !positionOn(card.record))
            continue;
        const FailedObjects failed = engine_.renderCardObjects(mergeCopy_, pageSettings_, card.sequence,
                                                               card.record - startRecord_, records_);
        noteBarcodeFailures(card.record);
        if (!clsPrintEngine::renderCard(mergeCopy_, pageSettings_, *card_, scale_, failed))
            return false;
        engine_.pasteCardOnThePage(pageSettings_, surface_, card_->image(), card.cell);
        ++cardsPasted_;
    }
    return true;
}

bool SheetComposer::positionOn(int64_t record)
{
    return reportingFailures(QStringLiteral("composePage"), EngineFailures, [&] {
        if (record < 0 || record >= records_->recordCount())
            return false;
        records_->setAbsolutePosition(int(record));
        return true;
    });
}

bool SheetComposer::composeRun(PassJobs passJobs)
{
    const bool run = composeAll(passJobs);
    reportSkippedCards();
    return run;
}

bool SheetComposer::composeAll(PassJobs passJobs)
{
    const int64_t pages = planner_.totalPages();
    for (int64_t p = 0; p < pages; ++p) {
        const PlannedPage page = planner_.page(p);
        if (!composePlanned(page)) {
            surface_.abortJob();
            return false;
        }
        if (page.endsJob && (passJobs == PassJobs::OneEach || p == pages - 1)) {
            if (!surface_.endJob())
                return false;
        } else {
            surface_.newPage();
        }
    }
    return !surface_.hasFailed();
}

void SheetComposer::noteBarcodeFailures(int64_t number)
{
    const QList<Error> failures = engine_.takeBarcodeFailures();
    if (!failures.isEmpty() && !told_.contains(number))
        skipped_.insert(number, failures.first().description());
}

void SheetComposer::reportSkippedCards()
{
    if (skipped_.isEmpty())
        return;
    constexpr int Listed = 10;
    const bool merged = kind_ == CardKind::Merged;
    QString text = merged ? QStringLiteral("These records print without their barcode:")
                          : QStringLiteral("These copies print without their barcode:");
    int listed = 0;
    for (auto it = skipped_.cbegin(); it != skipped_.cend() && listed < Listed; ++it, ++listed)
        text += QStringLiteral("\r\n") + (merged ? QStringLiteral("record ") : QStringLiteral("copy "))
                + QString::number(it.key() + 1) + QStringLiteral(": ") + it.value();
    if (skipped_.size() > Listed)
        text += QStringLiteral("\r\nand %1 more.").arg(skipped_.size() - Listed);
    for (auto it = skipped_.cbegin(); it != skipped_.cend(); ++it)
        told_.insert(it.key());
    skipped_.clear();
    modError::showMessage(modError::Warning, text);
}

} // namespace vlm
