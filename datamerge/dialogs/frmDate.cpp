/*
 * Builds the "Date" dialog around a calendar that starts on today's date. OK stores the selected
 * date as ISO 8601 text and accepts, while any rejection clears it; askDate runs the dialog
 * modally and answers that text.
 */
#include "datamerge/dialogs/frmDate.h"

#include "common/dialogbutton.h"
#include "datamerge/dialogs/dialogwidgets.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vlm::dbwidgets;

frmDate::frmDate(QWidget *parent)
    : QDialog(parent)
    , calendar_(new QCalendarWidget(this))
{
    calendar_->setObjectName(QStringLiteral("calDate"));
    calendar_->setAccessibleName(QStringLiteral("Calendar"));
    calendar_->setSelectedDate(QDate::currentDate());
    QPushButton *ok = vlm::dialogButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    QPushButton *cancel = vlm::dialogButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The date is stored before accept, so getDate already holds it when exec returns.
        date_ = calendar_->selectedDate().toString(Qt::ISODate);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and the close box all end in rejected, so each of them leaves askDate
    // answering "".
    connect(this, &QDialog::rejected, this, [this] { date_.clear(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);
    makeFixedDialog(*this, QStringLiteral("frmDate"), QStringLiteral("Date"));
}

QString frmDate::askDate(QWidget *parent)
{
    frmDate dialog(parent);
    dialog.exec();
    return dialog.getDate();
}
