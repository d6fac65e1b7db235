/*
 * Shows the open dialogs of the ucOpenDialog control. Each of the three openers passes an owner, a
 * filter and the preview kind to showDialog. showDialog builds a FileDialogRequest from the stored
 * start folder and title, runs the platform dialog, and keeps the chosen path in fileName_.
 * Previews read either a document's stored snapshot or a picture file's decoded bytes.
 */
#include "editor/ucOpenDialog.h"

#include "common/clsMousePointer.h"
#include "document/file/modSnapshot.h"
#include "editor/documenthost.h"
#include "platform/filedialogs.h"
#include "platform/picturecodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString DocumentFilter = QStringLiteral("Corvane Vellumo (*.vlm)|*.vlm");
const QString PictureFilter =
    QStringLiteral("Bitmap files (*.bmp)| *.bmp|JPG/JPEG files (*.jpg)|*.jpg|GIF files (*.gif)|*.gif");

// Gives no image when the file cannot be opened; otherwise it answers whatever decodePictureBytes
// makes of all its bytes.
std::optional<QImage> pictureOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return vlm::decodePictureBytes(file.readAll());
}

} // namespace

std::optional<QImage> ucOpenDialog::documentPreview(const QString &path)
{
    QImage snapshot = modSnapshot::readDocumentSnapshot(path);
    // A null snapshot means the file has none, which becomes no preview.
    if (snapshot.isNull())
        return std::nullopt;
    return snapshot;
}

void ucOpenDialog::initialize()
{
    fileName_.clear();
}

QString ucOpenDialog::OpenVLM()
{
    // Owned by the host window rather than parentForm_, and it uses the fixed document filter, not
    // filter_.
    return showDialog(vlm::hostWindow(), DocumentFilter, true, true);
}

QString ucOpenDialog::OpenImage()
{
    return showDialog(parentForm_, PictureFilter, false, true);
}

QString ucOpenDialog::openFile()
{
    return showDialog(parentForm_, filter_, false, false);
}

QString ucOpenDialog::showDialog(QWidget *owner, const QString &filter, bool documents, bool preview)
{
    vlm::FileDialogRequest request;
    request.owner = owner;
    // A start folder that is blank or only spaces falls back to the user's home folder; an empty
    // title falls back to the application name.
    request.folder = initDir_.trimmed().isEmpty() ? QDir::homePath() : initDir_;
    request.filters = vlm::parseFileFilters(filter);
    // A filter string that parses to nothing gets a single "All Files" entry.
    if (request.filters.isEmpty())
        request.filters = {{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
    request.title = title_.isEmpty() ? QCoreApplication::applicationName() : title_;
    if (preview) {
        // The preview captures only the documents flag by value, so it stays usable after
        // showDialog returns. The pointer shows its waiting state while one file is read.
        request.preview = [documents](const QString &path) {
            clsMousePointer pointer;
            pointer.showWaitingState();
            return documents ? documentPreview(path) : pictureOf(path);
        };
    }
    const std::optional<vlm::FileChoice> choice = vlm::fileDialogs().openFile(request);
    // A cancelled dialog leaves "". Trailing spaces are cut, so "a.vlm  " becomes "a.vlm".
    fileName_ = choice ? choice->path : QString();
    while (fileName_.endsWith(QLatin1Char(' ')))
        fileName_.chop(1);
    return fileName_;
}
