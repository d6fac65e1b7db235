#pragma once
// The "Add Fields" dialog over its presenter (addfields.h). It stays open
// for the next column; "&Close" and Escape close it.

#include "datamerge/dialogs/addfields.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddFields : public QDialog {
    Q_OBJECT
public:
    frmAddFields(clsDatabase &databaseSettings, const QString &tableName,
                 vlm::DatabaseManagerRefresh *manager, QWidget *parent = nullptr);

private:
    void showState();
    void add();

    vlm::AddFields fields_;
    QLabel *lblTableName_;
    QLineEdit *txtFieldName_;
    QComboBox *cboFieldType_;
    QLabel *lblFieldSize_;
    QLineEdit *txtFieldSize_;
    QPushButton *cmdAdd_;
};
