/*
 * An "Add Table" dialog that is a view over vlm::AddTable. Every change to the name box passes the
 * text to table_, and Add is enabled only while canAdd holds. Add clears the box after a
 * successful add, so the next table can be typed at once.
 */
#include "datamerge/dialogs/frmTable.h"

#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "datamerge/dialogs/dialogwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

frmTable::frmTable(clsDatabase &databaseSettings, vlm::DatabaseManagerRefresh *manager, QWidget *parent)
    : QDialog(parent)
    , table_(databaseSettings, manager)
    , txtTableName_(textBox(this, QStringLiteral("txtTableName"), QStringLiteral("Table Name")))
    , cmdAdd_(vlm::dialogButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add")))
{
    // The name box accepts at most 50 characters.
    txtTableName_->setMaxLength(50);
    txtTableName_->setMinimumWidth(240);
    QPushButton *close = vlm::dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdAdd_->setDefault(true);
    // Add stays disabled until the presenter accepts the typed name; the box starts empty.
    cmdAdd_->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(close);
    buttons->addWidget(helpButton(this, HelpContext::AddTable));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label(this, QStringLiteral("Table Name :"), txtTableName_));
    layout->addWidget(txtTableName_);
    layout->addLayout(buttons);
    makeFixedDialog(*this, QStringLiteral("frmTable"), QStringLiteral("Add Table"));

    connect(txtTableName_, &QLineEdit::textChanged, this, [this](const QString &text) {
        table_.setTableName(text);
        cmdAdd_->setEnabled(table_.canAdd());
    });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmTable::add);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTable::add()
{
    // A failed add keeps the name for correction. Clearing after success emits textChanged, which
    // passes "" to setTableName and disables Add again; focus returns to the box either way.
    if (table_.add())
        txtTableName_->clear();
    txtTableName_->setFocus();
}
