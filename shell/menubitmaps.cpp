// The pictures of the menu entries and of the command toolbars' buttons.

#include "editor/tooltable.h"
#include "shell/actionregistry.h"
#include "shell/commandpictures.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QIcon>

namespace {

// Pairs an action name or toolbar key with the picture key that vlm::commandPicture looks up.
struct Picture {
    const char *name; // a menu entry, or a toolbar button's key
    const char *key;  // the picture's key
};

// The menu entries that show a picture beside their caption; the tools'
// are the tool table's.
const Picture MenuPictures[] = {
    {"FileNew", "FILE NEW"},
    {"FileOpen", "FILE OPEN"},
    {"FileClose", "FILE CLOSE"},
    {"FileSave", "FILE SAVE"},
    {"EditUndo", "EDIT UNDO"},
    {"EditRedo", "EDIT REDO"},
    {"EditCut", "EDIT CUT"},
    {"EditCopy", "EDIT COPY"},
    {"EditPaste", "EDIT PASTE"},
    {"EditDelete", "EDIT DELETE"},
    {"EditProperties", "OBJECT PROPERTIES"},
    {"EditBF", "EDIT BF"},
    {"EditSB", "EDIT SB"},
    {"ObjectsAlignObjLeft", "ALIGN LEFT"},
    {"ObjectsAlignObjCentre", "ALIGN CENTER"},
    {"ObjectsAlignObjRight", "ALIGN RIGHT"},
    {"ObjectsAlignObjTop", "ALIGN TOP"},
    {"ObjectsAlignObjMiddle", "ALIGN MIDDLE"},
    {"ObjectsAlignObjBottom", "ALIGN BOTTOM"},
    {"ObjectsAlignDocLeft", "ALIGN LEFT DOC"},
    {"ObjectsAlignDocCentre", "ALIGN CENTER DOC"},
    {"ObjectsAlignDocRight", "ALIGN RIGHT DOC"},
    {"ObjectsAlignDocTop", "ALIGN TOP DOC"},
    {"ObjectsAlignDocMiddle", "ALIGN MIDDLE DOC"},
    {"ObjectsAlignDocBottom", "ALIGN BOTTOM DOC"},
    {"EditStretchWidth", "STRETCH TO WIDTH"},
    {"EditStretchHeight", "STRETCH TO HEIGHT"},
    {"EditStretchBoth", "STRETCH TO BOTH"},
    {"LayersAddLayer", "LAYER ADD"},
    {"LayersAddPaintLayer", "LAYER PAINT"},
    {"LayerMoveOneUp", "LAYER RAISE"},
    {"LayerMoveOneDown", "LAYER LOWER"},
    {"LayerPrevious", "LAYER PREVIOUS"},
    {"LayerNext", "LAYER NEXT"},
    {"DocumentsDocumentSettings", "DOCUMENT SETTINGS"},
    {"PrintPageSettings", "PAGE SETTINGS"},
    {"PrintPreview", "PRINT PREVIEW"},
    {"PrintPrinterSettings", "PRINT SETTINGS"},
    {"PrintBulkPrintOptions", "BULK PRINTING"},
};

// The pictures of the command toolbars' buttons, by their keys.
const Picture ButtonPictures[] = {
    {"NEW", "FILE NEW"},
    {"OPEN", "FILE OPEN"},
    {"SAVE", "FILE SAVE"},
    {"CUT", "EDIT CUT"},
    {"COPY", "EDIT COPY"},
    {"PASTE", "EDIT PASTE"},
    {"UNDO", "EDIT UNDO"},
    {"REDO", "EDIT REDO"},
    {"PAGESETUP", "PAGE SETTINGS"},
    {"BULKPRINTING", "BULK PRINTING"},
    {"PRINT", "PRINT SETTINGS"},
    {"PREVIEW", "PRINT PREVIEW"},
    {"LAYERS", "LAYERS"},
    {"LAYERPREVIEW", "LAYERPREVIEW"},
    {"DOCUMENTSETTINGS", "DOCUMENT SETTINGS"},
    {"DATABASE", "DATABASE"},
    {"RULER PROPERTIES", "RULER PROPERTIES"},
    {"GRID PROPERTIES", "GRID PROPERTIES"},
    {"SB", "EDIT SB"},
    {"BF", "EDIT BF"},
    {"DELETE", "EDIT DELETE"},
    {"ALIGNOBJLEFT", "ALIGN LEFT"},
    {"ALIGNOBJCENTRE", "ALIGN CENTER"},
    {"ALIGNOBJRIGHT", "ALIGN RIGHT"},
    {"ALIGNOBJTOP", "ALIGN TOP"},
    {"ALIGNOBJMIDDLE", "ALIGN MIDDLE"},
    {"ALIGNOBJBOTTOM", "ALIGN BOTTOM"},
    {"ALIGNDOCLEFT", "ALIGN LEFT DOC"},
    {"ALIGNDOCCENTRE", "ALIGN CENTER DOC"},
    {"ALIGNDOCRIGHT", "ALIGN RIGHT DOC"},
    {"ALIGNDOCTOP", "ALIGN TOP DOC"},
    {"ALIGNDOCMIDDLE", "ALIGN MIDDLE DOC"},
    {"ALIGNDOCBOTTOM", "ALIGN BOTTOM DOC"},
    {"SHOWGRID", "SHOWGRID"},
    {"RULERS", "RULERS"},
    {"HIGHLIGHT ACTIVE LAYER", "HIGHLIGHT ACTIVE LAYER"},
    {"STRETCH TO WIDTH", "STRETCH TO WIDTH"},
    {"STRETCH TO HEIGHT", "STRETCH TO HEIGHT"},
    {"STRETCH TO BOTH", "STRETCH TO BOTH"},
};

} // namespace

// Sets the toolbar buttons' pictures first, then the menu entries', then the tools'. The order
// matters: an entry whose action a button shares ends up with its picture visible in menus. Always
// answers true, as a load step.
bool frmMain::setMenuBitmaps()
{
    // A button that runs a menu entry shares its action: its picture stays
    // out of the menu unless the entry has a picture of its own.
    for (const char *toolbar : {vlm::Toolbar::MenuOptions, vlm::Toolbar::Properties})
        for (const Picture &picture : ButtonPictures)
            if (QAction *button = actions_->button(QLatin1String(toolbar), QLatin1String(picture.name))) {
                button->setIcon(QIcon(vlm::commandPicture(QLatin1String(picture.key))));
                button->setIconVisibleInMenu(false);
            }
    // The action is used without a null check, so every name given here must be registered.
    auto show = [this](const char *name, const char *key) {
        QAction *entry = actions_->action(QLatin1String(name));
        entry->setIcon(QIcon(vlm::commandPicture(QLatin1String(key))));
        entry->setIconVisibleInMenu(true);
    };
    for (const Picture &picture : MenuPictures)
        show(picture.name, picture.key);
    // Tool rows without an action are skipped. The others show their menuPicture.
    for (const vlm::ToolRow &tool : vlm::toolTable())
        if (tool.action)
            show(tool.action, tool.menuPicture);
    return true;
}
