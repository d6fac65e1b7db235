#pragma once
// The record dialog ("Add Record", "Edit Record") over its presenter
// (recordform.h): one row a column in a scrolling panel that keeps the
// focused box in view, with a "dt" button beside date boxes and a "..."
// button beside picture boxes. Adding stays open for the next record;
// updating closes. "&Close" and Escape close it.

#include "datamerge/dialogs/recordform.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QScrollArea;

class frmRecord : public QDialog {
    Q_OBJECT
public:
    explicit frmRecord(vlm::DatabaseManagerRefresh *manager, QWidget *parent = nullptr);

    void initializeAdd(clsDatabase &databaseSettings, const QString &tableName);
    void initializeEdit(clsDatabase &databaseSettings, const QString &tableName, vlm::Recordset &rs,
                        int32_t recCount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRows();
    void showTexts();
    void save();

    vlm::RecordForm form_;
    QLineEdit *txtTableName_;
    QScrollArea *scroller_;
    QWidget *panel_ = nullptr;
    QList<QLineEdit *> boxes_;
    QPushButton *cmdAddRecord_;
};
