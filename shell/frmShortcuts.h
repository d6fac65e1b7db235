#pragma once
// "Vellumo Shortcuts": the program's Ctrl keys in two columns, each entry
// "CTRL + " and its key, then the command, with an empty line between
// entries. Only Escape closes it, as its key comes back up.

#include <QDialog>

class QPlainTextEdit;

class frmShortcuts : public QDialog {
    Q_OBJECT
public:
    explicit frmShortcuts(QWidget *parent = nullptr);

    // The text of a column: 0 left, 1 right.
    static QString columnText(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};
