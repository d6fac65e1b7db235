#pragma once
// The services of the platform layer: what it asks of the program, or of a
// test, in place of the system's own. Each entry says who installs it and
// what its users get while none is installed.

#include "platform/service.h"

#include <QtGlobal>

#include <functional>

class QString;

namespace vlm {

class ColorChooser;
class FileDialogs;
class FolderBrowser;
class HelpService;
class MessageService;
class PictureChooser;
class PrinterSetupDialog;
class PrinterSystem;
class UserSettings;

// Runs before every message box, choice box and input box is shown.
using BeforeMessageBox = std::function<void()>;

// Hears (function, message) when the blit library cannot be loaded.
using ImageLibraryFailure = std::function<void(const QString &function, const QString &message)>;

namespace services {

// Message boxes (platform/messages.h). The test main installs the scripted
// boxes, the render tool its own; without one, Qt message boxes.
inline Service<MessageService *> messageService;

// What must step aside before a box opens. The splash screen installs its
// own while it exists (shell/frmSplashScreen), so that no box of the
// start-up opens under it; without one, nothing runs first.
inline Service<BeforeMessageBox> beforeMessageBox;

// The printing system (platform/printers.h). Tests and benchmarks install
// scripted systems; without one, Qt's printer information. The printer
// driver starts afresh when the serial changes.
inline Service<PrinterSystem *> printerSystem;

// The failure handler of the blit library (platform/vlmimg.h). The scratch
// pool installs the error reporter as it loads (common/frmScratchPicBoxes);
// without one a failure to load goes unheard.
inline Service<ImageLibraryFailure> imageLibraryFailure;

// The colour dialog (platform/colorchooser.h). The test main installs the
// scripted chooser; without one, Qt's colour dialog.
inline Service<ColorChooser *> colorChooser;

// The save and open dialogs (platform/filedialogs.h). The test main
// installs scripted dialogs; without one, Qt's save dialog and the
// program's own open dialog.
inline Service<FileDialogs *> fileDialogs;

// The folder browser (platform/folderbrowser.h). Tests install scripted
// browsers; without one, Qt's folder dialog.
inline Service<FolderBrowser *> folderBrowser;

// The picture chooser (platform/picturechooser.h). The editor's "New
// Picture" dialog is installed with the property dialogs at start-up
// (editor/propertydialogs); the test main installs the scripted chooser.
// Without one every choice counts as cancelled.
inline Service<PictureChooser *> pictureChooser;

// The printer setup dialog (platform/printersetup.h). The test main installs
// the scripted dialog; without one, Qt's page setup dialog.
inline Service<PrinterSetupDialog *> printerSetup;

// The help at a context number (platform/help.h), for the help viewer to
// install; the test main installs the scripted help. Without one nothing
// opens.
inline Service<HelpService *> helpService;

// The per-user settings store (platform/usersettings.h). The test main
// installs a store in memory; without one, the user's Qt settings.
inline Service<UserSettings *> userSettings;

// Opens a web or mail address in the user's programs (platform/webaddress.h).
// Tests install a fake that records the address; without one the desktop
// opens it.
inline Service<std::function<bool(const QString &address)>> webAddressOpener;

// How many bytes a whole-file write (platform/filecontents.h) may still put
// on the disk that holds the path before the disk counts as full. Tests
// install it to write onto a full disk; without one the disk decides.
inline Service<std::function<qint64(const QString &path)>> diskSpaceLeft;

// Whether the system has a font that draws letters (platform/installedfonts.h).
// Tests install it to have none; without one the installed fonts decide.
inline Service<std::function<bool()>> fontsDrawLetters;

} // namespace services
} // namespace vlm
