/*
 * Adapts a document window to the database dialog's caller interface and shows that dialog on the
 * window's document. The caller reports that a document window exists, and when merge objects are
 * converted it clears every layer's selection and redraws all layers. After an accepted dialog,
 * the window applies its own database settings again.
 */
#include "editor/databasemanagerwindow.h"

#include "datamerge/dialogs/frmDatabase.h"
#include "document/layers/clsCollLayers.h"
#include "editor/frmVLDoc.h"

namespace vlm {
namespace {

class WindowCaller final : public DatabaseManagerCaller {
public:
    explicit WindowCaller(frmVLDoc &window)
        : window_(window)
    {
    }

    bool hasDocumentWindow() const override { return true; }

    void mergeObjectsConverted() override
    {
        clsCollLayers &layers = window_.getDocumentData()->getDocumentLayers();
        // Layers are numbered from 1 through getNumberOfLayers inclusive.
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->getObjects()->clearSelection();
        window_.redisplayCanvas(window_.getDocumentData()->getZoomValue(), true, RenderFlag::AllLayers);
    }

    void clearWizardFields() override {}

private:
    frmVLDoc &window_;
};

} // namespace

bool showDatabaseManager(frmVLDoc &window)
{
    WindowCaller caller(window);
    const bool ok = showDatabaseManager(*window.getDocumentData(), caller, &window);
    if (ok)
        window.setDatabaseSettings(window.getDatabaseSettings());
    return ok;
}

} // namespace vlm
