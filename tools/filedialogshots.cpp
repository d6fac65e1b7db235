/*
 * Saves pictures of two dialogs. The first is an open-file dialog over the given documents folder,
 * with the document preview hooked in and the first listed file chosen. The second is the
 * missing-database dialog for an addresses.db path in that same folder.
 */
#include "tools/filedialogshots.h"

#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/frmMissingDatabase.h"
#include "editor/ucOpenDialog.h"
#include "platform/openfiledialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace vlm::tools {

bool saveFileDialogs(const QDir &out, const QString &documents,
                     const std::function<bool(QWidget &, const QString &)> &save)
{
    bool saved = true;

    FileDialogRequest request;
    request.title = QStringLiteral("Open Document");
    request.folder = documents;
    request.filters = {{QStringLiteral("Corvane Vellumo (*.vlm)"), QStringLiteral("*.vlm")}};
    request.preview = &ucOpenDialog::documentPreview;
    OpenFileDialog open(request);
    open.resize(640, 480);
    // When the list is absent or holds no matching files, nothing is chosen and the dialog is
    // saved as it is.
    if (auto *files = open.findChild<QListWidget *>(QStringLiteral("lstFiles")); files && files->count() > 0)
        files->setCurrentRow(0);
    saved = save(open, out.filePath(QStringLiteral("open-document.png"))) && saved;
    open.hide();

    auto missing = std::make_shared<clsDatabase>();
    // The path is only named here; the dialog's picture does not depend on such a file being
    // present.
    missing->setDatabasePath(QDir(documents).filePath(QStringLiteral("addresses.db")));
    frmMissingDatabase missingDialog;
    missingDialog.setDatabaseSettings(missing);
    saved = save(missingDialog, out.filePath(QStringLiteral("missing-database.png"))) && saved;
    missingDialog.hide();

    return saved;
}

} // namespace vlm::tools
