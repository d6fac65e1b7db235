#pragma once
// Drives the modal dialog that a call opens: once the dialog shows, the
// action runs on it (clicking its buttons, pressing keys). A dialog that the
// action leaves open is rejected, so that no test waits on it, and counts as
// a failure; so does a call that opens no dialog.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vlm::test {

template <typename Call> auto onModalDialog(const std::function<void(QDialog &)> &action, Call &&call)
{
    // The dialog is the first modal one other than the one open before the
    // call, looked for until it shows: the call may let events run before
    // it opens the dialog (while it waits for the printing system).
    QWidget *const before = QApplication::activeModalWidget();
    bool acted = false;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == before)
            return;
        look.stop();
        acted = true;
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog " << dialog->objectName().toStdString() << " stayed open";
            dialog->reject();
        }
    });
    look.start();
    auto result = call();
    look.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(acted) << "the call opened no modal dialog";
    return result;
}

} // namespace vlm::test
