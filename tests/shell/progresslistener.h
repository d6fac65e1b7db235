#pragma once
// Listening to a run's progress dialog as a screen reader does, through the
// accessibility bus, while the run goes on, and pressing its Cancel once
// enough was heard.

#include "shell/print/frmPrintProgress.h"
#include "tests/shell/printfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <vector>

namespace progresstest {

// What the accessibility bus reads of a widget.
inline QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? face->text(QAccessible::Name) : QString();
}

// What a screen reader heard of the progress dialog at one moment.
struct Heard {
    QString caption;
    QString page;
    QString card;
    QString pass; // "" while hidden
};

// The progress dialog while it shows, else nullptr.
inline frmPrintProgress *shownProgress()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *progress = qobject_cast<frmPrintProgress *>(top); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Listens to the progress dialog every 20 ms while the run goes on; once
// `enough` says so of what it heard, it presses Cancel.
class Listener {
public:
    explicit Listener(std::function<bool(const std::vector<Heard> &)> enough)
        : enough_(std::move(enough))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { listen(); });
        timer_.start();
    }
    const std::vector<Heard> &heard() const { return heard_; }
    bool cancelled() const { return cancelled_; }

private:
    void listen()
    {
        frmPrintProgress *progress = shownProgress();
        if (!progress || cancelled_)
            return;
        auto *pass = progress->findChild<QLabel *>(QStringLiteral("lblPass"));
        heard_.push_back({accessibleName(progress),
                          accessibleName(progress->findChild<QLabel *>(QStringLiteral("lblPage"))),
                          accessibleName(progress->findChild<QLabel *>(QStringLiteral("lblCard"))),
                          pass && pass->isVisible() ? accessibleName(pass) : QString()});
        if (enough_(heard_)) {
            cancelled_ = true;
            printtest::click(*progress, "cmdCancel");
        }
    }

    std::function<bool(const std::vector<Heard> &)> enough_;
    QTimer timer_;
    std::vector<Heard> heard_;
    bool cancelled_ = false;
};

// "Card 25 of 2000" -> 25.
inline int64_t counted(const QString &line)
{
    return line.section(' ', 1, 1).toLongLong();
}

} // namespace progresstest
