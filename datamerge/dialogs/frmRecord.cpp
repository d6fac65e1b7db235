/*
 * A record-entry dialog that is a thin view over vlm::RecordForm, which holds the rows, their
 * texts and the save logic. buildRows creates one line edit per form row, and each keystroke is
 * passed to form_.setText by row index. After anything that lets form_ change texts, showTexts
 * copies them back: a date pick, a picture pick or a save that stays open. initializeAdd or
 * initializeEdit must run before the dialog is used, because the field panel exists only after
 * buildRows.
 */
#include "datamerge/dialogs/frmRecord.h"

#include "common/dialogbutton.h"
#include "common/helpcontexts.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/dialogs/dialogwidgets.h"
#include "datamerge/dialogs/frmDate.h"
#include "datamerge/services.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;
using Entry = vlm::RecordForm::Entry;

frmRecord::frmRecord(vlm::DatabaseManagerRefresh *manager, QWidget *parent)
    : QDialog(parent)
    , form_(manager)
    , txtTableName_(textBox(this, QStringLiteral("txtTableName"), QStringLiteral("Table Name")))
    , scroller_(new QScrollArea(this))
    , cmdAddRecord_(vlm::dialogButton(this, QStringLiteral("cmdAddRecord"), QStringLiteral("&Add Record")))
{
    showAsReadOnly(*txtTableName_);
    scroller_->setObjectName(QStringLiteral("scrFields"));
    scroller_->setAccessibleName(QStringLiteral("Fields"));
    scroller_->setWidgetResizable(true);
    // With the widget resizable and no horizontal bar, the panel always takes the viewport's width
    // and rows scroll only vertically.
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setMinimumSize(420, 120);
    // Rows beyond 320 pixels of height scroll instead of growing the dialog.
    scroller_->setMaximumHeight(320);
    QPushButton *close = vlm::dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Enter runs save, whatever the button caption becomes.
    cmdAddRecord_->setDefault(true);

    auto *top = new QHBoxLayout;
    QLabel *tableLabel = label(this, QStringLiteral("TABLE NAME"), txtTableName_);
    tableLabel->setObjectName(QStringLiteral("lblTableName"));
    top->addWidget(tableLabel);
    top->addWidget(txtTableName_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddRecord_);
    buttons->addWidget(close);
    buttons->addWidget(helpButton(this, HelpContext::RecordDialog));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroller_);
    layout->addLayout(buttons);
    makeFixedDialog(*this, QStringLiteral("frmRecord"), QStringLiteral("Add Record"));

    connect(cmdAddRecord_, &QPushButton::clicked, this, &frmRecord::save);
    // Close rejects without calling form_.save, so nothing typed is saved by this dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The presenter is set up first because buildRows reads its caption, table name and rows.
void frmRecord::initializeAdd(clsDatabase &databaseSettings, const QString &tableName)
{
    form_.initializeAdd(databaseSettings, tableName);
    buildRows();
}

void frmRecord::initializeEdit(clsDatabase &databaseSettings, const QString &tableName, vlm::Recordset &rs,
                               int32_t recCount)
{
    form_.initializeEdit(databaseSettings, tableName, rs, recCount);
    buildRows();
}

void frmRecord::buildRows()
{
    setWindowTitle(form_.caption());
    setAccessibleName(form_.caption());
    cmdAddRecord_->setText(form_.buttonCaption());
    // The accessible name drops the mnemonic marker, so "&Add Record" becomes "Add Record".
    cmdAddRecord_->setAccessibleName(QString(form_.buttonCaption()).remove(QLatin1Char('&')));
    txtTableName_->setText(form_.tableName());
    // Each call builds a new panel. QScrollArea destroys the previous widget when setWidget
    // installs this one, so the old boxes go with it.
    panel_ = new QWidget;
    panel_->setObjectName(QStringLiteral("picFields"));
    auto *rows = new QFormLayout(panel_);
    // boxes_ index i must match form_.rows() index i, because showTexts, save and the lambdas
    // below all use the same index.
    boxes_.clear();
    for (int i = 0; i < form_.rows().size(); ++i) {
        const vlm::RecordForm::Row &row = form_.rows().at(i);
        QLineEdit *box = textBox(panel_, QStringLiteral("txtField%1").arg(i), row.column);
        if (!row.editable())
            showAsReadOnly(*box);
        if (!row.complete)
            box->setToolTip(QStringLiteral("Too long to change here: the value stays as it is"));
        box->setMinimumWidth(220);
        // The dialog filters each box so that eventFilter can react when the box gains focus.
        box->installEventFilter(this);
        // textEdited fires only for user edits, not for setText, so showTexts writing values back
        // never loops into form_.setText.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { form_.setText(i, text); });
        boxes_.append(box);
        QWidget *field = box;
        // Date and Picture rows put the box and a 32-pixel button side by side in a zero-margin
        // row widget, which takes the field's place in the form.
        if (row.entry == Entry::Date || row.entry == Entry::Picture) {
            field = new QWidget(panel_);
            auto *line = new QHBoxLayout(field);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(box, 1);
            const bool date = row.entry == Entry::Date;
            QPushButton *extra =
                date ? vlm::dialogButton(field, QStringLiteral("cmdDate%1").arg(i), QStringLiteral("dt"),
                                         QStringLiteral("Pick a date"))
                     : vlm::dialogButton(field, QStringLiteral("cmdPicture%1").arg(i), QStringLiteral("..."),
                                         QStringLiteral("Choose a picture file"));
            extra->setFixedWidth(32);
            extra->setAccessibleName(extra->toolTip());
            line->addWidget(extra);
            setChooser(*box, extra);
            // A date pick stores whatever askDate returns. A picture pick stores only a non-empty
            // path, and does nothing when no database file dialog service is current. Both end
            // with showTexts so the box shows the form's text.
            connect(extra, &QPushButton::clicked, this, [this, i, date] {
                if (date) {
                    form_.setText(i, frmDate::askDate(this));
                } else if (vlm::DatabaseFileDialog *files = vlm::services::databaseFileDialog.current()) {
                    const QString path = files->askPictureFile();
                    if (!path.isEmpty())
                        form_.setText(i, path);
                }
                showTexts();
            });
        }
        // The label's buddy is the box itself even when the field is the wrapper row.
        rows->addRow(label(panel_, row.column, box), field);
    }
    scroller_->setWidget(panel_);
    showTexts();
    if (!boxes_.isEmpty())
        boxes_.first()->setFocus();
}

void frmRecord::showTexts()
{
    for (int i = 0; i < boxes_.size(); ++i) {
        // Only boxes whose text differs are rewritten, so an unchanged box keeps its cursor and
        // selection.
        if (boxes_.at(i)->text() != form_.rows().at(i).text)
            boxes_.at(i)->setText(form_.rows().at(i).text);
    }
}

void frmRecord::save()
{
    // Any outcome other than Closes keeps the dialog open. The texts are refreshed from the form,
    // and focus moves to the row form_.focusRow names. QList::value returns nullptr for an index
    // out of range, so in that case no box is focused.
    const vlm::RecordForm::Outcome outcome = form_.save();
    if (outcome == vlm::RecordForm::Outcome::Closes) {
        accept();
        return;
    }
    showTexts();
    if (QLineEdit *box = boxes_.value(form_.focusRow()))
        box->setFocus();
}

bool frmRecord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            // The focused box is scrolled into view with 15 pixels of vertical margin. The cursor
            // goes to the start so the beginning of a long value shows.
            scroller_->ensureWidgetVisible(box, 0, 15);
            box->setCursorPosition(0);
        }
    }
    // The base result is returned, so the focus event still reaches the box.
    return QDialog::eventFilter(watched, event);
}
