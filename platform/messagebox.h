#pragma once
// The Qt box that the program's message service shows for a request, for
// the service itself and for pictures of the boxes.

#include "platform/messages.h"

#include <QList>

#include <memory>

class QAbstractButton;
class QMessageBox;

namespace vlm {

// The box of a request over the active window, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest &request);
// The box of a button request over the active window, not yet shown; its
// buttons in the request's order.
std::unique_ptr<QMessageBox> makeChoiceBox(const ChoiceRequest &request, QList<QAbstractButton *> &buttons);

} // namespace vlm
