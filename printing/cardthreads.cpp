#include "printing/cardthreads.h"

#include "common/modError.h"
#include "platform/memoryroom.h"
#include "platform/picturebudget.h"
#include "platform/rounding.h"

#include <algorithm>
#include <new>

namespace vlm {
namespace {

// The print forms that a thread's cards ahead may hold, and the fewest and
// most cards ahead a thread: a card that keeps its thread waiting (a long
// record, a thread the system put aside) holds up only the cards behind it
// while the other threads go on.
constexpr qint64 AheadBytes = qint64(4) << 20;
constexpr int FewestAhead = 2;
constexpr int MostAhead = 8;
// What a thread takes besides its pictures: its stack, its font measures
// and pools.
constexpr qint64 ThreadBytes = qint64(16) << 20;
// What a thread maps besides, which a limit on address space counts whole:
// its stack and the C library's heap for it, each reserved at once.
constexpr qint64 ThreadMapping = qint64(8 + 64) << 20;

qint64 cardBytes(const clsPageSettings &pageSettings, CardScale scale)
{
    const double shrink = scale == CardScale::Quarter ? 4 : 1;
    return qint64(roundHalfEven(pageSettings.getDocumentWidth() / shrink))
           * roundHalfEven(pageSettings.getDocumentHeight() / shrink) * 4;
}

} // namespace

int defaultCardThreads()
{
    constexpr unsigned MostThreads = 8;
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads));
}

CardThreads::CardThreads(const clsCollLayers &layers, const clsPageSettings &pageSettings, CardScale scale,
                         const PrintSurface &surface, int threads, bool merged)
    : scale_(scale)
    , surface_(surface)
    , merged_(merged)
{
    // Each thread holds its card, a picture of each layer, and its cards
    // ahead, within half the room the process has.
    const qint64 card = std::max<qint64>(cardBytes(pageSettings, scale), 1);
    cardBytes_ = card;
    const qint64 ahead = std::max(AheadBytes, FewestAhead * card);
    const qint64 perThread = card * (1 + layers.getNumberOfLayers()) + ahead + ThreadBytes;
    const qint64 fit =
        std::min(memoryRoom() / 2 / perThread, addressSpaceRoom() / 2 / (perThread + ThreadMapping));
    drawingThreads_ = int(std::clamp<qint64>(fit, 1, std::max(threads, 1)));
    // The copies are made here, on the caller's thread, before any thread
    // draws: none reads the document afterwards.
    for (int i = 0; i < drawingThreads_; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->index = i;
        worker->drawing = std::make_unique<Drawing>();
        worker->drawing->layers.assignObject(layers);
        worker->drawing->pageSettings.assignObject(pageSettings);
        workers_.push_back(std::move(worker));
    }
    try {
        for (const std::unique_ptr<Worker> &worker : workers_)
            worker->thread = std::thread([this, w = worker.get()] { work(*w); });
    } catch (...) {
        stop(); // the threads that started
        throw;
    }
}

CardThreads::~CardThreads()
{
    stop();
}

void CardThreads::stop()
{
    {
        const std::lock_guard lock(waitingMutex_);
        stopping_ = true;
        waiting_.clear();
    }
    cardsWaiting_.notify_all();
    for (const std::unique_ptr<Worker> &worker : workers_)
        if (worker->thread.joinable())
            worker->thread.join();
}

int CardThreads::threads() const
{
    const std::lock_guard lock(waitingMutex_);
    return drawingThreads_;
}

int CardThreads::cardsAhead() const
{
    // Until a card is drawn, its print form is taken to be as large as the card.
    const qint64 printed = largestPrinted_.load(std::memory_order_relaxed);
    const qint64 perCard = printed > 0 ? printed : cardBytes_;
    return threads() * int(std::clamp<qint64>(AheadBytes / perCard, FewestAhead, MostAhead));
}

void CardThreads::notePrinted(const PrintPicture &printed)
{
    const qint64 bytes = std::max<qint64>(printed.image.sizeInBytes() + printed.faxCoded.size(), 1);
    qint64 largest = largestPrinted_.load(std::memory_order_relaxed);
    while (bytes > largest
           && !largestPrinted_.compare_exchange_weak(largest, bytes, std::memory_order_relaxed)) {
    }
}

void CardThreads::draw(Card card)
{
    bool first = false;
    {
        const std::lock_guard lock(waitingMutex_);
        first = waiting_.empty();
        waiting_.push_back({handedIn_++, std::move(card)});
    }
    // A thread that takes a card wakes the next for the cards behind it
    // (next), so that the caller wakes one thread, not one a card.
    if (first)
        cardsWaiting_.notify_one();
}

CardThreads::Drawn CardThreads::take()
{
    for (;;) {
        Done done;
        {
            std::unique_lock lock(drawnMutex_);
            taking_ = true;
            cardDrawn_.wait(lock, [&] { return drawnCards_.count(takenOut_) > 0; });
            taking_ = false;
            const auto found = drawnCards_.find(takenOut_);
            done = std::move(found->second);
            drawnCards_.erase(found);
        }
        if (!drawnAgain(done)) {
            const std::lock_guard lock(drawnMutex_);
            ++takenOut_;
            return std::move(done.drawn);
        }
    }
}

bool CardThreads::drawnAgain(Done &done)
{
    if (!done.memoryShort)
        return false;
    {
        const std::lock_guard lock(waitingMutex_);
        if (done.drawingThreads <= drawingThreads_) {
            if (drawingThreads_ == 1) {
                refuse(done.drawn); // one thread alone has no room for it
                return false;
            }
            drawingThreads_ /= 2;
        }
        // takenOut_ changes on this thread alone.
        waiting_.push_front({takenOut_, std::move(done.card)});
    }
    cardsWaiting_.notify_all(); // the threads beyond the count end
    return true;
}

void CardThreads::refuse(Drawn &drawn)
{
    drawn.printed = {};
    if (drawn.messages.isEmpty()) {
        const HoldingMessages holding(drawn.messages);
        // refuse stands for "renderCard" in failure reports.
        modError::reportError(QStringLiteral("renderCard"), ErrorNumber::NoResources);
    }
}

std::optional<CardThreads::Waiting> CardThreads::next(const Worker &worker)
{
    std::unique_lock lock(waitingMutex_);
    // No more than the count draw at once: those beyond it finish their
    // cards first.
    cardsWaiting_.wait(lock, [&] {
        return stopping_ || worker.index >= drawingThreads_ || (!waiting_.empty() && busy_ < drawingThreads_);
    });
    std::optional<Waiting> next;
    if (!stopping_ && worker.index < drawingThreads_) {
        next = std::move(waiting_.front());
        waiting_.pop_front();
        next->drawingThreads = drawingThreads_;
        ++busy_;
    }
    // The cards behind it wake another thread.
    const bool more = !stopping_ && !waiting_.empty();
    lock.unlock();
    if (more)
        cardsWaiting_.notify_one();
    return next;
}

void CardThreads::work(Worker &worker)
{
    while (std::optional<Waiting> next = this->next(worker)) {
        Done done;
        done.memoryShort = drawOne(*worker.drawing, next->card, done.drawn);
        done.drawingThreads = next->drawingThreads;
        {
            const std::lock_guard lock(waitingMutex_);
            // A thread waits for this one to finish only after the count fell.
            if (busy_-- >= drawingThreads_)
                cardsWaiting_.notify_all();
        }
        if (done.memoryShort)
            done.card = std::move(next->card); // to be drawn again
        bool wanted = false;
        {
            const std::lock_guard lock(drawnMutex_);
            wanted = taking_ && next->number == takenOut_;
            drawnCards_.emplace(next->number, std::move(done));
        }
        if (wanted)
            cardDrawn_.notify_one();
    }
    worker.drawing.reset(); // its pictures freed for the threads that go on
}

bool CardThreads::drawOne(Drawing &drawing, const Card &card, Drawn &drawn)
{
    memoryRanShort(); // what came before this card
    const HoldingMessages holding(drawn.messages);
    const auto failed = [&drawn] {
        drawn.failure = std::current_exception();
        try {
            throw;
        } catch (const std::bad_alloc &) {
            noteMemoryShort();
        } catch (...) {
        }
    };
    FailedObjects failedObjects;
    try {
        failedObjects =
            merged_ ? drawing.engine.renderCardObjects(drawing.layers, drawing.pageSettings, card.sequence,
                                                       card.recordNumber, card.record.get(), card.onPaper)
                    : drawing.engine.generateAutoNumbersPerCopy(drawing.pageSettings, drawing.layers,
                                                                card.sequence, card.onPaper);
    } catch (...) {
        drawing.engine.takeDrawingNotes(); // of a card that is not drawn
        failed();
        return memoryRanShort();
    }
    drawn.notes = drawing.engine.takeDrawingNotes();
    try {
        if (clsPrintEngine::renderCard(drawing.layers, drawing.pageSettings, drawing.card, scale_,
                                       failedObjects, &drawing.drawn)) {
            drawn.printed = surface_.preparedPicture(drawing.card.image());
            notePrinted(drawn.printed);
        }
    } catch (...) {
        failed();
        drawing.drawn = QRect(0, 0, drawing.card.width(), drawing.card.height()); // drawn in part, maybe
    }
    return memoryRanShort();
}

} // namespace vlm
