/*
 * Resolves a document's missing database file through a modal dialog. The old path is shown
 * read-only, and the user either discards the database or enters or browses to a replacement file.
 * setDatabaseSettings must be called first, because confirm does nothing without a data source.
 * confirm is the only place that associates a database, sets exitStatus_ and closes the dialog. A
 * failed check or a failed association shows a message box and leaves the dialog open for another
 * try.
 */
#include "datamerge/dialogs/frmMissingDatabase.h"

#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/filedialogs.h"
#include "platform/help.h"
#include "platform/messages.h"
#include "platform/screenpointer.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Both the empty-path check and the not-a-file check in confirm use this text; only the icon
// passed to tell differs.
constexpr char SpecifyPath[] = "Please specify a valid path for the new database!";

} // namespace

// The grid has three columns: a label, the old path spanning two columns, the two options spanning
// all three, then the new-path label, its box and Browse. "Specify New Location" starts checked,
// so the path box and Browse start enabled, which matches what optionChanged would set.
frmMissingDatabase::frmMissingDatabase(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMissingDatabase"));
    setWindowTitle(QStringLiteral("Missing Database"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(
        QStringLiteral("The database associated with the opened file could not be located!"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(note);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto *missingLabel = new QLabel(QStringLiteral("missing file:"), this);
    txtOldLocation_ = new QLineEdit(this);
    txtOldLocation_->setObjectName(QStringLiteral("txtOldLocation"));
    txtOldLocation_->setAccessibleName(QStringLiteral("missing file"));
    txtOldLocation_->setReadOnly(true);
    grid->addWidget(missingLabel, 0, 0);
    grid->addWidget(txtOldLocation_, 0, 1, 1, 2);

    optDiscard_ = new QRadioButton(QStringLiteral("Discard Database"), this);
    optDiscard_->setObjectName(QStringLiteral("optDiscard"));
    optNewLocation_ = new QRadioButton(QStringLiteral("Specify New Location"), this);
    optNewLocation_->setObjectName(QStringLiteral("optNewLocation"));
    optNewLocation_->setChecked(true);
    grid->addWidget(optDiscard_, 1, 0, 1, 3);
    grid->addWidget(optNewLocation_, 2, 0, 1, 3);

    auto *newLabel = new QLabel(QStringLiteral("New Location:"), this);
    txtNewLocation_ = new QLineEdit(this);
    txtNewLocation_->setObjectName(QStringLiteral("txtNewLocation"));
    txtNewLocation_->setAccessibleName(QStringLiteral("New Location"));
    txtNewLocation_->setMinimumWidth(320);
    QPushButton *browseButton = vlm::dialogButton(this, "cmdBrowse", "B&rowse...");
    cmdBrowse_ = browseButton;
    grid->addWidget(newLabel, 3, 0);
    grid->addWidget(txtNewLocation_, 3, 1);
    grid->addWidget(browseButton, 3, 2);
    // Only the path column grows when the dialog is widened.
    grid->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *ok = vlm::dialogButton(this, "cmdOK", "&OK");
    // Being the default button lets Enter in the path box run confirm.
    ok->setDefault(true);
    QPushButton *help = vlm::dialogButton(this, "cmdHelp", "&Help");
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);

    // Both options share this dialog as parent and are auto-exclusive, so any switch between them
    // toggles optDiscard_; this one connection covers both directions.
    connect(optDiscard_, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(help, &QPushButton::clicked, this, [] { vlm::showHelpContext(0); });
    setTabOrder(optDiscard_, optNewLocation_);
    setTabOrder(optNewLocation_, txtNewLocation_);
    setTabOrder(txtNewLocation_, browseButton);
    setTabOrder(browseButton, ok);
    setTabOrder(ok, help);
}

// Shared ownership is taken here. A null pointer empties the missing-file box, and confirm then
// returns without doing anything.
void frmMissingDatabase::setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings)
{
    databaseSettings_ = std::move(databaseSettings);
    txtOldLocation_->setText(databaseSettings_ ? databaseSettings_->getDatabasePath() : QString());
}

void frmMissingDatabase::showEvent(QShowEvent *event)
{
    // The pointer is reset to its default shape before the dialog paints, so a shape set by
    // earlier work does not stay over it.
    vlm::ScreenPointer::set(vlm::PointerCode::Default);
    QDialog::showEvent(event);
}

void frmMissingDatabase::optionChanged()
{
    // The path box and Browse are usable only while "Specify New Location" is chosen.
    const bool newLocation = optNewLocation_->isChecked();
    txtNewLocation_->setEnabled(newLocation);
    cmdBrowse_->setEnabled(newLocation);
}

void frmMissingDatabase::browse()
{
    vlm::FileDialogRequest request;
    request.owner = this;
    // The file dialog opens in the application's working directory and accepts only an existing
    // file that matches the database filters. Cancelling it leaves the box unchanged.
    request.folder = getApplicationPreferences().getWorkingDirectory();
    request.filters = vlm::parseFileFilters(modDatabaseDriver::DatabaseOpenFilter);
    request.mustExist = true;
    if (const std::optional<vlm::FileChoice> choice = vlm::fileDialogs().openFile(request))
        txtNewLocation_->setText(choice->path);
}

void frmMissingDatabase::tell(bool information, const QString &text)
{
    vlm::MessageRequest box;
    // When information is false, no icon is shown; no title is set in either case.
    box.icon = information ? vlm::MessageIcon::Information : vlm::MessageIcon::None;
    box.text = text;
    vlm::showMessageBox(box);
}

void frmMissingDatabase::confirm()
{
    // Without a data source, OK leaves the dialog open and the exit status false.
    if (!databaseSettings_)
        return;
    // Discard associates the sample database and closes the dialog with the exit status false.
    if (optDiscard_->isChecked()) {
        databaseSettings_->associateSampleDatabase();
        exitStatus_ = false;
        accept();
        return;
    }
    // Trimming first means a box holding only spaces counts as empty.
    const QString path = txtNewLocation_->text().trimmed();
    if (path.isEmpty()) {
        tell(true, QString::fromLatin1(SpecifyPath));
        return;
    }
    // A directory or a path that does not exist fails this check, and the dialog stays open.
    if (!QFileInfo(path).isFile()) {
        tell(false, QString::fromLatin1(SpecifyPath));
        return;
    }
    // The missing path itself is taken once its file is back.
    if (!databaseSettings_->associateDatabase(path)) {
        // When association fails, the data source's last error is shown in an Error box. The
        // dialog stays open and exitStatus_ keeps its previous value.
        vlm::MessageRequest box;
        box.icon = vlm::MessageIcon::Error;
        box.title = QStringLiteral("Error");
        box.text = databaseSettings_->getLastErrorMessage();
        vlm::showMessageBox(box);
        return;
    }
    // The flag is set before accept so a caller reading getExitStatus after exec sees true.
    exitStatus_ = true;
    accept();
}
