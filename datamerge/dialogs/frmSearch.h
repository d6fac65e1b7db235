/*
 * The dialog owns its SearchRecords presenter. Callers read the finished condition through
 * getSearchCondition, or reach the presenter itself through presenter().
 */
#pragma once
// The "Search Records" dialog over its presenter (searchrecords.h).

#include "datamerge/dialogs/searchrecords.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmSearch(QWidget *parent = nullptr);

    void initializeSearch(clsDatabase &databaseSettings, const QString &tableName);
    QString getSearchCondition() const { return search_.getSearchCondition(); }
    vlm::SearchRecords &presenter() { return search_; }

private:
    void showState();
    void ok();

    vlm::SearchRecords search_;
    QLabel *lblTableName_;
    QComboBox *cboFields_;
    // Index i matches the presenter's option number i.
    QRadioButton *options_[3];
    QLineEdit *txtSearchValue_;
    QPushButton *cmdDate_;
};
