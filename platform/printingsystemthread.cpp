#include "platform/printingsystemthread.h"

#include "platform/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vlm {

QString printingSystemDoesNotAnswer()
{
    return QStringLiteral("The printing system does not answer.");
}

namespace detail {
namespace {

// One question handed to the thread.
struct Question {
    std::function<void()> work;
    bool quiet = false; // asked while the window starts: nobody is told
    bool done = false;
    bool givenUp = false; // its asker stopped waiting before it was done
};

// The thread that asks the printing system, and the questions waiting for
// it. It lives as long as the process: a question that the scheduler never
// answers must not hold up the program's end.
class PrintingSystemThread {
public:
    PrintingSystemThread()
    {
        std::thread([this] { serve(); }).detach();
    }

    void post(const std::shared_ptr<Question> &question)
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(question);
        wake_.notify_one();
    }
    // True when the question is done within the time.
    bool waitFor(const Question &question, std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        return answered_.wait_for(lock, time, [&] { return question.done; });
    }
    bool isDone(const Question &question)
    {
        const std::lock_guard lock(mutex_);
        return question.done;
    }
    // False when the question was done after all.
    bool giveUp(Question &question)
    {
        const std::lock_guard lock(mutex_);
        if (question.done)
            return false;
        question.givenUp = true;
        ++(question.quiet ? leftQuietly_ : givenUp_);
        return true;
    }
    // A question that was given up has not been answered yet: one that the
    // user stopped waiting for holds up every question, one left quietly the
    // quiet ones.
    bool isHeldUp(bool quiet)
    {
        const std::lock_guard lock(mutex_);
        return givenUp_ > 0 || (quiet && leftQuietly_ > 0);
    }

private:
    void serve()
    {
        for (;;) {
            std::shared_ptr<Question> question;
            bool ask = false;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !waiting_.empty(); });
                question = waiting_.front();
                waiting_.pop_front();
                ask = !question->givenUp;
            }
            if (ask)
                question->work();
            question->work = nullptr; // what it holds goes here, not on the asker's thread
            {
                const std::lock_guard lock(mutex_);
                question->done = true;
                if (question->givenUp)
                    --(question->quiet ? leftQuietly_ : givenUp_);
            }
            answered_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<std::shared_ptr<Question>> waiting_;
    int givenUp_ = 0;
    int leftQuietly_ = 0;
};

// The quiet scopes open on the window's thread.
int quietScopes = 0;

PrintingSystemThread &printingSystemThread()
{
    static PrintingSystemThread *const thread = new PrintingSystemThread;
    return *thread;
}

// Tells the user that the printing system has not answered for so long;
// true to wait on. A box still open when the answer comes closes itself.
bool waitOn(qint64 waitedMs, PrintingSystemThread &thread, const Question &question)
{
    QWidget *const under = QApplication::activeModalWidget();
    QTimer closer;
    closer.setInterval(100);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (box && box != under && thread.isDone(question))
            box->close();
    });
    closer.start();
    ChoiceRequest request;
    request.title = QStringLiteral("Vellumo");
    request.lines = {
        QStringLiteral("The printing system does not answer."),
        QStringLiteral("Vellumo has waited %1 seconds for it. Wait for it, or cancel?").arg(waitedMs / 1000)};
    request.buttons = {QStringLiteral("&Wait"), QStringLiteral("&Cancel")};
    request.defaultButton = 0;
    request.cancelButton = 1;
    request.icon = MessageIcon::Warning;
    return showChoiceBox(request) == 0;
}

} // namespace

bool runForPrintingSystem(std::function<void()> work)
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return true;
    }
    PrintingSystemThread &thread = printingSystemThread();
    const bool quiet = quietScopes > 0;
    if (thread.isHeldUp(quiet))
        return false;
    auto question = std::make_shared<Question>();
    question->work = std::move(work);
    question->quiet = quiet;
    thread.post(question);
    QElapsedTimer waited;
    waited.start();
    qint64 tellAt = quiet ? PrintingSystemQuietMs : PrintingSystemPatienceMs;
    for (;;) {
        if (thread.waitFor(*question, std::chrono::milliseconds(20)))
            return true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (waited.elapsed() < tellAt)
            continue;
        if (quiet || !waitOn(waited.elapsed(), thread, *question))
            return !thread.giveUp(*question);
        tellAt = waited.elapsed() + PrintingSystemAskAgainMs;
    }
}

} // namespace detail

QuietPrintingSystem::QuietPrintingSystem()
{
    ++detail::quietScopes;
}

QuietPrintingSystem::~QuietPrintingSystem()
{
    --detail::quietScopes;
}
} // namespace vlm
