#pragma once
// "Printing": the progress of a print run or a preview page of a document
// window while the run's threads draw its cards. It watches the run
// (printing/runwatch.h): asked before each card, it says the page and the
// card the run is on out of how many, and the pass of an interleaved merge,
// over a bar of the pages, and lets the program's events run (every 50 ms
// at most), so that its windows repaint and answer. It appears once the run
// has taken 300 ms (a short run or page turn shows nothing), modal, so that
// nothing but its Cancel takes the user's input meanwhile; until then the
// user's input waits. Cancel, Esc and closing it stop the run before its
// next card, and so does stopEveryRun.

#include "printing/runwatch.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

class frmPrintProgress : public QDialog {
    Q_OBJECT
public:
    // Captioned "Printing" and the document's caption.
    explicit frmPrintProgress(const QString &documentCaption, QWidget *parent = nullptr);
    ~frmPrintProgress() override;

    // The watch of one run; valid while the dialog exists.
    vlm::RunWatch watch();
    bool cancelled() const { return cancelled_; }

    // Stops every run that a progress dialog watches, now and from now on
    // (the program ends).
    static void stopEveryRun();
    // Some progress dialog watches a run.
    static bool anyRunWatched();

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The watch's answer: where the run is shown, the events run.
    bool showPlace(const vlm::RunPlace &place);

    QLabel *lblPage_;
    QLabel *lblCard_;
    QLabel *lblPass_;
    QProgressBar *pbPages_;
    QElapsedTimer running_;
    QElapsedTimer shown_;
    bool cancelled_ = false;
};
