#pragma once
// "Insert Database Fields", the column picker of the merge-field and
// merge-picture tools: the document's associated table and the columns a
// merge field (text-usable ones) or a merge picture (binary ones) can
// show. OK with a column chosen ends with exit status True; Cancel,
// Escape and OK without a column with False. A double click on a column
// is OK.

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class clsDBField;
class clsDBPicture;
class clsDocument;

class frmFields : public QDialog {
    Q_OBJECT
public:
    explicit frmFields(QWidget *parent = nullptr);

    // Prepare the picker for the document's data source: a merge field's
    // columns, or a merge picture's. False, after an error box, when no
    // database is associated or its table is missing.
    bool setDBFieldObject(clsDocument &document);
    bool setDBImageObject(clsDocument &document);
    bool getExitStatus() const { return exitStatus_; }
    // The chosen column becomes the merge object's field.
    void getDBFieldObject(clsDBField &dbField) const;
    void getDBImageObject(clsDBPicture &dbImage) const;
    // What "&Database Settings" opens (the database manager of the active
    // document window); afterwards the list is prepared again.
    void setDatabaseSettingsCommand(std::function<void()> command) { databaseSettings_ = std::move(command); }

private:
    enum class Mode { Field, Picture };
    bool prepare(Mode mode);
    void choose();

    QLabel *lblTable_;
    QLabel *lblPrompt_;
    QListWidget *lstFields_;
    clsDocument *document_ = nullptr;
    Mode mode_ = Mode::Field;
    QString chosen_;
    bool exitStatus_ = false;
    std::function<void()> databaseSettings_;
};
