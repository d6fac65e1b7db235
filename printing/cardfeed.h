#pragma once
// A merged or numbered run's cards on their way through the card threads
// (cardthreads.h), in the planner's order: the feed puts the record set on
// each merged card's record, hands the card its record alone (a numbered
// card its sequence number alone) and its place on the paper, as many cards
// ahead as the threads take (CardThreads::cardsAhead; on into the pages
// after the one being composed when asked: a run goes on, the preview turns
// one page at a time), and gives the cards back in the order they were
// handed in, so that the
// composer (sheetcomposer.h) pastes them as one thread would have drawn
// them. Memory stays flat however long the run: only the cards ahead are
// held, each with its record and, once drawn, its print form.
//
// What the record set says of a card (a record it cannot reach) and what
// the card's drawing would show in a message box are shown when the card
// is taken, in its turn.

#include "printing/cardthreads.h"
#include "printsetup/printplanner.h"

#include <QRect>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

class clsCollLayers;
class clsPageSettings;

namespace vlm {

class PrintSurface;
class Recordset;

// The part of the card in the cell that lies on the paper, when the paper
// cuts it (in the card's pixels); null for a card wholly on the paper.
QRect paperCutOf(const clsPageSettings &pageSettings, int32_t cell);

class CardFeed {
public:
    // What the cards are drawn from: the layers and page settings (copied
    // for each thread), at the scale, for the surface; the run's pages; the
    // record set (not owned; none draws the objects as they stand) and the
    // run's start record, which record numbers count from; whether the run
    // is merged (else its objects take only their numbers, and it has no
    // record set).
    struct Run {
        const clsCollLayers &layers;
        const clsPageSettings &pageSettings;
        CardScale scale;
        const PrintSurface &surface;
        const PrintPlanner &planner;
        Recordset *records;
        int32_t startRecord;
        bool merged = true;
    };
    // The threads start here, that many (at least one).
    CardFeed(const Run &run, int threads);
    // The cards not taken are dropped.
    ~CardFeed();
    CardFeed(const CardFeed &) = delete;
    CardFeed &operator=(const CardFeed &) = delete;

    int threads() const { return threads_->threads(); }
    // The page whose cards are taken next: the cards handed in lead to it,
    // or it is fed anew (the cards handed in for another page are dropped).
    // ahead: the pages after it are fed too.
    void startPage(const PlannedPage &page, bool ahead);
    // The page's next card, drawn: none for a card whose record the record
    // set does not hold, which is left out. At most as many as the page has.
    std::optional<CardThreads::Drawn> takeNext();

private:
    // A card handed to the threads (or to be left out), and what the record
    // set said of it.
    struct Pending {
        PlannedCard card;
        bool handedIn = false;
        HeldMessages messages;
    };
    // Hands cards in, from the next of the page fed (and on into the pages
    // after it when ahead), while fewer than the threads take ahead wait to
    // be taken.
    void feed();
    // The record set on the record; false for a record it does not hold (or
    // cannot reach: reported).
    bool positionOn(int64_t record);
    // The cards handed in and not taken, taken and dropped.
    void dropPending();

    Run run_;
    std::unique_ptr<CardThreads> threads_;
    std::deque<Pending> pending_;
    PlannedPage feeding_;    // the page being fed
    qsizetype feedNext_ = 0; // the place of its next card
    bool ahead_ = false;
};

} // namespace vlm
