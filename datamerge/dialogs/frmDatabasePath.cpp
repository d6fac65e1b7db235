/*
 * Builds the "Specify Database" dialog and turns its choice into a stored path. The two radio
 * buttons decide whether the path box and Browse can be used, and checking the sample option
 * writes the sample database's path into the box. OK trims the box's text and refuses an empty
 * path. For a file that does not exist, it asks the user and creates a default database there
 * before storing the path and closing. Cancel clears the stored path, and askDatabasePath runs the
 * dialog modally and answers whatever path is stored afterwards.
 */
#include "datamerge/dialogs/frmDatabasePath.h"

#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/filedialogs.h"
#include "platform/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

} // namespace

frmDatabasePath::frmDatabasePath(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatabasePath"));
    setWindowTitle(QStringLiteral("Specify Database"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    optSample_ = new QRadioButton(QStringLiteral("Vellumo Sample Database"), this);
    optSample_->setObjectName(QStringLiteral("optSample"));
    // The sample option starts checked, so the optionChanged call at the end of the constructor
    // disables the box and fills in the sample path.
    optSample_->setChecked(true);
    optOpen_ = new QRadioButton(QStringLiteral("Open*"), this);
    optOpen_->setObjectName(QStringLiteral("optOpen"));
    txtDBPath_ = new QLineEdit(this);
    txtDBPath_->setObjectName(QStringLiteral("txtDBPath"));
    txtDBPath_->setAccessibleName(QStringLiteral("Database path"));
    txtDBPath_->setMinimumWidth(360);
    cmdBrowse_ = vlm::dialogButton(this, "cmdBrowse", "B&rowse...");
    grid->addWidget(optSample_, 0, 0, 1, 3);
    grid->addWidget(optOpen_, 1, 0);
    grid->addWidget(txtDBPath_, 1, 1);
    grid->addWidget(cmdBrowse_, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *note = new QLabel(
        QStringLiteral("*To create a new database, specify a save path for the new database (for example, "
                       "/home/me/Documents/new.db) in the above text field, and then click OK. If the "
                       "specified file does not exist Vellumo will prompt you for the permission to "
                       "create a new database."),
        this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *ok = vlm::dialogButton(this, "OKButton", "&OK");
    ok->setDefault(true);
    QPushButton *cancelButton = vlm::dialogButton(this, "CancelButton", "&Cancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // Only the sample button's signal is connected. Both buttons share this dialog as parent and
    // are auto-exclusive, so checking "Open*" also toggles the sample button and reaches
    // optionChanged.
    connect(optSample_, &QRadioButton::toggled, this, [this] { optionChanged(); });
    connect(cmdBrowse_, &QPushButton::clicked, this, [this] { browse(); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    setTabOrder(optSample_, optOpen_);
    setTabOrder(optOpen_, txtDBPath_);
    setTabOrder(txtDBPath_, cmdBrowse_);
    setTabOrder(cmdBrowse_, ok);
    setTabOrder(ok, cancelButton);
    // Runs once so the starting state matches the checked option before the dialog is shown.
    optionChanged();
}

void frmDatabasePath::setDefaultPath(const QString &path)
{
    if (path.isEmpty())
        return;
    // An exact match with the sample path re-checks the sample option, and optionChanged then puts
    // that path back into the box itself.
    if (path == modDatabaseDriver::getSampleDatabasePath()) {
        optSample_->setChecked(true);
        return;
    }
    // The option is checked before the text is set, so the box ends up holding the given path.
    optOpen_->setChecked(true);
    txtDBPath_->setText(path);
}

void frmDatabasePath::optionChanged()
{
    // Switching to "Open*" leaves whatever text the box already holds (often the sample path) for
    // the user to edit.
    const bool sample = optSample_->isChecked();
    txtDBPath_->setEnabled(!sample);
    cmdBrowse_->setEnabled(!sample);
    if (sample)
        txtDBPath_->setText(modDatabaseDriver::getSampleDatabasePath());
}

void frmDatabasePath::browse()
{
    // browse stands for "cmdBrowse_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("cmdBrowse_Click"), [&] {
        // The file dialog opens in the preferences' working directory. After a choice, that file's
        // folder is written back so the next Browse starts there; a cancelled dialog changes
        // neither the box nor the preferences.
        clsPreferences &preferences = getApplicationPreferences();
        vlm::FileDialogRequest request;
        request.owner = this;
        request.folder = preferences.getWorkingDirectory();
        request.filters = vlm::parseFileFilters(modDatabaseDriver::DatabaseOpenFilter);
        // Browse only picks existing files; a new database comes from a typed path that OK then
        // creates.
        request.mustExist = true;
        const std::optional<vlm::FileChoice> choice = vlm::fileDialogs().openFile(request);
        if (!choice)
            return;
        txtDBPath_->setText(choice->path);
        preferences.setWorkingDirectory(modFileOperations::getFolderPart(choice->path));
    });
}

void frmDatabasePath::confirm()
{
    // confirm stands for "OKButton_Click" in failure reports.
    const bool done = vlm::reportingFailures(QStringLiteral("OKButton_Click"), [&] {
        // Cleared first so every refused or failed attempt leaves GetPath empty.
        path_.clear();
        // Surrounding blanks are dropped, so a box holding only spaces counts as empty and gets
        // the error message.
        const QString path = txtDBPath_->text().trimmed();
        if (path.isEmpty()) {
            modError::showMessage(modError::ErrorKind, QStringLiteral("Enter a valid file path"));
            return false;
        }
        // A missing file needs both a Yes answer and a successful creation; a No or a failed
        // creation returns false and leaves the dialog open.
        if (!QFileInfo::exists(path)) {
            vlm::MessageRequest question;
            question.text = QStringLiteral("Database does not exist. Do you want to create a new one ? ");
            question.icon = vlm::MessageIcon::Information;
            question.buttons = vlm::MessageButtons::YesNo;
            if (vlm::showMessageBox(question) != vlm::MessageAnswer::Yes)
                return false;
            if (!modDatabaseDriver::createDefaultDatabase(path))
                return false;
        }
        path_ = path;
        return true;
    });
    // Only a successful check closes the dialog; otherwise the user stays in it to correct the
    // path.
    if (done)
        accept();
}

void frmDatabasePath::cancel()
{
    // Makes GetPath answer "" after Cancel, whatever an earlier OK attempt stored.
    path_.clear();
    reject();
}

namespace vlm {

QString askDatabasePath(const QString &path)
{
    // The result of exec is ignored because the stored path alone tells the outcome. It is empty
    // after Cancel, Escape or the close box, since it is only filled right before accept.
    frmDatabasePath dialog(QApplication::activeWindow());
    dialog.setDefaultPath(path);
    dialog.exec();
    return dialog.GetPath();
}

} // namespace vlm
