#include "editor/modFileOpen.h"

#include "common/clsMousePointer.h"
#include "document/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/clsVLMFile.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/messages.h"
#include "platform/picturebox.h"
#include "platform/screenpointer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <new>

namespace modFileOpen {
namespace {

QProgressBar *progressBar()
{
    vlm::DocumentHost *host = vlm::documentHost();
    return host ? host->progressBar() : nullptr;
}

// Adds the step to the bar's value; a step past its maximum is left out.
void advanceProgress(int step)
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

// The path a window shows: its folder and its caption.
QString pathOf(const frmVLDoc &window)
{
    return QDir(window.tag()).filePath(window.windowTitle());
}

} // namespace

bool isDocumentOpen(const QString &path)
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (frmVLDoc *window : modDocumentManagement::documentWindows()) {
        if (window->tag().isEmpty())
            continue;
        if (QFileInfo(pathOf(*window)).absoluteFilePath().compare(wanted, Qt::CaseInsensitive) == 0) {
            box(vlm::MessageIcon::Warning, QStringLiteral("Document [") + path + QStringLiteral("] already open."));
            return true;
        }
    }
    return false;
}

frmVLDoc *openDocument(const QString &path)
{
    if (path.trimmed().isEmpty())
        return nullptr;
    if (!QFileInfo(path).isFile()) {
        box(vlm::MessageIcon::Error, QStringLiteral("File :' ") + path + QStringLiteral(" '") + QStringLiteral(" not found."));
        return nullptr;
    }
    if (isDocumentOpen(path))
        return nullptr;

    showProgress(true);
    clsMousePointer pointer;
    pointer.showWaitingState();
    frmVLDoc *window = nullptr;
    try {
        QFile file(path);
        clsVLMFile container;
        const int32_t read = file.open(QIODevice::ReadOnly) ? container.readObject(file.readAll())
                                                           : clsVLMFile::ReadFailed;
        if (read == clsVLMFile::ColorDepthMismatch) {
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

        window = modDocumentManagement::createNewDocumentWindow(document->getPageSettings());
        if (!window) {
            pointer.restorePreviousState();
            showOpenError(path);
            return nullptr;
        }
        advanceProgress(5);
        const QFileInfo info(path);
        window->setTag(QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/')));
        window->setWindowTitle(info.fileName());

        window->assignDocumentData(*document);
        advanceProgress(5);
        const clsPageSettings &settings = window->getPageSettings();
        window->setDocumentDPI(int16_t(settings.getDocumentDPI()));
        window->Form_Resize();
        advanceProgress(5);
        window->resizePictureBuffers(settings, true, false);
        advanceProgress(5);
        window->clearPaintPicture();
        advanceProgress(5);
        if (const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
            layer && layer->getDrawMode() == LayerDrawMode::Paint && window->picPaint)
            window->picPaint->setPicture(layer->getLayerPicture());

        const int32_t zoom = int32_t(100.0 / settings.getMinZoomRatio() + 0.5);
        window->redisplayCanvas(zoom, true, RenderFlag::AllLayers);
        advanceProgress(2);

        window->showMaximized();
        window->Form_Resize();
        if (QProgressBar *bar = progressBar())
            bar->setValue(bar->maximum());
        pointer.restorePreviousState();
        showProgress(false);
        if (vlm::DocumentHost *host = vlm::documentHost()) {
            host->controlsEnable(*window);
            host->refreshControls(window);
        }
        return window;
    } catch (const std::exception &) {
        pointer.restorePreviousState();
        showProgress(false);
        if (window)
            window->close();
        return nullptr;
    }
}

} // namespace modFileOpen
