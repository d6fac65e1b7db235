#pragma once
// Drives the modal dialog that a call opens: once the dialog shows, the
// action runs on it (clicking its buttons, pressing keys). The dialog is
// looked for until the call returns, since a call may let events run (a
// question to the printing system, a busy machine) before its dialog shows.
// A dialog that the action leaves open is rejected, so that no test waits on
// it, and counts as a failure; so does a call that opens no dialog. The
// progress of a print run that takes long (frmPrintProgress) is passed by:
// it asks nothing.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vlm::test {

template <typename Call> auto onModalDialog(const std::function<void(QDialog &)> &action, Call &&call)
{
    bool acted = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() == QLatin1String("frmPrintProgress"))
            return;
        watch.stop();
        acted = true;
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog " << dialog->objectName().toStdString() << " stayed open";
            dialog->reject();
        }
    });
    watch.start();
    auto result = call();
    QCoreApplication::processEvents();
    watch.stop();
    EXPECT_TRUE(acted) << "the call opened no modal dialog";
    return result;
}

} // namespace vlm::test
