/*
 * Lists the associated table's usable columns as a checklist and turns the checked ones into
 * address tokens. initializeFieldsDisplay fills the list through the database driver. "Select All"
 * rewrites every check, getSelectedFields reads the checks back in list order, and ok_ records
 * which button closed the dialog.
 */
#include "datamerge/dialogs/frmWizardFields.h"

#include "common/dialogbutton.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/columnlists.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/modDatabaseDriver.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmWizardFields::frmWizardFields(QWidget *parent)
    : QDialog(parent)
{
    vlm::dbwidgets::makeFixedDialog(*this, QStringLiteral("frmWizardFields"),
                                    QStringLiteral("Database Fields"));
    auto *layout = new QVBoxLayout(this);
    lstFields_ = new QListWidget(this);
    lstFields_->setObjectName(QStringLiteral("lstFields"));
    lstFields_->setAccessibleName(QStringLiteral("Fields"));
    lstFields_->setMinimumSize(220, 180);
    layout->addWidget(lstFields_);
    chkSelectAll_ = new QCheckBox(QStringLiteral("Select All"), this);
    chkSelectAll_->setObjectName(QStringLiteral("chkSelectAll"));
    chkSelectAll_->setAccessibleName(QStringLiteral("Select All"));
    layout->addWidget(chkSelectAll_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *ok = vlm::dialogButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    QPushButton *cancel = vlm::dialogButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Toggling "Select All" overwrites every item's check, including those the user set one by
    // one.
    connect(chkSelectAll_, &QCheckBox::toggled, this, &frmWizardFields::selectAll);
    connect(ok, &QPushButton::clicked, this, [this] {
        // ok_ is set before accept so it can be read after exec returns.
        ok_ = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
}

bool frmWizardFields::initializeFieldsDisplay(std::shared_ptr<clsDatabase> &databaseSettings)
{
    // A null pointer is replaced through the reference, so the caller's pointer changes too.
    if (!databaseSettings)
        databaseSettings = std::make_shared<clsDatabase>();
    // The list is cleared before the checks, so a failed call leaves it empty.
    lstFields_->clear();
    if (!databaseSettings->isDatabaseAssociated()) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("No database is associated with the active document"));
        return false;
    }
    const vlm::Database *database = databaseSettings->getDatabaseObject().get();
    const QString table = databaseSettings->getAssociatedTable();
    if (!modDatabaseDriver::isTablePresent(database, table)) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("Associated table not found."));
        return false;
    }
    for (const clsField &field : modDatabaseDriver::getTextFields(database, table)) {
        // Columns whose type is -1 are left out of the list.
        if (field.getFieldType() == -1)
            continue;
        auto *item = new QListWidgetItem(field.getFieldName(), lstFields_);
        // Each item keeps the column's type under Qt::UserRole.
        item->setData(Qt::UserRole, int(field.getFieldType()));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The first is current, for the keys to start from; none is checked
    // until the user checks it.
    if (lstFields_->count() > 0)
        lstFields_->setCurrentRow(0);
    return true;
}

QString frmWizardFields::getSelectedFields() const
{
    // If "Name" and "City" are checked, the result is "<Name>\r\n<City>"; with none checked it is
    // an empty string.
    QStringList tokens;
    for (int i = 0; i < lstFields_->count(); ++i)
        if (lstFields_->item(i)->checkState() == Qt::Checked)
            tokens.append(QLatin1Char('<') + lstFields_->item(i)->text() + QLatin1Char('>'));
    return tokens.join(QStringLiteral("\r\n"));
}

void frmWizardFields::selectAll(bool checked)
{
    for (int i = 0; i < lstFields_->count(); ++i)
        lstFields_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
