/*
 * Runs the Save, Save As and export flows for a document window. saveDocument hands the window to
 * runSave. runSave either writes a window that already has a file straight back to it, or asks for
 * a name, turns that name into a path with savePath, refuses a path another window shows, and then
 * exports a picture or writes the document file. writeDocumentFile checks that the container's
 * text is complete before replacing the target. Only after a successful write does it update the
 * window's stamp, its new and damaged flags, and the recent files. The stamp kept on the window is
 * what mayReplaceChangedFile later compares, to notice edits made by other programs.
 */
#include "editor/modFileSave.h"

#include "common/clsDIBSection.h"
#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "editor/fileprogressbar.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modFileOpen.h"
#include "platform/bmpcodec.h"
#include "platform/filecontents.h"
#include "platform/filedialogs.h"
#include "platform/messages.h"
#include "platform/warningquestion.h"

namespace modFileSave {
namespace {

// The JPEG quality of an export; the writer takes it as its highest.
constexpr int ExportQuality = 150;

// Save and Save As always end the written path with this extension, whatever extension the user
// typed; see savePath.
const QString DocumentExtension = QStringLiteral(".vlm");

// A file text that the container wrote whole: a failure gives the empty
// text, and a text cut short lacks the closing tag.
bool isWholeFileText(const QByteArray &text)
{
    // Both tags must be present. A text that starts correctly but whose trimmed tail lacks the end
    // tag is rejected, so writeDocumentFile never passes a partial document to replaceWholeFile.
    return text.startsWith(clsVLMFile::getBeginSaveTag())
           && text.trimmed().endsWith(clsVLMFile::getEndSaveTag());
}

// Another document window shows the file.
bool isOpenElsewhere(const frmVLDoc &window, const QString &path)
{
    const QString own = window.filePath();
    for (const frmVLDoc *other : modDocumentManagement::documentWindows()) {
        const QString shown = other->filePath();
        // Skipped here are this window, windows with no file yet, and windows showing this
        // window's own file. Example: with a.vlm shown in this window and one other, saving as
        // a.vlm finds no conflict. Saving as b.vlm while a third window shows b.vlm returns true.
        if (other == &window || shown.isEmpty() || (!own.isEmpty() && vlm::isSameFile(shown, own)))
            continue;
        if (vlm::isSameFile(shown, path))
            return true;
    }
    return false;
}

// The name the user chose in the save dialog of the mode; nothing after a
// cancel. The chosen folder becomes the working directory.
std::optional<vlm::FileChoice> askFileName(frmVLDoc &window, vlm::SaveMode mode)
{
    // The dialog opens in the working directory. Only when a name is chosen does that name's
    // folder replace the working directory; a cancel leaves the preference unchanged.
    clsPreferences &preferences = getApplicationPreferences();
    vlm::FileDialogRequest request;
    request.owner = &window;
    request.folder = preferences.getWorkingDirectory();
    if (mode == vlm::SaveMode::Export) {
        request.title = QStringLiteral("Export file as...");
        // The order of the filters matters: savePath treats filter index 2 as BMP and every other
        // index as JPEG.
        request.filters = {{QStringLiteral("JPEG File (*.jpg)"), QStringLiteral("*.jpg")},
                           {QStringLiteral("BMP File (*.bmp)"), QStringLiteral("*.bmp")}};
    } else {
        request.title = QStringLiteral("Save file as...");
        request.filters = {{QStringLiteral("Corvane Vellumo (*.vlm)"), QStringLiteral("*.vlm")}};
    }
    std::optional<vlm::FileChoice> choice = vlm::fileDialogs().saveFile(request);
    if (choice)
        preferences.setWorkingDirectory(modFileOperations::getFolderPart(choice->path));
    return choice;
}

// Whether the user lets a save write over the file that was found damaged
// when it was opened.
bool mayOverwriteDamaged(const QString &path)
{
    return vlm::askBeforeWritingOver(QStringLiteral("The document [ ") + path
                                     + QStringLiteral(" ] was damaged when it was opened: saving writes over "
                                                      "it with what could be read.\r\nDo you want to write "
                                                      "over it?"));
}

// Whether the file at the path is still the window's own file as the window
// read or last wrote it; else whether the user lets the save replace it.
// A file that is gone, or one the window never had, asks nothing.
bool mayReplaceChangedFile(const frmVLDoc &window, const QString &path)
{
    const std::optional<vlm::FileStamp> &known = window.getFileStamp();
    const QString own = window.filePath();
    // The user is asked only when all of these hold: the window has a stamp, the window has a
    // file, and the target is that file (compared as text, then with isSameFile).
    if (!known || own.isEmpty() || (own != path && !vlm::isSameFile(own, path)))
        return true;
    const std::optional<vlm::FileStamp> now = vlm::fileStamp(path);
    // A target that has vanished gives no stamp and is written without asking. So is one whose
    // stamp still matches the kept one.
    if (!now || *now == *known)
        return true;
    return vlm::askBeforeWritingOver(
        QStringLiteral("The document [ ") + path
        + QStringLiteral(" ] was changed by another program since this window opened or saved it.\r\n"
                         "Do you want to replace it with this window's document?"));
}

bool runSave(frmVLDoc &window, vlm::SaveMode mode)
{
    // Save, and also Save As, writes straight back to the window's file unless the window is
    // flagged as new. Save As therefore reaches the dialog only for a new window, which is why
    // saveDocument can restore the earlier flag.
    if (mode != vlm::SaveMode::Export && !window.isNewDocument()) {
        const QString path = window.filePath();
        // Declining the damaged-file question writes nothing and returns false.
        if (window.isDamagedFile() && !mayOverwriteDamaged(path))
            return false;
        return writeDocumentFile(&window, path);
    }
    const std::optional<vlm::FileChoice> choice = askFileName(window, mode);
    if (!choice)
        return false;
    // The name is normalised before the duplicate check, so the check uses the path that will
    // actually be written.
    const QString path = savePath(choice->path, mode, choice->filterIndex);
    if (isOpenElsewhere(window, path)) {
        vlm::MessageRequest warning;
        warning.icon = vlm::MessageIcon::Warning;
        warning.text = QStringLiteral("Document already open");
        vlm::showMessageBox(warning);
        return false;
    }
    // The extension that savePath added decides the format: .bmp gives a bitmap and anything else
    // gives JPEG.
    if (mode == vlm::SaveMode::Export)
        return exportDocumentPicture(
            &window, path, path.endsWith(QLatin1String(".bmp")) ? ExportFormat::Bitmap : ExportFormat::Jpeg);
    // Only a successfully written document file makes the window show the new path and caption. An
    // export leaves the window's own file as it was.
    if (!writeDocumentFile(&window, path))
        return false;
    modFileOpen::setDocumentFile(window, path);
    return true;
}

} // namespace

QString savePath(const QString &chosen, vlm::SaveMode mode, int filterIndex)
{
    const QString folder = modFileOperations::getFolderPart(chosen);
    // Example: a chosen name " plan.old.txt" in Save mode loses only ".txt", because the cut is at
    // the last dot. It is trimmed to "plan.old" and becomes "plan.old.vlm" after the folder part.
    // ".hidden" keeps its leading dot, since a dot at position 0 is not cut, and becomes
    // ".hidden.vlm".
    QString name = modFileOperations::getFileNamePart(chosen);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0)
        name.truncate(dot);
    QString extension = DocumentExtension;
    if (mode == vlm::SaveMode::Export)
        extension = filterIndex == 2 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    return folder + name.trimmed() + extension;
}

bool saveDocument(frmVLDoc *activeForm, vlm::SaveMode mode, bool previousNewFlag)
{
    if (!activeForm)
        return false;
    const bool saved = runSave(*activeForm, mode);
    // Only a failed Save As restores the caller's flag. A failed Save or export leaves the flag as
    // runSave left it.
    if (!saved && mode == vlm::SaveMode::SaveAs)
        activeForm->setNewDocument(previousNewFlag);
    return saved;
}

bool writeDocumentFile(frmVLDoc *activeForm, const QString &target)
{
    if (!activeForm)
        return false;
    clsDocument &document = *activeForm->getDocumentData();
    // The changed-file question comes before the progress bar and wait cursor appear, so answering
    // No leaves the screen untouched.
    if (!mayReplaceChangedFile(*activeForm, target))
        return false;
    vlm::showProgressBar(true);
    clsMousePointer pointer;
    pointer.showWaitingState();
    // Stays empty on success. On failure it holds the replacement's own error text, the
    // short-write message, or a caught error's description.
    std::optional<QString> failure;
    // Errors raised inside the body are turned into the failure text here, so the progress bar and
    // cursor below are restored after a failure just as after a success.
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            const vlm::ProgressBarSteps steps;
            clsVLMFile container;
            container.setActiceDocument(activeForm->getDocumentData());
            // The "save" temporary folder is emptied and the bar advanced by two steps of 5 before
            // the container produces the whole file text in memory.
            modFileOperations::cleanTempFolder(QStringLiteral("save"));
            vlm::advanceProgressBar(5);
            vlm::advanceProgressBar(5);
            const QByteArray text = container.writeObject();
            failure = isWholeFileText(text)
                          ? vlm::replaceWholeFile(target, text)
                          : QStringLiteral("The document could not be written out in full.");
        },
        [&](const vlm::Error &error) { failure = error.description(); });
    vlm::showProgressBar(false);
    pointer.restorePreviousState();
    if (failure) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("The document could not be saved as [ ")
                                                       + target + QStringLiteral(" ].\r\n") + *failure);
        return false;
    }
    // This bookkeeping runs only after the file has been replaced. The stamp read now is what
    // mayReplaceChangedFile compares against next time. Clearing the damaged flag stops the
    // overwrite question on later saves.
    vlm::markDocumentSaved(document);
    activeForm->setFileStamp(vlm::fileStamp(target));
    activeForm->setNewDocument(false);
    activeForm->setDamagedFile(false);
    modFileOperations::updateRecentFiles(target);
    return true;
}

bool exportDocumentPicture(frmVLDoc *activeForm, const QString &path, ExportFormat format)
{
    if (!activeForm)
        return false;
    QString failure; // why the file could not be written
    const bool exported = vlm::skippingFailures([&] {
        // A scratch picture allocated white is leased and the document's full-size picture is
        // drawn into it. A failed lease or drawing returns false with no cause recorded.
        const vlm::PictureBoxLease picture = scratchPicBoxes().allocatePicTmp(1, 1, vlm::White);
        if (!picture || !activeForm->getDocumentData()->generateFullSizeDocumentPicture(*picture))
            return false;
        if (format == ExportFormat::Jpeg) {
            clsDIBSection dib;
            // A JPEG goes through a DIB section and saveDIBSectionAsJPEG, which may fill in the
            // cause. A BMP is encoded in memory and replaces the file whole, and an empty encoding
            // counts as failure.
            return dib.loadPicture(picture->image())
                   && saveDIBSectionAsJPEG(dib, path, ExportQuality, &failure);
        }
        const QByteArray bitmap = vlm::encodeBmp(picture->image());
        if (bitmap.isEmpty())
            return false;
        // value_or turns a successful replacement, which returns no text, into the empty string,
        // so an empty failure means the file was written.
        failure = vlm::replaceWholeFile(path, bitmap).value_or(QString());
        return failure.isEmpty();
    });
    // The cause is added on a second line only when one was recorded.
    if (!exported)
        modError::showMessage(
            modError::ErrorKind,
            QStringLiteral("The picture could not be exported as [ ") + path
                + (failure.isEmpty() ? QStringLiteral(" ].") : QStringLiteral(" ].\r\n") + failure));
    return exported;
}

} // namespace modFileSave
