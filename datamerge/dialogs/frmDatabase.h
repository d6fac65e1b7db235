#pragma once
// The "Database" dialog over its presenter (databasemanager.h): the tabs
// "Association", "Tables", "Fields" and "Records", the menus Database,
// Table, Field and Record, the buttons Save, Ok and Help, and a status bar
// whose first panel shows the search condition and whose second the sort
// column. The window draws the presenter's view after every change and
// hands every click to it. Ok, Escape and the close box ask to save a
// changed database first; the menu "&Close" hides the dialog as it is.

#include "datamerge/dialogs/databasemanager.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace vlm {
class RecordsPageModel;
}

class frmDatabase : public QDialog {
    Q_OBJECT
public:
    explicit frmDatabase(QWidget *parent = nullptr);
    ~frmDatabase() override;

    vlm::DatabaseManager &presenter() { return *manager_; }

    std::shared_ptr<clsDatabase> getDatabaseSettings() const { return manager_->getDatabaseSettings(); }
    void initializeDatabaseContext(clsDocument &documentData, vlm::DatabaseManagerCaller &caller);
    void fillGridWithAllRecords(const QString &tableName) { manager_->fillGridWithAllRecords(tableName); }
    void fillListWithFields(const QString &tableName) { manager_->fillListWithFields(tableName); }
    void resetUI() { manager_->resetUI(); }
    void setDatabaseAsAssociated(bool associate) { manager_->setDatabaseAsAssociated(associate); }
    bool hasDatabaseBeenAssociated() const { return manager_->hasDatabaseBeenAssociated(); }
    bool getExitStatus() const { return manager_->getExitStatus(); }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class Dialogs;

    void buildMenus();
    QWidget *buildAssociationTab();
    QWidget *buildTablesTab();
    QWidget *buildFieldsTab();
    QWidget *buildRecordsTab();
    // Runs a Table, Field or Record menu entry: its tab first.
    void onTab(int tab, void (vlm::DatabaseManager::*command)());
    void showView();

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<vlm::DatabaseManager> manager_;
    bool showing_ = false;

    QTabWidget *sstOptions_ = nullptr;
    QPushButton *cmdSave_ = nullptr;
    QLabel *panels_[3] = {};
    QList<QAction *> saveActions_;
    QMenu *tableMenu_ = nullptr, *fieldMenu_ = nullptr, *recordMenu_ = nullptr;
    QAction *findAction_ = nullptr;

    QLineEdit *txtDatabaseName_ = nullptr;
    QPushButton *cmdChangePath_ = nullptr;
    QComboBox *cboAssociatedTable_ = nullptr;

    QListWidget *lstTables_ = nullptr;
    QLineEdit *txtTableName_ = nullptr;
    QPushButton *cmdDeleteTable_ = nullptr;

    QComboBox *cboTablesInFieldsTab_ = nullptr;
    QListWidget *lstFields_ = nullptr;
    QLineEdit *txtFieldName_ = nullptr;
    QLabel *lblFieldType_ = nullptr, *lblFieldSize_ = nullptr;
    QPushButton *cmdDeleteField_ = nullptr;

    QComboBox *cboTablesInRecordsTab_ = nullptr;
    QComboBox *cboSort_ = nullptr;
    QRadioButton *optAscending_ = nullptr, *optDescending_ = nullptr;
    QTableView *msgRecords_ = nullptr;
    vlm::RecordsPageModel *records_ = nullptr;
    QPushButton *cmdDeleteRecord_ = nullptr;
    QLineEdit *txtRecordsPerPage_ = nullptr;
    QLineEdit *txtRecordPosition_ = nullptr;
    QPushButton *cmdPrevious_ = nullptr, *cmdNext_ = nullptr;
};

namespace vlm {

// Shows the "Database" dialog modally for the document's own data source
// and answers its exit status (True after Ok). The caller hands the data
// source back to the document (setDatabaseSettings) when it is True.
bool showDatabaseManager(clsDocument &document, DatabaseManagerCaller &caller, QWidget *parent);

} // namespace vlm
