/*
 * Keeps a bounded window of cards handed to CardThreads ahead of the composer. For a merged run it
 * first puts the record set on each card's record. pending_ lists the cards in the order they were
 * fed, and only those marked handedIn match a CardThreads::take. That is why takeNext and
 * dropPending call take only for them, keeping both sequences in step. startPage either goes on
 * with a window already fed ahead into that page, or drops it and feeds anew.
 */
#include "printing/cardfeed.h"

#include "common/failures.h"
#include "document/clsPageSettings.h"
#include "platform/databaserecordset.h"
#include "platform/rounding.h"

namespace vlm {

QRect paperCutOf(const clsPageSettings &pageSettings, int32_t cell)
{
    const QRect onPaper = pageSettings.getCardOnPaper(cell);
    const QRect card(0, 0, roundHalfEven(pageSettings.getDocumentWidth()),
                     roundHalfEven(pageSettings.getDocumentHeight()));
    // With a document of 100.4 by 50.6, the card is (0, 0, 100, 51); a card on paper equal to it
    // gives a null rect.
    return onPaper == card ? QRect() : onPaper;
}

CardFeed::CardFeed(const Run &run, int threads)
    : run_(run)
    , threads_(std::make_unique<CardThreads>(run.layers, run.pageSettings, run.scale, run.surface, threads,
                                             run.merged))
{
}

CardFeed::~CardFeed() = default;

void CardFeed::startPage(const PlannedPage &page, bool ahead)
{
    ahead_ = ahead;
    // The page's first card already heads the window, fed ahead from the page before, so feeding
    // just goes on.
    if (!pending_.empty() && !page.cards.isEmpty() && pending_.front().card == page.cards.first())
        return;
    dropPending();
    feeding_ = page;
    feedNext_ = 0;
}

std::optional<CardThreads::Drawn> CardFeed::takeNext()
{
    feed();
    if (pending_.empty())
        return std::nullopt;
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    // What positioning reported is shown now, in the card's turn, before its drawing's own
    // messages.
    next.messages.show();
    // A card never handed in has nothing to take from the threads.
    if (!next.handedIn)
        return std::nullopt;
    // The threads return the oldest card handed in and not yet taken, which is this one.
    CardThreads::Drawn drawn = threads_->take();
    drawn.messages.show();
    return drawn;
}

void CardFeed::feed()
{
    const size_t window = size_t(threads_->cardsAhead());
    // The window is filled again once a quarter of it is free, so that the
    // threads that waited for cards are woken together, not one a card.
    if (!pending_.empty() && pending_.size() + window / 4 > window)
        return;
    while (pending_.size() < window) {
        if (feedNext_ >= feeding_.cards.size()) {
            if (!ahead_ || feeding_.page + 1 >= run_.planner.totalPages())
                return;
            feeding_ = run_.planner.page(feeding_.page + 1);
            feedNext_ = 0;
            continue;
        }
        Pending pending;
        pending.card = feeding_.cards[feedNext_++];
        {
            // What the record set tells of the card is told in its turn.
            const HoldingMessages holding(pending.messages);
            // Without a record set, as in a numbered run, every card is handed in.
            if (!run_.records || positionOn(pending.card.record)) {
                threads_->draw({pending.card.sequence, pending.card.record - run_.startRecord,
                                paperCutOf(run_.pageSettings, pending.card.cell),
                                run_.records ? run_.records->currentRecordAlone() : nullptr});
                pending.handedIn = true;
            }
        }
        pending_.push_back(std::move(pending));
    }
}

bool CardFeed::positionOn(int64_t record)
{
    // positionOn stands for "composePage" in failure reports.
    return reportingFailures(QStringLiteral("composePage"), EngineFailures, [&] {
        if (record < 0 || record >= run_.records->recordCount())
            return false;
        run_.records->setAbsolutePosition(int(record));
        return true;
    });
}

void CardFeed::dropPending()
{
    // take waits until each card handed in is drawn, so dropping blocks on cards still drawing.
    for (; !pending_.empty(); pending_.pop_front())
        if (pending_.front().handedIn)
            threads_->take();
}

} // namespace vlm
