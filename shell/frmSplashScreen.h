#pragma once
// The splash screen: shown by the program's entry, it closes itself after a
// little more than 50 ticks, or at a click or a key. Closing it runs the
// installation check; when the user goes on, the main window is shown while
// the splash stays on top of it, and the splash is gone. A message box
// opened while the splash exists hides it first, for good, so that no box of
// the start-up opens under it.

#include "platform/services.h"
#include "shell/splashticks.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class frmSplashScreen : public QWidget {
    Q_OBJECT
public:
    // What closing the splash leads to.
    struct Actions {
        std::function<bool()> checkInstallation; // True to go on
        std::function<void()> showMainWindow;
        std::function<void()> endProgram; // the user chose to stop
    };

    // The splash ends after this many ticks have passed.
    static constexpr int TicksShown = 50;

    frmSplashScreen(std::unique_ptr<vlm::TickSource> ticks, Actions actions, QWidget *parent = nullptr);
    ~frmSplashScreen() override;

    int tickCount() const { return ticks_; }
    // Set as soon as the splash starts to close.
    bool isClosing() const { return closing_; }
    // Set once a box has opened: the splash is hidden and stays so.
    bool hasSteppedAside() const { return steppedAside_; }
    // The splash picture painted over the whole window.
    const QImage &picture() const { return Picture1_; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Activate();
    // One tick of tmrSplash: unless closing, counts it and shows the splash
    // again; past TicksShown ticks the splash closes.
    void countTick();
    void Form_Unload();
    void centreOnScreen();
    void stepAside();

    std::unique_ptr<vlm::TickSource> tmrSplash_;
    Actions actions_;
    QImage Picture1_;
    int ticks_ = 0;
    bool closing_ = false;
    bool steppedAside_ = false;
    vlm::BeforeMessageBox beforeBoxes_; // what was installed before the splash's own
};
