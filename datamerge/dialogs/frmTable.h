#pragma once
// The "Add Table" dialog over its presenter (addtable.h). It stays open for
// the next table; "&Close" and Escape close it.

#include "datamerge/dialogs/addtable.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmTable : public QDialog {
    Q_OBJECT
public:
    frmTable(clsDatabase &databaseSettings, vlm::DatabaseManagerRefresh *manager, QWidget *parent = nullptr);

private:
    void add();

    vlm::AddTable table_;
    QLineEdit *txtTableName_;
    QPushButton *cmdAdd_;
};
