#pragma once
// The cards of a merged or numbered run drawn side by side: a thread a
// core, each with its own deep copy of the layers, its own page settings,
// engine and card picture, draws the cards handed to it, a merged card with
// its record read for it (Recordset::currentRecordAlone), a numbered one
// with its sequence number alone, so that no thread reads another's
// objects or the run's record set. The cards come back in the order they
// were handed in, whatever thread drew them, so the one writer (the
// composer, sheetcomposer.h) pastes them as one thread would have drawn
// them, and the printed file is the same byte for byte whatever the number
// of threads.
//
// What a card's drawing would show in a message box waits with the card
// (platform/messages.h, HeldMessages) and is shown when the writer takes it;
// a failure that ends its drawing is taken with it and thrown again there.
// The caller bounds the cards in flight (cardfeed.h: memory stays flat
// however long the run): each holds its record and, once drawn, its
// picture.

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

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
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
    // A card drawn: its picture (null when it could not be rendered), what
    // the surface prints of it, its objects' drawing notes, the boxes its
    // drawing would have shown, and the failure that ended its drawing (none
    // when it ended).
    struct Drawn {
        QImage picture;
        PrintPicture printed;
        QList<DrawingNote> notes;
        HeldMessages messages;
        std::exception_ptr failure;
    };

    // The threads, each with its copy of the layers and page settings,
    // drawing at the scale the cards of a merged run (its objects take their
    // records) or of a numbered one (its objects take only their numbers);
    // each card's picture is also made ready for the surface that prints it
    // (PrintSurface::preparedPicture).
    CardThreads(const clsCollLayers &layers, const clsPageSettings &pageSettings, CardScale scale,
                const PrintSurface &surface, int threads, bool merged = true);
    // Stops the threads; cards not taken are dropped.
    ~CardThreads();
    CardThreads(const CardThreads &) = delete;
    CardThreads &operator=(const CardThreads &) = delete;

    int threads() const { return int(workers_.size()); }
    // Hands a card to the threads.
    void draw(Card card);
    // The card handed in first of those not taken, once drawn.
    Drawn take();

private:
    struct Worker {
        clsCollLayers layers;
        clsPageSettings pageSettings;
        clsPrintEngine engine;
        PictureBox card;
        QRect drawn; // where the last card drew on the card picture
        std::thread thread;
    };
    // Ends the threads that run, dropping the cards not drawn.
    void stop();
    void work(Worker &worker);
    void drawOne(Worker &worker, Card &card, Drawn &drawn) const;

    CardScale scale_;
    const PrintSurface &surface_;
    bool merged_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;
    std::condition_variable cardsWaiting_;
    std::condition_variable cardDrawn_;
    std::deque<std::pair<int64_t, Card>> waiting_; // by the order they were handed in
    std::map<int64_t, Drawn> drawnCards_;
    int64_t handedIn_ = 0;
    int64_t takenOut_ = 0;
    bool stopping_ = false;
};

} // namespace vlm
