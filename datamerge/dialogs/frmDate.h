#pragma once
// The "Date" dialog: a calendar set to today. "OK" keeps the calendar's
// date as the data source stores dates (2001-01-31), "Cancel" and Escape
// keep nothing.

#include <QDialog>

class QCalendarWidget;

class frmDate : public QDialog {
    Q_OBJECT
public:
    explicit frmDate(QWidget *parent = nullptr);

    // The chosen date; "" after Cancel.
    const QString &getDate() const { return date_; }

    // Shows the dialog modally and answers its date.
    static QString askDate(QWidget *parent);

private:
    QCalendarWidget *calendar_;
    QString date_;
};
