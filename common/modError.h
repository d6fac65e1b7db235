#pragma once
// The one place where failures reach the user.

#include "platform/error.h"

#include <QString>

namespace modError {

// MessageKind
constexpr int Warning = 0;
constexpr int ErrorKind = 1;
constexpr int Information = 2;

// Shows the standard error box for a procedure and its error; number 0
// shows nothing. Before the box, the installed services::beforeErrorReport
// (the active document window gives up its mouse capture there) runs. On a
// thread that holds its boxes (platform/messages.h) the report waits there,
// to be made on the program's thread.
void reportError(const QString &procedure, int number, const QString &description = {});
void reportError(const QString &procedure, const vlm::Error &error);

// The text of the error box, as reportError shows it.
QString errorText(const QString &procedure, int number, const QString &description);

// A plain box with only OK, titled "Vellumo": kind 0 warning, 1 error,
// 2 information; any other kind shows nothing.
void showMessage(int kind, const QString &text);

} // namespace modError
