#pragma once
// "Missing Database": shown when an opened document's database file is
// gone. The user either discards the database (the sample database is
// associated and the exit status is false) or names the file's new
// location, which is associated (exit status true). A location that cannot
// be associated says why and keeps the dialog open; the missing path itself
// is taken once a file is there again. Closing the dialog otherwise leaves
// the exit status false and associates nothing.

#include <QDialog>

#include <memory>

class QLineEdit;
class QRadioButton;
class clsDatabase;

class frmMissingDatabase : public QDialog {
    Q_OBJECT
public:
    explicit frmMissingDatabase(QWidget *parent = nullptr);

    // The document's data source; its path is shown as the missing file.
    void setDatabaseSettings(std::shared_ptr<clsDatabase> databaseSettings);
    const std::shared_ptr<clsDatabase> &getDatabaseSettings() const { return databaseSettings_; }
    // True when a new location was associated.
    bool getExitStatus() const { return exitStatus_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void optionChanged();
    void browse();
    void confirm();
    void tell(bool information, const QString &text);

    std::shared_ptr<clsDatabase> databaseSettings_;
    bool exitStatus_ = false;

    QLineEdit *txtOldLocation_;
    QRadioButton *optDiscard_;
    QRadioButton *optNewLocation_;
    QLineEdit *txtNewLocation_;
    QWidget *cmdBrowse_;
};
