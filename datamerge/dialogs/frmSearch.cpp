/*
 * A search dialog that is a view over vlm::SearchRecords. Widget signals feed the presenter's
 * setters, and showState copies the presenter's whole state back: table name, current column,
 * option captions, chosen option, date button and value. initializeSearch loads the table's
 * columns into the combo. OK asks the presenter for an outcome and maps it to staying open, accept
 * or reject.
 */
#include "datamerge/dialogs/frmSearch.h"

#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/dialogs/frmDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

frmSearch::frmSearch(QWidget *parent)
    : QDialog(parent)
    , lblTableName_(new QLabel(this))
    , cboFields_(new QComboBox(this))
    , txtSearchValue_(textBox(this, QStringLiteral("txtSearchValue"), QStringLiteral("Search Value")))
    , cmdDate_(vlm::dialogButton(this, QStringLiteral("cmdDate"), QStringLiteral("dt."),
                                 QStringLiteral("Pick a date")))
{
    lblTableName_->setObjectName(QStringLiteral("lblTableName"));
    cboFields_->setObjectName(QStringLiteral("cboFields"));
    cboFields_->setAccessibleName(QStringLiteral("Field Name"));
    auto *criteria = new QGroupBox(QStringLiteral("Criteria"), this);
    auto *criteriaLayout = new QVBoxLayout(criteria);
    // The captions of the three criteria buttons come from the presenter in showState. Only the
    // button turning on calls setOption, so a switch reports once.
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(criteria);
        options_[i]->setObjectName(QStringLiteral("optCriteria%1").arg(i));
        criteriaLayout->addWidget(options_[i]);
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                search_.setOption(i);
        });
    }
    const vlm::ClosingButtons closing = vlm::closingButtons(
        *this, {QStringLiteral("cmdOK"), QStringLiteral("&OK")},
        {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, HelpContext::SearchRecords);

    auto *grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("Table Name :")), 0, 0);
    grid->addWidget(lblTableName_, 0, 1, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Field Name:"), cboFields_), 1, 0);
    grid->addWidget(cboFields_, 1, 1, 1, 2);
    grid->addWidget(criteria, 2, 0, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Search Value"), txtSearchValue_), 3, 0);
    grid->addWidget(txtSearchValue_, 3, 1);
    grid->addWidget(cmdDate_, 3, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vlm::closingRow(closing));
    makeFixedDialog(*this, QStringLiteral("frmSearch"), QStringLiteral("Search Records"));
    txtSearchValue_->setMinimumWidth(220);

    // activated fires only on user choice, not on setCurrentIndex. showState runs after
    // chooseColumn because the new column may change the captions, the date button and the value.
    connect(cboFields_, &QComboBox::activated, this, [this](int index) {
        search_.chooseColumn(index);
        showState();
    });
    // textEdited is used rather than textChanged so that showState's setText does not feed back
    // into setValue.
    connect(txtSearchValue_, &QLineEdit::textEdited, this,
            [this](const QString &text) { search_.setValue(text); });
    connect(cmdDate_, &QPushButton::clicked, this, [this] {
        search_.setValue(frmDate::askDate(this));
        showState();
    });
    connect(closing.ok, &QPushButton::clicked, this, &frmSearch::ok);
    // Cancel only tells the presenter; this lambda neither accepts nor rejects the dialog.
    connect(closing.cancel, &QPushButton::clicked, this, [this] { search_.cancel(); });
    // Before initializeSearch, this shows the presenter's initial state with an empty combo.
    showState();
}

void frmSearch::initializeSearch(clsDatabase &databaseSettings, const QString &tableName)
{
    search_.initializeSearch(databaseSettings, tableName);
    // The combo's signals are silenced while its items are replaced.
    const QSignalBlocker blocker(cboFields_);
    cboFields_->clear();
    cboFields_->addItems(search_.columns());
    showState();
}

void frmSearch::showState()
{
    lblTableName_->setText(search_.tableName());
    {
        const QSignalBlocker blocker(cboFields_);
        cboFields_->setCurrentIndex(search_.column());
    }
    for (int i = 0; i < 3; ++i) {
        // Indexing assumes optionCaptions holds at least three entries and option() is 0, 1 or 2.
        options_[i]->setText(search_.optionCaptions().at(i));
        options_[i]->setAccessibleName(QString(search_.optionCaptions().at(i)).remove(QLatin1Char('&')));
    }
    // Checking the button emits toggled, which calls setOption again with the same index.
    options_[search_.option()]->setChecked(true);
    cmdDate_->setVisible(search_.isDateColumn());
    // The date button is shown, and set as the box's chooser, only for a date column.
    setChooser(*txtSearchValue_, search_.isDateColumn() ? cmdDate_ : nullptr);
    if (txtSearchValue_->text() != search_.value())
        txtSearchValue_->setText(search_.value());
}

void frmSearch::ok()
{
    // Hides and Unloads both close the dialog, and the caller tells them apart by exec's result:
    // Accepted for Hides, Rejected for Unloads.
    switch (search_.ok()) {
    case vlm::SearchRecords::Outcome::StaysOpen: break;
    case vlm::SearchRecords::Outcome::Hides: accept(); break;
    case vlm::SearchRecords::Outcome::Unloads: reject(); break;
    }
}
