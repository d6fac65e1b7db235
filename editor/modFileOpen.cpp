#include "editor/modFileOpen.h"

#include "common/clsMousePointer.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "document/services.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modLayerMode.h"
#include "editor/services.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "platform/screenpointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <sys/stat.h>

namespace modFileOpen {
namespace {

QProgressBar *progressBar()
{
    vlm::DocumentHost *host = vlm::services::documentHost.current();
    return host ? host->progressBar() : nullptr;
}

// Adds the step to the bar's value; a step past its maximum is left out.
void advanceProgress(int32_t step)
{
    if (QProgressBar *bar = progressBar(); bar && bar->value() + step <= bar->maximum())
        bar->setValue(bar->value() + step);
}

void showProgress(bool visible)
{
    if (QProgressBar *bar = progressBar()) {
        if (visible)
            bar->setValue(0);
        bar->setVisible(visible);
    }
}

// While a file is read, the layer reader's steps go to the bar too.
class ReadingProgress {
public:
    ReadingProgress() { vlm::services::fileProgress.install(&advanceProgress); }
    ~ReadingProgress() { vlm::services::fileProgress.install({}); }
    ReadingProgress(const ReadingProgress &) = delete;
    ReadingProgress &operator=(const ReadingProgress &) = delete;
};

void box(vlm::MessageIcon icon, const QString &text)
{
    vlm::MessageRequest request;
    request.icon = icon;
    request.text = text;
    vlm::showMessageBox(request);
}

void showOpenError(const QString &path)
{
    box(vlm::MessageIcon::Error, QStringLiteral("Error opening  document [ ") + path + QStringLiteral(" ] "));
    vlm::ScreenPointer::set(vlm::PointerCode::Default);
    showProgress(false);
}

// The file a window shows: its folder (the tag) and its caption.
QString pathOf(const frmVLDoc &window)
{
    return QDir(window.tag()).filePath(window.windowTitle());
}

// The same file of the file system, whichever way the paths reach it;
// when either cannot be looked at, the same absolute path.
bool isSameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
           == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

bool isDocumentOpen(const QString &path)
{
    for (frmVLDoc *window : modDocumentManagement::documentWindows()) {
        if (window->tag().isEmpty() || !isSameFile(pathOf(*window), path))
            continue;
        box(vlm::MessageIcon::Warning,
            QStringLiteral("Document [") + path + QStringLiteral("] already open."));
        return true;
    }
    return false;
}

frmVLDoc *openDocument(const QString &path)
{
    if (path.trimmed().isEmpty())
        return nullptr;
    if (!QFileInfo(path).isFile()) {
        box(vlm::MessageIcon::Error,
            QStringLiteral("File :' ") + path + QStringLiteral(" '") + QStringLiteral(" not found."));
        return nullptr;
    }
    if (isDocumentOpen(path))
        return nullptr;

    showProgress(true);
    clsMousePointer pointer;
    pointer.showWaitingState();
    const ReadingProgress reading;
    const int countBefore = modDocumentManagement::openDocumentCount;
    frmVLDoc *window = nullptr;
    try {
        QFile file(path);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The container reads a text without any block as a document of
        // defaults; a text that is not even framed as a document file (an
        // empty file among them) is no document.
        clsVLMFile container;
        const int32_t read = text.contains(clsVLMFile::getBeginSaveTag()) ? container.readObject(text)
                                                                          : clsVLMFile::ReadFailed;
        // The container has told the user why.
        if (read == clsVLMFile::ColorDepthMismatch || read == clsVLMFile::PicturesTooLarge) {
            showProgress(false);
            pointer.restorePreviousState();
            return nullptr;
        }
        const std::shared_ptr<clsDocument> document = container.getDocumentData();
        if (read != clsVLMFile::ReadSucceeded || !document) {
            pointer.restorePreviousState();
            showOpenError(path);
            return nullptr;
        }
        advanceProgress(5);

        // The manager has told the user why a window could not be made.
        window = modDocumentManagement::createNewDocumentWindow(document->getPageSettings());
        if (!window) {
            pointer.restorePreviousState();
            showOpenError(path);
            return nullptr;
        }
        advanceProgress(5);
        const QFileInfo info(path);
        window->setTag(info.absolutePath() + QLatin1Char('/'));
        window->setWindowTitle(info.fileName());

        window->assignDocumentData(*document);
        advanceProgress(5);
        const clsPageSettings &settings = window->getPageSettings();
        window->setDocumentDPI(int16_t(settings.getDocumentDPI()));
        window->Form_Resize();
        advanceProgress(5);
        window->resizePictureBuffers(settings, true);
        advanceProgress(5);
        window->clearPaintPicture();
        advanceProgress(5);
        if (const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
            layer && layer->getDrawMode() == LayerDrawMode::Paint && window->picPaint)
            window->picPaint->setPicture(layer->getLayerPicture());

        // The first entry of the zoom list: 100 divided by the smallest
        // ratio as the list itself divides, so the list shows it selected.
        const int32_t zoom = settings.getZoomLevels().value(0, 100);
        window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
        advanceProgress(2);

        window->showMaximized();
        window->Form_Resize();
        if (QProgressBar *bar = progressBar())
            bar->setValue(bar->maximum());
        pointer.restorePreviousState();
        showProgress(false);
        modLayerMode::setAppropriateDrawMode(window);
        if (vlm::DocumentHost *host = vlm::services::documentHost.current()) {
            host->controlsEnable(*window);
            host->refreshControls(window);
        }
        return window;
    } catch (...) {
        // Nobody has seen the half-made window: it goes, and the count
        // with it; the user hears that the file did not open.
        if (window) {
            delete window;
            modDocumentManagement::openDocumentCount = countBefore;
        }
        pointer.restorePreviousState();
        showOpenError(path);
        return nullptr;
    }
}

} // namespace modFileOpen
