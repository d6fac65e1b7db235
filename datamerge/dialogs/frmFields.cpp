/*
 * Builds the column picker and fills it from the document's data source. The two set methods keep
 * the document and call prepare. prepare checks that a database is associated and its table
 * exists, then lists either text-usable or picture columns. choose, reached by OK or a double
 * click, keeps the current column and accepts, or rejects when none is selected. The get methods
 * copy that column name into a merge object, and "&Database Settings" runs the injected command
 * before rebuilding the list in the same mode.
 */
#include "datamerge/dialogs/frmFields.h"

#include "common/dialogbutton.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/columnlists.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/clsDocument.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

namespace {

constexpr int32_t HelpContext = 0;

} // namespace

frmFields::frmFields(QWidget *parent)
    : QDialog(parent)
    , lblTable_(new QLabel(QStringLiteral("<none>"), this))
    , lblPrompt_(new QLabel(QStringLiteral("pick a field:"), this))
    , lstFields_(new QListWidget(this))
{
    lblTable_->setObjectName(QStringLiteral("lblTable"));
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    lstFields_->setObjectName(QStringLiteral("lstFields"));
    lstFields_->setAccessibleName(QStringLiteral("Fields"));
    lblPrompt_->setBuddy(lstFields_);
    QPushButton *settings =
        vlm::dialogButton(this, QStringLiteral("cmdDatabaseSettings"), QStringLiteral("&Database Settings"));
    const vlm::ClosingButtons closing =
        vlm::closingButtons(*this, {QStringLiteral("cmdOK"), QStringLiteral("&OK")},
                            {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext);
    QPushButton *ok = closing.ok;
    QPushButton *cancel = closing.cancel;
    QPushButton *help = closing.help;
    connect(ok, &QPushButton::clicked, this, &frmFields::choose);
    connect(lstFields_, &QListWidget::itemDoubleClicked, this, &frmFields::choose);
    // Every rejection (Cancel, Escape, or OK with no column) ends with exit status false; choose
    // sets it true before accepting.
    connect(this, &QDialog::rejected, this, [this] { exitStatus_ = false; });
    connect(settings, &QPushButton::clicked, this, [this] {
        // The command is optional. The list is rebuilt only once a document has been given,
        // because prepare reads document_. It reuses mode_ so a picture picker stays one, and
        // prepare's result is dropped, so a failure leaves its error box and an empty list.
        if (databaseSettings_)
            databaseSettings_();
        if (document_)
            prepare(mode_);
    });

    auto *table = new QHBoxLayout;
    table->addWidget(new QLabel(QStringLiteral("Associated Table :"), this));
    table->addWidget(lblTable_, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {ok, cancel, settings, help})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addLayout(table, 0, 0, 1, 2);
    layout->addWidget(lblPrompt_, 1, 0);
    layout->addWidget(lstFields_, 2, 0);
    layout->addLayout(buttons, 2, 1);
    lstFields_->setMinimumSize(220, 180);
    setTabOrder(lstFields_, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, settings);
    setTabOrder(settings, help);
    makeFixedDialog(*this, QStringLiteral("frmFields"), QStringLiteral("Insert Database Fields"));
}

bool frmFields::setDBFieldObject(clsDocument &document)
{
    document_ = &document;
    return prepare(Mode::Field);
}

bool frmFields::setDBImageObject(clsDocument &document)
{
    document_ = &document;
    return prepare(Mode::Picture);
}

bool frmFields::prepare(Mode mode)
{
    mode_ = mode;
    // Cleared first so each failing return leaves an empty list rather than the previous table's
    // columns.
    lstFields_->clear();
    const std::shared_ptr<clsDatabase> source = document_->getDatabaseSettings();
    // A missing data source and an unassociated one get the same error box and a false result.
    if (!source || !source->isDatabaseAssociated()) {
        vlm::dbmessages::showErrorBox(QStringLiteral("No database is associated with the current document"));
        return false;
    }
    const QString table = source->getAssociatedTable();
    // The table name is shown in brackets, e.g. Customers becomes "[Customers]".
    lblTable_->setText(QStringLiteral("[") + table + QStringLiteral("]"));
    const vlm::Database *database = source->getDatabaseObject().get();
    if (!modDatabaseDriver::isTablePresent(database, table)) {
        vlm::dbmessages::showErrorBox(QStringLiteral("Associated table not found."));
        return false;
    }
    const QList<clsField> fields = mode == Mode::Field ? modDatabaseDriver::getTextFields(database, table)
                                                       : modDatabaseDriver::getPictureFields(database, table);
    for (const clsField &field : fields) {
        // Columns whose type reads -1 are never listed; each listed item keeps its type under
        // Qt::UserRole.
        if (field.getFieldType() == -1)
            continue;
        auto *item = new QListWidgetItem(field.getFieldName(), lstFields_);
        item->setData(Qt::UserRole, int(field.getFieldType()));
    }
    const bool any = lstFields_->count() > 0;
    if (mode == Mode::Field)
        lblPrompt_->setText(any ? QStringLiteral("Pick a field.") : QStringLiteral("No field present."));
    else
        lblPrompt_->setText(any ? QStringLiteral("Pick a picture field")
                                : QStringLiteral("No picture field present."));
    // The first column is preselected so a plain OK picks it; with an empty list OK rejects.
    if (any)
        lstFields_->setCurrentRow(0);
    return true;
}

void frmFields::choose()
{
    const QListWidgetItem *item = lstFields_->currentItem();
    // Exit status is true only when a column is current, and chosen_ is "" otherwise.
    exitStatus_ = item != nullptr;
    chosen_ = item ? item->text() : QString();
    if (exitStatus_)
        accept();
    else
        reject();
}

void frmFields::getDBFieldObject(clsDBField &dbField) const
{
    // Only the field name is set, and it is "" unless choose found a current column.
    dbField.setFieldName(chosen_);
}

void frmFields::getDBImageObject(clsDBPicture &dbImage) const
{
    dbImage.setFieldName(chosen_);
}
