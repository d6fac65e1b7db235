/*
 * Shows and stores the active document window's ruler unit and ruler visibility. The constructor
 * reads both from that window's page settings. On OK, readControls writes them back, copies the
 * ruler unit to the display unit, shows or hides the four ruler pieces, redraws and lays out the
 * window, and asks the document host to refresh its controls.
 */
#include "editor/frmRulers.h"

#include "common/helpcontexts.h"
#include "document/clsPageSettings.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modRulers.h"
#include "editor/pictureboxwidget.h"
#include "editor/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// A unit's position in this list is the number stored in the page settings, and readControls finds
// it by text, so the order and the spelling must stay as they are.
const QStringList ScaleModes = {QStringLiteral("Pixels"), QStringLiteral("Inches"),
                                QStringLiteral("Centimeters"), QStringLiteral("Milimeters")};

} // namespace

frmRulers::frmRulers(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmRulers"), QStringLiteral("Ruler Properties"),
                     HelpContext::RulerProperties, parent)
{
    auto *frame = new QGroupBox(QStringLiteral("Scale Mode"), this);
    cboScaleMode_ = new QComboBox(frame);
    cboScaleMode_->setObjectName(QStringLiteral("cboScaleMode"));
    cboScaleMode_->setAccessibleName(QStringLiteral("Scale Mode"));
    cboScaleMode_->addItems(ScaleModes);
    auto *inside = new QVBoxLayout(frame);
    inside->addWidget(cboScaleMode_);
    chkShowRulers_ = new QCheckBox(QStringLiteral("Show Rulers"), this);
    chkShowRulers_->setObjectName(QStringLiteral("chkShowRulers"));
    chkShowRulers_->setAccessibleName(QStringLiteral("Show Rulers"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addWidget(chkShowRulers_);
    column->addLayout(buttonRow());
    setFixedSize(sizeHint());

    // Without an active window the controls keep their defaults: the first unit, unchecked.
    if (const frmVLDoc *window = modDocumentManagement::activeDocumentWindow()) {
        const clsPageSettings &settings = window->getPageSettings();
        // A stored mode outside 0 to 3 leaves no unit selected, and readControls then finds no
        // index and keeps the stored mode.
        cboScaleMode_->setCurrentIndex(settings.getRulerScaleMode());
        chkShowRulers_->setChecked(settings.getRulerVisibility());
    }
}

bool frmRulers::readControls()
{
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    // The active window is looked up again on OK, since it may have changed or closed while the
    // dialog was open.
    if (!window)
        return true;
    clsPageSettings &settings = window->getPageSettings();
    const int unit = ScaleModes.indexOf(cboScaleMode_->currentText(), 0);
    if (unit >= 0)
        settings.setRulerScaleMode(unit);
    // The display unit is copied from the stored ruler unit even when the unit was not changed.
    settings.setDisplayScaleMode(settings.getRulerScaleMode());
    const bool shown = chkShowRulers_->isChecked();
    settings.setRulerVisibility(shown);
    // The horizontal and vertical rulers and the picH and picV pieces are shown or hidden
    // together.
    for (QWidget *piece :
         {static_cast<QWidget *>(window->frame().picRuler), static_cast<QWidget *>(window->frame().picRulerV),
          static_cast<QWidget *>(window->frame().picH), static_cast<QWidget *>(window->frame().picV)})
        piece->setVisible(shown);
    // Rulers are drawn only when shown. Form_Resize then lays the window out for the space they
    // take or give back.
    if (shown)
        modRulers::DisplayRulers(window);
    window->Form_Resize();
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(window);
    return true;
}
