#pragma once
// "Database Fields": the checklist of the associated table's columns from
// which the envelope wizard fills an address, one "<column>" token a line.
// "Select All" checks or unchecks every column, following its own state;
// "&OK" and "&Cancel" hide the dialog and set isOK.

#include <QDialog>

#include <memory>

class QCheckBox;
class QListWidget;
class clsDatabase;

class frmWizardFields : public QDialog {
    Q_OBJECT
public:
    explicit frmWizardFields(QWidget *parent = nullptr);

    // Lists the text-usable columns of the data source's associated table,
    // the first selected and none checked. A missing data source is replaced by
    // a new empty one, which the caller receives as well. False, after an
    // error box, when no database is associated or its table is missing.
    bool initializeFieldsDisplay(std::shared_ptr<clsDatabase> &databaseSettings);
    // "<" column ">" for every checked column in list order, joined by CR LF.
    QString getSelectedFields() const;
    // False at load, True after "&OK".
    bool isOK() const { return ok_; }

private:
    void selectAll(bool checked);

    QListWidget *lstFields_;
    QCheckBox *chkSelectAll_;
    bool ok_ = false;
};
