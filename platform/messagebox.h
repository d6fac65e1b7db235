#pragma once
// The Qt box that the program's message service shows for a request, for
// the service itself and for pictures of the boxes.

#include "platform/messages.h"

#include <memory>

class QMessageBox;

namespace vlm {

// The box of a request over the active window, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageRequest &request);

} // namespace vlm
