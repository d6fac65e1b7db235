/*
 * Runs the Add Fields dialog as a thin view over an AddFields presenter. Each edit of the name,
 * type or size is written into the presenter. showState then reads the presenter back to sync the
 * widgets, enable Add and show or hide the size row. Wherever the widgets differ from the
 * presenter's name and type, showState copies the presenter's values in, so the presenter's values
 * win. After each add the dialog stays open and puts focus back on the name for the next field.
 */
#include "datamerge/dialogs/frmAddFields.h"

#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "datamerge/dialogs/dialogwidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

frmAddFields::frmAddFields(clsDatabase &databaseSettings, const QString &tableName,
                           vlm::DatabaseManagerRefresh *manager, QWidget *parent)
    : QDialog(parent)
    , fields_(databaseSettings, tableName, manager)
    , lblTableName_(new QLabel(tableName, this))
    , txtFieldName_(textBox(this, QStringLiteral("txtFieldName"), QStringLiteral("Field Name")))
    , cboFieldType_(new QComboBox(this))
    , txtFieldSize_(textBox(this, QStringLiteral("txtFieldSize"), QStringLiteral("Field Size")))
    , cmdAdd_(vlm::dialogButton(this, QStringLiteral("cmdOk"), QStringLiteral("&Add")))
{
    lblTableName_->setObjectName(QStringLiteral("lblTableName"));
    cboFieldType_->setObjectName(QStringLiteral("cboFieldType"));
    cboFieldType_->setAccessibleName(QStringLiteral("Field Type"));
    // The types are filled before any signal is connected, so the change of current text during
    // addItems does not reach fields_.
    cboFieldType_->addItems(vlm::AddFields::typeNames());
    // The size box starts from the presenter's current size.
    txtFieldSize_->setText(fields_.fieldSize());
    txtFieldName_->setMinimumWidth(200);
    QPushButton *close = vlm::dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdAdd_->setDefault(true);

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label(frame, QStringLiteral("Field Name"), txtFieldName_), 0, 0);
    grid->addWidget(txtFieldName_, 0, 1);
    grid->addWidget(label(frame, QStringLiteral("Field Type"), cboFieldType_), 1, 0);
    grid->addWidget(cboFieldType_, 1, 1);
    lblFieldSize_ = label(frame, QStringLiteral("Field Size"), txtFieldSize_);
    grid->addWidget(lblFieldSize_, 2, 0);
    grid->addWidget(txtFieldSize_, 2, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(label(this, QStringLiteral("Table Name")));
    top->addWidget(lblTableName_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(close);
    buttons->addWidget(helpButton(this, HelpContext::AddFields));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    makeFixedDialog(*this, QStringLiteral("frmAddFields"), QStringLiteral("Add Fields"));

    // When showState writes the name back, textChanged fires again and loops once through here;
    // the second pass finds the texts equal, so the loop stops.
    connect(txtFieldName_, &QLineEdit::textChanged, this, [this](const QString &text) {
        fields_.setFieldName(text);
        showState();
    });
    connect(cboFieldType_, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        fields_.setTypeName(text);
        showState();
    });
    // Size edits skip showState, so they never change the Add button or the size row's visibility.
    connect(txtFieldSize_, &QLineEdit::textChanged, this,
            [this](const QString &text) { fields_.setFieldSize(text); });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmAddFields::add);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // First sync before the dialog is shown, so Add starts enabled or disabled according to the
    // presenter's starting state.
    showState();
}

void frmAddFields::showState()
{
    if (cboFieldType_->currentText() != fields_.typeName())
        cboFieldType_->setCurrentText(fields_.typeName());
    if (txtFieldName_->text() != fields_.fieldName())
        txtFieldName_->setText(fields_.fieldName());
    cmdAdd_->setEnabled(fields_.canAdd());
    // The label and the box hide together, so the whole size row goes away when the presenter says
    // no size is shown.
    lblFieldSize_->setVisible(fields_.isSizeShown());
    txtFieldSize_->setVisible(fields_.isSizeShown());
}

void frmAddFields::add()
{
    fields_.add();
    // Picks up any values that the presenter changed while adding.
    showState();
    txtFieldName_->setFocus();
}
