#pragma once
// "Specify Database": the sample database, or a database file named in the
// path box (browsed for, or typed; a file that is not there is created as a
// new database once the user agrees). The result is the chosen path, empty
// after Cancel.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDatabasePath : public QDialog {
    Q_OBJECT
public:
    explicit frmDatabasePath(QWidget *parent = nullptr);

    // Nothing for an empty path; the sample database's path checks the
    // sample option, any other checks "Open*" with the path in the box.
    void setDefaultPath(const QString &path);
    QString GetPath() const { return path_; }

private:
    void optionChanged();
    void browse();
    void confirm();
    void cancel();

    QString path_;
    QRadioButton *optSample_;
    QRadioButton *optOpen_;
    QLineEdit *txtDBPath_;
    QPushButton *cmdBrowse_;
};

namespace vlm {

// The dialog over the host window, opened on the path: the path chosen,
// "" when the user cancels. The main window installs it as
// services::databasePathPrompt.
QString askDatabasePath(const QString &path);

} // namespace vlm
