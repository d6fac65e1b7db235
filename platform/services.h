#pragma once
// The services of the platform layer: what it asks of the program, or of a
// test, in place of the system's own. Each entry says who installs it and
// what its users get while none is installed.

#include "platform/service.h"

#include <functional>

class QString;

namespace vlm {

class MessageService;
class PrinterSystem;

// Hears (function, message) when the blit library cannot be loaded.
using ImageLibraryFailure = std::function<void(const QString &function, const QString &message)>;

namespace services {

// Message boxes (platform/messages.h). The test main installs the scripted
// boxes, the render tool its own; without one, Qt message boxes.
inline Service<MessageService *> messageService;

// The printing system (platform/printers.h). Tests and benchmarks install
// scripted systems; without one, Qt's printer information. The printer
// driver starts afresh when the serial changes.
inline Service<PrinterSystem *> printerSystem;

// The failure handler of the blit library (platform/vlmimg.h). The scratch
// pool installs the error reporter as it loads (common/frmScratchPicBoxes);
// without one a failure to load goes unheard.
inline Service<ImageLibraryFailure> imageLibraryFailure;

} // namespace services
} // namespace vlm
