/*
 * Keeps the program's document windows: it creates and captions each one, lists the open ones and
 * tracks which one was activated last. Windows are held through QPointer, so a destroyed window
 * leaves a null entry, which documentWindows skips along with windows marked closed. Activation
 * follows the document area's subWindowActivated signal: the previous window is deactivated before
 * the new one is activated. Windows call windowClosed to drop out of both the list and the
 * activation record.
 */
#include "editor/modDocumentManagement.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/numbertext.h"
#include "common/programicons.h"
#include "document/clsPageSettings.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "editor/services.h"
#include "platform/messages.h"

#include <QMdiArea>
#include <QPointer>
#include <QSize>

namespace modDocumentManagement {
namespace {

QList<QPointer<frmVLDoc>> &windows()
{
    // Created on first use, so the list exists before any window is made.
    static QList<QPointer<frmVLDoc>> made;
    return made;
}

// The window whose activation ran last.
QPointer<frmVLDoc> &activatedWindow()
{
    static QPointer<frmVLDoc> window;
    return window;
}

// A window becomes current: the one before it is deactivated first. The
// area also reports no window when the whole program loses the focus;
// that is no change of document.
void currentWindowChanged(QMdiSubWindow *subWindow)
{
    auto *window = qobject_cast<frmVLDoc *>(subWindow);
    // qobject_cast gives nullptr for a null sub-window or one that is not a document window.
    // Reactivating the window that is already recorded does nothing.
    if (!window || window->isClosed() || window == activatedWindow())
        return;
    if (frmVLDoc *previous = activatedWindow(); previous && !previous->isClosed())
        previous->deactivate();
    activatedWindow() = window;
    window->Form_Activate();
}

void followActivation(QMdiArea *area)
{
    static QPointer<QMdiArea> followed;
    // The signal is connected only when the area differs from the last one followed, so creating
    // many windows does not connect the same area twice.
    if (!area || followed == area)
        return;
    followed = area;
    QObject::connect(area, &QMdiArea::subWindowActivated, area, &currentWindowChanged);
}

// The least size of a new window out of the maximised state.
constexpr QSize SmallestWindowSize(640, 480);

void showCreationFailure(int number)
{
    vlm::MessageRequest box;
    box.icon = vlm::MessageIcon::Error;
    if (number == vlm::ErrorNumber::NoResources)
        box.text =
            QStringLiteral("Your system is unable to provide required resources for the selected document. "
                           "Please try a smaller print resolution (dpi).");
    else
        box.text =
            QStringLiteral("Error: ") + QString::number(number)
            + QStringLiteral("\r\nVellumo is unable to acquire required resources to create the selected "
                             "document. Please consult Vellumo support team.");
    vlm::showMessageBox(box);
}

bool captionInUse(const QString &caption)
{
    for (frmVLDoc *window : documentWindows())
        if (window->caption() == caption)
            return true;
    return false;
}

} // namespace

frmVLDoc *createNewDocumentWindow(const clsPageSettings &pageSettings)
{
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    QMdiArea *area = host ? host->documentArea() : nullptr;
    int32_t number = getNextDocumentNumber();
    frmVLDoc *window = nullptr;
    const auto onFailure = [&](const vlm::Error &error) {
        // Deleting the window, or nullptr if construction failed, clears its QPointer in the list,
        // so nothing of it stays open.
        delete window;
        showCreationFailure(error.number());
    };
    // No memory for the window asks for a smaller resolution; any other
    // failure counts as memory that could not be had.
    const vlm::Stopping stopping{vlm::ErrorNumber::NoResources, vlm::ErrorNumber::OutOfMemory};
    return vlm::handlingFailures(
        stopping,
        [&] {
            window = new frmVLDoc();
            window->Form_Load();
            // Loaded, it is an open document.
            windows().append(window);
            // Two windows never share a caption: a number in use gives way to
            // the next free one.
            const QString word = getDocumentTypeCaption(pageSettings.getDocumentType());
            // For example, if "Label - 3" is taken, "Label - 4" is tried next, and so on until a
            // free caption is found.
            while (captionInUse(word + QStringLiteral(" - ") + QString::number(number)))
                ++number;
            window->setCaption(word + QStringLiteral(" - ") + QString::number(number));
            window->setWindowIcon(vlm::documentIcon());
            if (area) {
                followActivation(area);
                area->addSubWindow(window);
                // It is added hidden, so the caller decides when it appears.
                window->hide();
                // Restored from maximised, a window takes most of the area,
                // and no less than a usual first size (the area is still small
                // while the main window loads).
                window->resize((area->viewport()->size() * 3 / 4).expandedTo(SmallestWindowSize));
            }
            if (host)
                host->disableSelectionCommands();
            return window;
        },
        onFailure);
}

int32_t getNextDocumentNumber()
{
    const int32_t count = openDocumentCount();
    if (count <= 0)
        return count + 1;
    static const QStringList typeWords = {QStringLiteral("Business Card "), QStringLiteral("Label "),
                                          QStringLiteral("Envelope "), QStringLiteral("Letter Head "),
                                          QStringLiteral("Barcode ")};
    int32_t result = 0;
    for (frmVLDoc *window : documentWindows()) {
        const QString caption = window->caption();
        const qsizetype dash = caption.indexOf(QLatin1Char('-'));
        // The text before the dash keeps its trailing space, for example "Label " from "Label -
        // 5", which is why the type words end with a space.
        const QString before = dash < 0 ? QString() : caption.left(dash);
        if (!typeWords.contains(before)) {
            result = count;
            continue;
        }
        const auto number = int32_t(vlm::leadingNumber(QStringView(caption).mid(dash + 1)));
        // Only the last window in the list decides. With 2 windows open and the last captioned
        // "Label - 5", the result is 6. With "Label - 1", it is 3.
        result = number >= count ? number + 1 : count + 1;
    }
    return result;
}

QString getDocumentTypeCaption(DocumentType documentType)
{
    switch (documentType) {
    case DocumentType::BusinessCard: return QStringLiteral("Business Card");
    case DocumentType::Envelope: return QStringLiteral("Envelope");
    case DocumentType::Label: return QStringLiteral("Label");
    case DocumentType::BarcodeLabel: return QStringLiteral("Barcode");
    default: return QString();
    }
}

QString getDocumentTypeName(const QString &documentType)
{
    static const QStringList codes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")};
    const qsizetype code = codes.indexOf(documentType);
    // The code's position in the list is taken as the type. Text outside "0" to "3" gives an empty
    // caption.
    return code < 0 ? QString() : getDocumentTypeCaption(DocumentType(code));
}

int32_t unitToScaleMode(int32_t unit)
{
    switch (unit) {
    case 0: return 3;
    case 2: return 7;
    case 3: return 6;
    default: return 5;
    }
}

QList<frmVLDoc *> documentWindows()
{
    QList<frmVLDoc *> open;
    for (const QPointer<frmVLDoc> &window : windows())
        if (window && !window->isClosed())
            open.append(window);
    return open;
}

int openDocumentCount()
{
    return int(documentWindows().size());
}

frmVLDoc *activeDocumentWindow()
{
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    QMdiArea *area = host ? host->documentArea() : nullptr;
    // nullptr when there is no host or area, or when the current sub-window is not a document
    // window.
    return area ? qobject_cast<frmVLDoc *>(area->currentSubWindow()) : nullptr;
}

void windowClosed(frmVLDoc *window)
{
    windows().removeAll(window);
    // This also drops entries for windows that have already been destroyed.
    windows().removeAll(nullptr);
    if (activatedWindow() == window)
        activatedWindow() = nullptr;
}

void setToolMousePointer(frmVLDoc *window, bool allWindows)
{
    if (!window)
        return;
    const int32_t tool = vlm::toolPalette().currentTool();
    const QCursor pointer = vlm::toolPointer(tool);
    // Named pointers are the canvas's own; the others its pointer codes.
    auto show = [&pointer](frmVLDoc &shown) {
        // Crosshair and I-beam map to the canvas's pointer codes. A bitmap pointer is set as it
        // is, and any other shape shows code 0.
        switch (pointer.shape()) {
        case Qt::CrossCursor: clsCursorControl::showPointer(*shown.picDoc(), 2); break;
        case Qt::IBeamCursor: clsCursorControl::showPointer(*shown.picDoc(), 3); break;
        case Qt::BitmapCursor: clsCursorControl::setCustomPointer(*shown.picDoc(), pointer); break;
        default: clsCursorControl::showPointer(*shown.picDoc(), 0); break;
        }
    };
    auto endSelection = [](frmVLDoc &ended) {
        if (vlm::SelectionTool *selection = vlm::services::selectionTool.current())
            selection->resetSelection(ended);
    };
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    if (allWindows) {
        for (frmVLDoc *open : documentWindows()) {
            show(*open);
            if (tool != ToolNumber::ObjectSelection)
                endSelection(*open);
        }
        // With all windows, the command states are refreshed once, for the given window, after
        // every window has its pointer.
        if (host)
            host->refreshControls(window);
        return;
    }
    if (tool != ToolNumber::ObjectSelection) {
        endSelection(*window);
        if (host)
            host->refreshControls(window);
    }
    // For a single window, the pointer is set last, after any selection has ended.
    show(*window);
}

} // namespace modDocumentManagement
