/*
 * Steers the current document host's progress bar; each function looks the bar up afresh and does
 * nothing without a host, while ProgressBarSteps hands advanceProgressBar to the file-progress
 * service for as long as it lives.
 */
#include "editor/fileprogressbar.h"

#include "document/services.h"
#include "editor/documenthost.h"
#include "editor/services.h"

#include <QProgressBar>

namespace vlm {
namespace {

QProgressBar *progressBar()
{
    DocumentHost *host = services::documentHost.current();
    return host ? host->progressBar() : nullptr;
}

} // namespace

void showProgressBar(bool visible)
{
    if (QProgressBar *bar = progressBar()) {
        if (visible)
            bar->setValue(0);
        bar->setVisible(visible);
    }
}

void advanceProgressBar(int32_t step)
{
    // A step that would pass the maximum is dropped whole, not clamped: at value 95 with maximum
    // 100, a step of 10 leaves 95.
    if (QProgressBar *bar = progressBar(); bar && bar->value() + step <= bar->maximum())
        bar->setValue(bar->value() + step);
}

void fillProgressBar()
{
    if (QProgressBar *bar = progressBar())
        bar->setValue(bar->maximum());
}

ProgressBarSteps::ProgressBarSteps()
{
    services::fileProgress.install(&advanceProgressBar);
}

ProgressBarSteps::~ProgressBarSteps()
{
    services::fileProgress.install({});
}

} // namespace vlm
