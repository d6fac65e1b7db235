// The card threads on their own: cards come back in the order they were
// handed in whatever thread drew them, a card whose drawing throws comes
// back with its failure in its turn and the others still print, a card
// drawn short of memory is drawn again with fewer threads, the threads stop
// with cards in flight, and a merged preview that pages back
// and forth shows each page's own cards.

#include "printing/cardthreads.h"
#include "printing/sheetcomposer.h"

#include "platform/picturebudget.h"
#include "printing/pdffilesurface.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/cardfixture.h"
#include "tests/support/scriptedmessages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace cardtest;
using vlm::CardThreads;
using vlm::RecordingSurface;

namespace {

// What a drawing throws past every boundary the engine keeps.
struct Refused {
    int32_t sequence;
};

class CardThreadsTest : public CardTest {
protected:
    // The design: one box that takes the copy number, and whatever a render
    // of it does besides.
    void makeCard(const std::function<void(int32_t)> &onRender = {})
    {
        makeDocument(1, 1, {box(CopyNumberSlot, [&](CardBox &b) {
                         if (onRender)
                             b.onRender = std::make_shared<const std::function<void(int32_t)>>(onRender);
                     })});
    }
    std::unique_ptr<CardThreads> threadsOf(int count) { return threadsOn(printer, count); }
    std::unique_ptr<CardThreads> threadsOn(const vlm::PrintSurface &surface, int count)
    {
        return std::make_unique<CardThreads>(document.getDocumentLayers(), document.getPageSettings(),
                                             CardScale::Full, surface, count);
    }
    static CardThreads::Card card(int64_t sequence) { return {sequence, 0, QRect(), nullptr}; }
    // Hands that many cards in and takes each back, drawn for its number.
    static void expectCardsInOrder(CardThreads &threads, int cards)
    {
        for (int s = 0; s < cards; ++s)
            threads.draw(card(s));
        for (int s = 0; s < cards; ++s) {
            const CardThreads::Drawn drawn = threads.take();
            ASSERT_FALSE(drawn.failure);
            EXPECT_EQ(colorIn(drawn.printed.image, CopyNumberSlot), numberColor(s)) << "card " << s;
        }
    }

    RecordingSurface printer{8.5, 11, true};
};

} // namespace

TEST_F(CardThreadsTest, CardsComeBackInTheOrderHandedIn)
{
    makeCard();
    for (const int count : {1, 3, 8}) {
        SCOPED_TRACE(testing::Message() << count << " threads");
        const std::unique_ptr<CardThreads> threads = threadsOf(count);
        EXPECT_EQ(threads->threads(), count);
        expectCardsInOrder(*threads, 40);
    }
}

TEST_F(CardThreadsTest, TheCardsAheadFollowTheSizeOfThePrintFormsDrawn)
{
    // A thread's cards ahead hold at most a few megabytes of print forms, at
    // least 2 and at most 8 of them; before a card is drawn its form is
    // taken to be as large as the card's picture (600 x 300 pixels of 32
    // bits: 5 cards). The recording keeps each card as it is, a PDF file
    // as few colours (a byte a pixel: 8).
    makeCard();
    constexpr int Width = 2 * DesignWidth, Height = 2 * DesignHeight;
    document.getPageSettings().setDocumentDimensions(0, Width, Height, 300);
    const vlm::PdfFileSurface pdf(document.getPageSettings(), QStringLiteral("/nonexistent/ahead.pdf"));
    constexpr qint64 AheadBytes = qint64(4) << 20;
    struct Case {
        const char *surface;
        const vlm::PrintSurface *on;
        int ahead; // a thread, once a card is drawn
    };
    for (const Case &c : {Case{"recording", &printer, 5}, Case{"PDF file", &pdf, 8}}) {
        SCOPED_TRACE(c.surface);
        constexpr int Threads = 2;
        const std::unique_ptr<CardThreads> threads = threadsOn(*c.on, Threads);
        EXPECT_EQ(threads->cardsAhead(), Threads * 5);
        threads->draw(card(0));
        const CardThreads::Drawn drawn = threads->take();
        ASSERT_FALSE(drawn.printed.image.isNull());
        EXPECT_EQ(threads->cardsAhead(), Threads * c.ahead);
        const qint64 form = drawn.printed.image.sizeInBytes() + drawn.printed.faxCoded.size();
        EXPECT_LE(c.ahead * form, AheadBytes) << c.ahead << " x " << form;
    }
}

TEST_F(CardThreadsTest, ACardWhoseDrawingThrowsComesBackWithItsFailureInItsTurn)
{
    makeCard([](int32_t sequence) {
        if (sequence == 3 || sequence == 7)
            throw Refused{sequence};
    });
    const std::unique_ptr<CardThreads> threads = threadsOf(4);
    for (int s = 0; s < 12; ++s)
        threads->draw(card(s));
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE(testing::Message() << "card " << s);
        const CardThreads::Drawn drawn = threads->take();
        if (s == 3 || s == 7) {
            ASSERT_TRUE(drawn.failure);
            try {
                std::rethrow_exception(drawn.failure);
            } catch (const Refused &refused) {
                EXPECT_EQ(refused.sequence, s);
            }
        } else {
            ASSERT_FALSE(drawn.failure);
            EXPECT_EQ(colorIn(drawn.printed.image, CopyNumberSlot), numberColor(s));
        }
    }
}

TEST_F(CardThreadsTest, ACardDrawnShortOfMemoryIsDrawnAgainWithFewerThreadsAtOnce)
{
    // As a system whose memory holds one card's pictures at a time: a card
    // drawn while another is drawn finds no memory for its pictures.
    std::atomic<int> drawing{0};
    std::atomic<int> renders{0};
    makeCard([&](int32_t) {
        ++renders;
        const int beside = drawing++;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (beside > 0)
            vlm::noteMemoryShort();
        --drawing;
    });
    const std::unique_ptr<CardThreads> threads = threadsOf(8);
    ASSERT_EQ(threads->threads(), 8);
    constexpr int Cards = 24;
    expectCardsInOrder(*threads, Cards);
    // Fewer threads draw once a card ran short, and the cards that ran
    // short were drawn again.
    EXPECT_LT(threads->threads(), 8);
    EXPECT_GT(renders.load(), Cards);
}

TEST_F(CardThreadsTest, TheThreadsStopWithCardsInFlight)
{
    // Each of the two threads holds a card in the middle of its drawing
    // until the gate opens; eighteen more wait to be drawn.
    std::mutex mutex;
    std::condition_variable changed;
    int drawing = 0;
    bool open = false;
    std::atomic<int> rendered{0};
    makeCard([&](int32_t) {
        std::unique_lock lock(mutex);
        ++drawing;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        ++rendered;
    });
    std::unique_ptr<CardThreads> threads = threadsOf(2);
    for (int s = 0; s < 20; ++s)
        threads->draw(card(s));
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return drawing == 2; }));
    }
    // The gate opens once the threads are told to stop, while the
    // destructor waits for them.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    });
    threads.reset();
    opener.join();
    // The two cards in flight were finished; the others were dropped.
    EXPECT_EQ(rendered.load(), 2);
    EXPECT_EQ(drawing, 2);
}

TEST_F(CardThreadsTest, APreviewThatPagesBackShowsEachPagesOwnCards)
{
    makeDocument(2, 2,
                 {box(FieldSlot, [](CardBox &b) { b.linked = true; }), box(CopyNumberSlot), box(PlainSlot)});
    setRun(1, 0, 9, 10, PrintSequence::Interleaved); // ten records, four a page: three pages
    std::unique_ptr<vlm::Recordset> records = people(10);
    RecordingSurface preview = RecordingSurface::previewOf(document.getPageSettings());
    vlm::SheetComposer composer(document, preview, vlm::CardKind::Merged, CardScale::Quarter, records.get());
    composer.setCardThreads(4);
    for (const int64_t page : {2, 0, 1, 0, 2}) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const qsizetype before = preview.pictures().size();
        ASSERT_TRUE(composer.composePage(page));
        EXPECT_EQ(composer.cardThreadsDrawing(), 4);
        const qsizetype cards = page == 2 ? 2 : 4;
        ASSERT_EQ(preview.pictures().size(), before + cards);
        for (qsizetype c = 0; c < cards; ++c) {
            const int record = int(4 * page + c);
            const QImage &picture = preview.pictures()[before + c].picture;
            EXPECT_EQ(colorIn(picture, FieldSlot, 4), personColor(record)) << "card " << c;
            EXPECT_EQ(colorIn(picture, CopyNumberSlot, 4), numberColor(record)) << "card " << c;
        }
    }
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}
