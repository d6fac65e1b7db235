/*
 * A progress dialog for a print run or preview page, driven from inside the run. watch() hands the
 * run a callback. On each call showPlace starts the run's timer the first time, refreshes the
 * labels and bar at most every 50 ms, shows the dialog once 300 ms have passed, and lets events
 * run. Cancel and closing only set cancelled_; the next call hides the dialog and answers false,
 * which stops the run. Two statics are shared by every instance: everyRunStopped, which
 * stopEveryRun sets for good, and watchedRuns, which counts the showPlace calls that are running
 * events at the moment.
 */
#include "shell/print/frmPrintProgress.h"

#include "common/dialogbutton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

constexpr qint64 ShowAfterMs = 300;
constexpr qint64 EventsEveryMs = 50;

bool everyRunStopped = false;
int watchedRuns = 0;

QLabel *line(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

frmPrintProgress::frmPrintProgress(const QString &documentCaption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintProgress"));
    setWindowTitle(QStringLiteral("Printing ") + documentCaption);
    setWindowModality(Qt::ApplicationModal);
    lblPage_ = line(QStringLiteral("lblPage"), this);
    lblCard_ = line(QStringLiteral("lblCard"), this);
    lblPass_ = line(QStringLiteral("lblPass"), this);
    lblPass_->hide();
    pbPages_ = new QProgressBar(this);
    pbPages_->setObjectName(QStringLiteral("pbPages"));
    pbPages_->setAccessibleName(QStringLiteral("Pages printed"));
    pbPages_->setTextVisible(false);
    QPushButton *cancel = vlm::dialogButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &frmPrintProgress::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(lblPage_);
    column->addWidget(lblCard_);
    column->addWidget(lblPass_);
    column->addWidget(pbPages_);
    column->addLayout(buttons);
    setMinimumWidth(320);
}

frmPrintProgress::~frmPrintProgress() = default;

vlm::RunWatch frmPrintProgress::watch()
{
    // Both timers and the cancel flag start over, so one dialog can watch a second run afresh.
    running_.invalidate();
    shown_.invalidate();
    cancelled_ = false;
    // The callback captures this, so the run must drop it before the dialog is destroyed.
    return [this](const vlm::RunPlace &place) { return showPlace(place); };
}

void frmPrintProgress::stopEveryRun()
{
    everyRunStopped = true;
}

bool frmPrintProgress::anyRunWatched()
{
    return watchedRuns > 0;
}

void frmPrintProgress::reject()
{
    // The dialog is not closed here; the run's next call to showPlace hides it and stops the run.
    cancelled_ = true;
}

void frmPrintProgress::closeEvent(QCloseEvent *event)
{
    cancelled_ = true;
    // Closing the window is refused for the same reason: showPlace hides it at the run's next
    // card.
    event->ignore();
}

bool frmPrintProgress::showPlace(const vlm::RunPlace &place)
{
    if (!running_.isValid())
        running_.start();
    if (!cancelled_ && !everyRunStopped && (!shown_.isValid() || shown_.elapsed() >= EventsEveryMs)) {
        shown_.start();
        lblPage_->setText(QStringLiteral("Page %1 of %2").arg(place.page).arg(place.pages));
        lblCard_->setText(QStringLiteral("Card %1 of %2").arg(place.card).arg(place.cards));
        lblPass_->setText(QStringLiteral("Pass %1 of %2").arg(place.pass).arg(place.passes));
        lblPass_->setVisible(place.passes > 1);
        pbPages_->setRange(0, int(std::min<int64_t>(place.pages, INT_MAX)));
        // The bar shows the pages finished: page 1 of 4 leaves it empty, and page 4 of 4 fills it
        // to 3. Both values are capped at INT_MAX for the bar's int range.
        pbPages_->setValue(int(std::min<int64_t>(place.page - 1, INT_MAX)));
        if (!isVisible() && running_.elapsed() >= ShowAfterMs)
            show();
        // The count is raised around processEvents only, so anyRunWatched is true just while a run
        // waits on the event loop, even when it is nested.
        ++watchedRuns;
        // Until the dialog shows, the user's input is held back, so nothing can act on the
        // document mid-run.
        QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
        --watchedRuns;
    }
    if (cancelled_ || everyRunStopped) {
        hide();
        return false;
    }
    return true;
}
