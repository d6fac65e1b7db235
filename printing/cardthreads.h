#pragma once
// The cards of a merged or numbered run drawn side by side on the threads
// its caller asks for, each with its own deep copy of the layers, its own
// page settings, engine and card picture, draws the cards handed to it, a
// merged card with its record read for it (Recordset::currentRecordAlone),
// a numbered one with its sequence number alone, so that no thread reads another's
// objects or the run's record set. The cards come back in the order they
// were handed in, whatever thread drew them, so the one writer (the
// composer, sheetcomposer.h) pastes them as one thread would have drawn
// them, and the printed file is the same byte for byte whatever the number
// of threads.
//
// What a card's drawing would show in a message box waits with the card
// (platform/messages.h, HeldMessages) and is shown when the writer takes it;
// a failure that ends its drawing is taken with it and thrown again there.
// The caller bounds the cards in flight to cardsAhead (cardfeed.h: memory
// stays flat however long the run): each holds its record and, once drawn,
// its print form. The smaller the print forms drawn so far, the more cards
// a thread may have ahead (a label's fax-coded form: 8; a colour card's,
// as large as the card: 4), so that a card that keeps its thread waiting
// holds up only the cards behind it.
//
// The threads are held to the memory the process may take (memoryRoom):
// fewer start than asked when each would not have room for its card, the
// layers' pictures and its cards ahead, and, under a limit on address space
// (addressSpaceRoom), for its stack and heap as they are mapped. A card whose drawing ran short of
// memory all the same (platform/picturebudget.h, memoryRanShort) is drawn
// again when its turn comes, with half as many threads drawing (the others
// end and free their pictures), down to one: what a run prints does not
// depend on the number of threads, nor on what else the machine does. A
// card that one thread alone has no room for is refused (no print form,
// and the message that a picture that cannot be made gives).
//
// Two queues, each under its own lock: the cards waiting to be drawn, and
// the cards drawn and not taken; a thread that finishes a card wakes the
// taker only when it waits for that very card. The caller wakes a thread
// only for a card handed to an empty queue: a thread that takes a card
// wakes another while cards wait behind it.

#include "printing/clsPrintEngine.h"

#include "document/clsPageSettings.h"
#include "document/layers/clsCollLayers.h"
#include "platform/databaserecordset.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "printing/printpicture.h"
#include "printing/printsurface.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vlm {

// The threads a merged run draws its cards on unless its caller says
// otherwise: a thread a core, at most 8 (a run gains little beyond).
int defaultCardThreads();

class CardThreads {
public:
    // One card to draw: its copy number, its record's number (less the start
    // record), where the paper cuts it (null for a whole card) and its record
    // alone (none draws the objects as they stand).
    struct Card {
        int64_t sequence = 0;
        int64_t recordNumber = 0;
        QRect onPaper;
        std::unique_ptr<Recordset> record;
    };
    // A card drawn: what the surface prints of it (PrintSurface::
    // preparedPicture: a null picture when it could not be drawn), its
    // objects' drawing notes, the boxes its drawing would have shown, and
    // the failure that ended its drawing (none when it ended).
    struct Drawn {
        PrintPicture printed;
        QList<DrawingNote> notes;
        HeldMessages messages;
        std::exception_ptr failure;
    };

    // The threads, at most that many, each with its copy of the layers and
    // page settings, drawing at the scale for the surface the cards of a
    // merged run (its objects take their records) or of a numbered one (its
    // objects take only their numbers).
    CardThreads(const clsCollLayers &layers, const clsPageSettings &pageSettings, CardScale scale,
                const PrintSurface &surface, int threads, bool merged = true);
    // Stops the threads; cards not taken are dropped.
    ~CardThreads();
    CardThreads(const CardThreads &) = delete;
    CardThreads &operator=(const CardThreads &) = delete;

    // The threads that draw now.
    int threads() const;
    // How many cards may be handed in and not taken: a few megabytes of the
    // largest print form drawn so far a thread (of the card's size before
    // the first), at least 2 and at most 8 a thread.
    int cardsAhead() const;
    // Hands a card to the threads.
    void draw(Card card);
    // The card handed in first of those not taken, once drawn.
    Drawn take();

private:
    // What a thread draws with; freed when the thread ends.
    struct Drawing {
        clsCollLayers layers;
        clsPageSettings pageSettings;
        clsPrintEngine engine;
        PictureBox card;
        QRect drawn; // where the last card drew on the card picture
    };
    struct Worker {
        int index = 0; // the threads beyond the count that may draw end
        std::unique_ptr<Drawing> drawing;
        std::thread thread;
    };
    struct Waiting {
        int64_t number = 0; // in the order handed in
        Card card;
        int drawingThreads = 0; // that drew when a thread took it
    };
    struct Done {
        Drawn drawn;
        Card card;                // kept to be drawn again
        bool memoryShort = false; // its drawing ran short of memory
        int drawingThreads = 0;   // that drew at the time
    };
    // Ends the threads that run, dropping the cards not drawn.
    void stop();
    void work(Worker &worker);
    // The next card for the worker; none when it is to end.
    std::optional<Waiting> next(const Worker &worker);
    // Draws the card; true when its drawing ran short of memory.
    bool drawOne(Drawing &drawing, const Card &card, Drawn &drawn);
    // Keeps the size of the largest print form drawn.
    void notePrinted(const PrintPicture &printed);
    // Whether the card taken, drawn short of memory, is drawn again: with
    // half as many threads drawing, unless it was drawn by more than draw
    // now; drawn by one, it is refused.
    bool drawnAgain(Done &done);
    // The card cannot be drawn: no print form, and its drawing says why.
    static void refuse(Drawn &drawn);

    CardScale scale_;
    const PrintSurface &surface_;
    qint64 cardBytes_ = 1;                  // a card's picture
    std::atomic<qint64> largestPrinted_{0}; // the largest print form drawn; 0 before the first
    bool merged_;
    std::vector<std::unique_ptr<Worker>> workers_;
    // The cards waiting to be drawn, the threads that may draw and whether
    // they stop.
    mutable std::mutex waitingMutex_;
    std::condition_variable cardsWaiting_;
    std::deque<Waiting> waiting_;
    int drawingThreads_ = 0;
    int busy_ = 0; // the threads drawing a card
    bool stopping_ = false;
    int64_t handedIn_ = 0; // the caller's alone
    // The cards drawn and not taken, by their number, the number the taker
    // waits for and whether it waits.
    std::mutex drawnMutex_;
    std::condition_variable cardDrawn_;
    std::map<int64_t, Done> drawnCards_;
    int64_t takenOut_ = 0;
    bool taking_ = false;
};

} // namespace vlm
