#include "printing/cardthreads.h"

#include <algorithm>

namespace vlm {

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
    // The copies are made here, on the caller's thread, before any thread
    // draws: none reads the document afterwards.
    for (int i = 0; i < std::max(threads, 1); ++i) {
        auto worker = std::make_unique<Worker>();
        worker->layers.assignObject(layers);
        worker->pageSettings.assignObject(pageSettings);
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
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    cardsWaiting_.notify_all();
    for (const std::unique_ptr<Worker> &worker : workers_)
        if (worker->thread.joinable())
            worker->thread.join();
}

void CardThreads::draw(Card card)
{
    {
        const std::lock_guard lock(mutex_);
        waiting_.emplace_back(handedIn_++, std::move(card));
    }
    cardsWaiting_.notify_one();
}

CardThreads::Drawn CardThreads::take()
{
    std::unique_lock lock(mutex_);
    cardDrawn_.wait(lock, [&] { return drawnCards_.count(takenOut_) > 0; });
    const auto found = drawnCards_.find(takenOut_);
    Drawn drawn = std::move(found->second);
    drawnCards_.erase(found);
    ++takenOut_;
    return drawn;
}

void CardThreads::work(Worker &worker)
{
    for (;;) {
        std::pair<int64_t, Card> next;
        {
            std::unique_lock lock(mutex_);
            cardsWaiting_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            if (stopping_)
                return;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        Drawn drawn;
        drawOne(worker, next.second, drawn);
        next.second.record.reset();
        {
            const std::lock_guard lock(mutex_);
            drawnCards_.emplace(next.first, std::move(drawn));
        }
        cardDrawn_.notify_all();
    }
}

void CardThreads::drawOne(Worker &worker, Card &card, Drawn &drawn) const
{
    const HoldingMessages holding(drawn.messages);
    FailedObjects failed;
    try {
        failed = merged_ ? worker.engine.renderCardObjects(worker.layers, worker.pageSettings, card.sequence,
                                                           card.recordNumber, card.record.get(), card.onPaper)
                         : worker.engine.generateAutoNumbersPerCopy(worker.pageSettings, worker.layers,
                                                                    card.sequence, card.onPaper);
    } catch (...) {
        worker.engine.takeDrawingNotes(); // of a card that is not drawn
        drawn.failure = std::current_exception();
        return;
    }
    drawn.notes = worker.engine.takeDrawingNotes();
    try {
        if (clsPrintEngine::renderCard(worker.layers, worker.pageSettings, worker.card, scale_, failed,
                                       &worker.drawn)) {
            drawn.picture = worker.card.image();
            drawn.printed = surface_.preparedPicture(drawn.picture);
        }
    } catch (...) {
        drawn.failure = std::current_exception();
        worker.drawn = QRect(0, 0, worker.card.width(), worker.card.height()); // drawn in part, maybe
    }
}

} // namespace vlm
