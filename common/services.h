#pragma once
// The services of the common layer: what it asks of the main window and of
// the preferences. Each entry says who installs it and what its users get
// while none is installed.

#include "platform/service.h"

#include <QStringList>

#include <functional>

namespace modFileOperations {
class RecentFilesMenu;
}

namespace vlm {

struct DefaultFont;
class LabelStockCatalogue;

// The font that new drawing and empty rich text start with.
using DefaultFontProvider = std::function<DefaultFont()>;
// Runs before every error box.
using BeforeErrorReport = std::function<void()>;
// The screen fonts in their order.
using ScreenFontProvider = std::function<QStringList()>;

namespace services {

// The Recent files menu (common/modFileOperations.h). The main window
// installs itself while it exists (shell/frmMain); without one, the list in
// res.voi is kept and no menu is refreshed.
inline Service<modFileOperations::RecentFilesMenu *> recentFilesMenu;

// The default font (common/frmScratchPicBoxes.h), from the preferences.
// Tests and benchmarks install theirs; without one, "Arial" 8 in
// getNonTransparentColor(black).
inline Service<DefaultFontProvider> defaultFontProvider;

// Before every error box (common/modError.h). The main window installs the
// release of the active document window's mouse capture (shell/frmMain);
// without one, nothing runs first.
inline Service<BeforeErrorReport> beforeErrorReport;

// The screen fonts for the dialogs' font lists (common/screenfonts.h). The
// main window installs its hidden font list while it exists (shell/frmMain);
// without one the lists are empty.
inline Service<ScreenFontProvider> screenFontProvider;

// The catalogue of label stocks (common/labelstockcatalogue.h), for the
// page settings' layout from the label stock and the label-stock pickers.
// The main window installs clsLabels at its load and removes it at its
// unload (shell/frmMain); without one, a layout from the label stock
// changes nothing and the pickers list nothing.
inline Service<LabelStockCatalogue *> labelStockCatalogue;

// How many symbologies a barcode can be drawn in (BarcodeType 0 to one
// less than the count), from the barcode floor's table of symbologies, for
// the preferences' default barcode type. registerBarcodeObjects installs it
// at start-up; without one (0), the preferences keep any type from 0 up.
inline Service<int> barcodeTypeCount;

} // namespace services
} // namespace vlm
