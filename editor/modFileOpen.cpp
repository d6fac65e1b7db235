#include "editor/modFileOpen.h"

#include "common/clsMousePointer.h"
#include "common/shortenedname.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/file/documentfileread.h"
#include "document/file/clsVLMFile.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmMissingDatabase.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/datasourcelink.h"
#include "editor/documenthost.h"
#include "editor/fileprogressbar.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modLayerMode.h"
#include "editor/services.h"
#include "platform/filecontents.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "platform/screenpointer.h"
#include "printsetup/modPrinterDriver.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace modFileOpen {
namespace {

void box(vlm::MessageIcon icon, const QString &text)
{
    vlm::MessageRequest request;
    request.icon = icon;
    request.text = text;
    vlm::showMessageBox(request);
}

// The open error; a cause, when known, follows on a line of its own.
void showOpenError(const QString &path, const QString &cause = {})
{
    QString text = QStringLiteral("Error opening  document [ ") + path + QStringLiteral(" ] ");
    if (!cause.isEmpty())
        text += QStringLiteral("\r\n\r\n") + cause;
    box(vlm::MessageIcon::Error, text);
    vlm::ScreenPointer::set(vlm::PointerCode::Default);
}

// Why a file gave no document: the reason it could not be read, or what
// its text is.
QString unreadCause(const std::optional<QByteArray> &read, const QString &failure, const QByteArray &text,
                    const clsVLMFile &container)
{
    if (!read)
        return QStringLiteral("The file cannot be read: ") + failure + (failure.endsWith(u'.') ? "" : ".");
    if (text.isEmpty())
        return QStringLiteral("The file is empty.");
    if (!clsVLMFile::isDocumentText(text))
        return QStringLiteral("The file is not a Vellumo document.");
    if (!container.getDamage().isEmpty())
        return QStringLiteral("The file is damaged: ") + container.getDamage().join(QStringLiteral("; "))
               + u'.';
    return {};
}

} // namespace

void resolveMissingDatabase(clsDocument *document)
{
    if (!document)
        return;
    const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
    if (!source || source->getDatabasePath().isEmpty())
        return;
    frmMissingDatabase dialog(vlm::hostWindow());
    dialog.setDatabaseSettings(source);
    dialog.exec();
    // A merge object without its column would print its token or
    // placeholder as if that were data: it goes.
    clsCollLayers &layers = document->getDocumentLayers();
    if (dialog.getExitStatus())
        layers.removeNonExistentFields(source.get());
    else
        layers.removeAllDBFields();
}

void setDocumentFile(frmVLDoc &window, const QString &path)
{
    const QFileInfo info(path);
    window.setFilePath(info.absoluteFilePath());
    window.setCaption(vlm::shortenedName(info.fileName()));
}

bool isDocumentOpen(const QString &path)
{
    for (frmVLDoc *window : modDocumentManagement::documentWindows()) {
        const QString shown = window->filePath();
        if (shown.isEmpty() || !vlm::isSameFile(shown, path))
            continue;
        box(vlm::MessageIcon::Warning,
            QStringLiteral("Document [") + path + QStringLiteral("] already open."));
        return true;
    }
    return false;
}

namespace {

// The path names a file that no window shows; otherwise false, after the
// box that says why (none for an empty path).
bool mayOpen(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    if (!QFileInfo(path).isFile()) {
        const std::optional<QString> undecodable = vlm::undecodableName(path);
        box(vlm::MessageIcon::Error, QStringLiteral("File :' ") + path + QStringLiteral(" '")
                                         + (undecodable ? QStringLiteral(" cannot be opened. ") + *undecodable
                                                        : QStringLiteral(" not found.")));
        return false;
    }
    return !isDocumentOpen(path);
}

// The open error still owed to the user, with its cause ("" when there is
// none to name); none when a window was shown or a box has said why not.
using OpenError = std::optional<QString>;

// Read: the container reads the file into its document. None when the file
// gives none: after the container's own box (another colour depth,
// pictures too large), else with the open error's cause.
std::shared_ptr<clsDocument> readDocument(const QString &path, clsVLMFile &container, OpenError &error)
{
    QString failure;
    const std::optional<QByteArray> read = vlm::readDocumentFile(path, &failure);
    const QByteArray text = read.value_or(QByteArray());
    // The container reads a text without any block as a document of
    // defaults; a text that is not even framed as a document file (an empty
    // file among them) is no document.
    const int32_t outcome =
        clsVLMFile::isDocumentText(text) ? container.readObject(text) : clsVLMFile::ReadFailed;
    if (outcome == clsVLMFile::ColorDepthMismatch || outcome == clsVLMFile::PicturesTooLarge)
        return nullptr;
    std::shared_ptr<clsDocument> document = container.getDocumentData();
    if (outcome != clsVLMFile::ReadSucceeded || !document) {
        error = unreadCause(read, failure, text, container);
        return nullptr;
    }
    return document;
}

// Make the window: a new window for the document's page settings, which
// shows the file as the stamp found it. None after the manager's box.
frmVLDoc *makeWindow(const clsDocument &document, const QString &path,
                     const std::optional<vlm::FileStamp> &stamp)
{
    frmVLDoc *window = modDocumentManagement::createNewDocumentWindow(document.getPageSettings());
    if (!window)
        return nullptr;
    setDocumentFile(*window, path);
    window->setFileStamp(stamp);
    return window;
}

// Attach the data source that the document's merge objects need. A
// document without merge objects takes the sample database. One with them
// takes its stored database when the file is there and holds its table;
// otherwise the user is asked where it went. A file that is there but
// cannot be opened (damaged, held by another program) leaves the merge
// objects as they are, without a data source, and the user hears why and
// that the design opens without its records, before it shows.
void attachDataSource(clsDocument &document)
{
    std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source)
        source = vlm::makeDataSource();
    if (!source)
        return;
    if (!document.getDocumentLayers().areDBFieldsPresent()) {
        source->associateSampleDatabase();
    } else {
        const QString stored = source->getDatabasePath();
        if (stored.trimmed().isEmpty() || !QFileInfo(stored).isFile()) {
            document.setDatabaseSettings(source);
            resolveMissingDatabase(&document);
        } else if (!source->associateDatabase(stored)) {
            box(vlm::MessageIcon::Warning,
                clsDatabase::unreadRecordsText(stored, source->getLastErrorMessage())
                    + QStringLiteral("\r\n\r\nThe design opens without them."));
        } else if (!modDatabaseDriver::isTablePresent(source->getDatabaseObject().get(),
                                                      source->getAssociatedTable())) {
            document.setDatabaseSettings(source);
            resolveMissingDatabase(&document);
        }
    }
    // The print context counts the records of the attached database.
    document.setDatabaseSettings(source);
}

// Show: the window takes the document, its resolution, its buffers and its
// paint picture, is drawn at the first entry of its zoom list, shown, and
// then laid out.
void showDocument(frmVLDoc &window, const clsDocument &document)
{
    window.assignDocumentData(document);
    vlm::advanceProgressBar(5);
    const clsPageSettings &settings = window.getPageSettings();
    window.setDocumentDPI(int16_t(settings.getDocumentDPI()));
    vlm::advanceProgressBar(5);
    window.resizePictureBuffers(settings, true);
    vlm::advanceProgressBar(5);
    window.clearPaintPicture();
    vlm::advanceProgressBar(5);
    if (const clsCollLayers::Layer layer = window.getDocLayers().getCurrentLayer();
        layer && layer->getDrawMode() == LayerDrawMode::Paint && window.picPaint)
        window.picPaint->setPicture(layer->getLayerPicture());
    // The first entry of the zoom list: 100 divided by the smallest ratio
    // as the list itself divides, so the list shows it selected.
    window.redisplayCanvas(settings.getZoomLevels().value(0, 100), true, RenderFlag::AllLayers);
    vlm::advanceProgressBar(2);
    window.showMaximized();
    window.Form_Resize();
    vlm::fillProgressBar();
}

// The steps the user waits for, read, make the window, attach the data
// source and show, with the progress bar counting them (the layer reader's
// steps too) and the wait pointer up until they end, however they end. A
// failure on the way takes the half-made window, which nobody has seen,
// with it.
frmVLDoc *openWhileWaiting(const QString &path, clsVLMFile &container, OpenError &error)
{
    vlm::showProgressBar(true);
    clsMousePointer pointer;
    pointer.showWaitingState();
    const vlm::ProgressBarSteps reading;
    frmVLDoc *window = nullptr;
    try {
        // Taken before the bytes are read: a change while they are read
        // makes the next save ask rather than go unseen.
        const std::optional<vlm::FileStamp> stamp = vlm::fileStamp(path);
        const std::shared_ptr<clsDocument> document = readDocument(path, container, error);
        if (!document)
            return nullptr;
        vlm::advanceProgressBar(5);
        window = makeWindow(*document, path, stamp);
        if (!window) {
            error = QString();
            return nullptr;
        }
        vlm::advanceProgressBar(5);
        attachDataSource(*document);
        showDocument(*window, *document);
        return window;
    } catch (...) {
        delete window;
        error = QString();
        return nullptr;
    }
}

// The window is up and the wait over: the draw mode and the commands follow
// the window, then the user hears what the file could not give.
void announceWindow(frmVLDoc &window, const clsVLMFile &container, const QString &path)
{
    modLayerMode::setAppropriateDrawMode(&window);
    if (vlm::DocumentHost *host = vlm::services::documentHost.current()) {
        host->controlsEnable(window);
        host->refreshControls(&window);
    }
    if (const QStringList &damage = container.getDamage(); !damage.isEmpty()) {
        window.setDamagedFile(true);
        box(vlm::MessageIcon::Warning,
            QStringLiteral("The document [ ") + path + QStringLiteral(" ] is damaged: ")
                + damage.join(QStringLiteral("; ")) + QStringLiteral(".\r\nIt shows what could be read."));
    }
    if (const int unshown = container.getUnshownPictures(); unshown > 0)
        box(vlm::MessageIcon::Information, clsVLMFile::unshownPicturesNotice(path, unshown));
    if (const QString paper =
            modPrinterDriver::lackedPaperNotice(window.getPageSettings().getPaperSizeNumber());
        !paper.isEmpty())
        box(vlm::MessageIcon::Information, paper);
    if (const QString cells = window.getPageSettings().cellsBeyondThePaperNotice(path); !cells.isEmpty())
        box(vlm::MessageIcon::Information, cells);
}

} // namespace

frmVLDoc *openDocument(const QString &path)
{
    if (!mayOpen(path))
        return nullptr;
    clsVLMFile container;
    OpenError error;
    frmVLDoc *window = openWhileWaiting(path, container, error);
    if (error)
        showOpenError(path, *error);
    vlm::showProgressBar(false);
    if (window)
        announceWindow(*window, container, path);
    return window;
}

} // namespace modFileOpen
