#pragma once
// "Vellumo Add-Ons": the small box that tells where the add-ons package
// (templates, clip art and the tutorial) can be downloaded. A click on the
// address opens it in the browser and closes the box; any key closes it.

#include <QDialog>

class QLabel;

class frmMoreTemplates : public QDialog {
    Q_OBJECT
public:
    explicit frmMoreTemplates(QWidget *parent = nullptr);

    // The download address that the link shows and opens.
    static QString downloadAddress();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *lblAddress_;
};
