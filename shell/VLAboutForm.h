#pragma once
// " About Vellumo": the program's name, version and maker, the maker's web
// and support addresses as links (opened by the user's own programs) and
// the warning against unauthorised copies. Any key closes it.

#include <QDialog>

class VLAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit VLAboutForm(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
