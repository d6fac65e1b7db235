#pragma once
// "Tip of the Day": one tip of the tips file beside the program at each
// opening, the one after the tip shown last (its number is kept in the
// user's settings, "Vellumo", "Options", "CurrentTip"), with the next and
// the previous tip a click away. Without a file that holds a tip, a
// built-in tip shows and nothing is stored. "&Ok" stores the "Show Tips at
// Startup" choice in the ini file, not in the running program's
// preferences.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;

class frmTooltip : public QDialog {
    Q_OBJECT
public:
    // Loads the tips of the program's tips file and shows the next one.
    explicit frmTooltip(QWidget *parent = nullptr);

    // Reads the file's tips (every line that is not empty and does not
    // start with "#"; UTF-8, or Windows-1252 when the bytes are no UTF-8)
    // and shows the tip after the stored one. False, with nothing shown or
    // stored, for an empty path, a missing file or a file without a tip.
    bool LoadTips(const QString &sFile);
    // Shows the current tip (the first when the number is outside the
    // list) and stores its number; nothing without tips.
    void DisplayCurrentTip();

    void showNextTip();
    void showPreviousTip();

    // The tips read.
    const QStringList &tips() const { return tips_; }

private:
    void accept() override;

    QStringList tips_;
    int currentTip_ = 0;
    QLabel *lblTipText_;
    QCheckBox *chkLoadTipsAtStartup_;
};
