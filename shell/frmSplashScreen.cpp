#include "shell/frmSplashScreen.h"

#include "common/failures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// Resources of a static library are registered by hand.
static void registerShellResources()
{
    Q_INIT_RESOURCE(shell);
}

frmSplashScreen::frmSplashScreen(std::unique_ptr<vlm::TickSource> ticks, Actions actions, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , tmrSplash_(std::move(ticks))
    , actions_(std::move(actions))
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    registerShellResources();
    // Load: the counter starts at 0 and the picture fills the window.
    Picture1_.load(QStringLiteral(":/shell/Picture1.png"));
    setFixedSize(Picture1_.isNull() ? QSize(480, 300) : Picture1_.size());
    setFocusPolicy(Qt::StrongFocus);
    centreOnScreen();
    beforeBoxes_ = vlm::services::beforeMessageBox.install([this] { stepAside(); });
    tmrSplash_->start([this] { countTick(); });
}

frmSplashScreen::~frmSplashScreen()
{
    tmrSplash_->stop();
    vlm::services::beforeMessageBox.install(beforeBoxes_);
}

void frmSplashScreen::stepAside()
{
    if (beforeBoxes_)
        beforeBoxes_();
    steppedAside_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    hide();
}

void frmSplashScreen::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool frmSplashScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmSplashScreen::Form_Activate()
{
    vlm::reportingFailures(QStringLiteral("Form_Activate"), [this] {
        if (steppedAside_)
            return;
        raise();
        show();
    });
}

void frmSplashScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), Picture1_);
}

void frmSplashScreen::countTick()
{
    if (closing_)
        return;
    ++ticks_;
    if (!steppedAside_)
        show();
    if (ticks_ > TicksShown)
        close();
}

void frmSplashScreen::mousePressEvent(QMouseEvent *)
{
    close();
}

void frmSplashScreen::keyPressEvent(QKeyEvent *)
{
    close();
}

void frmSplashScreen::closeEvent(QCloseEvent *event)
{
    if (!closing_)
        Form_Unload();
    event->accept();
}

void frmSplashScreen::Form_Unload()
{
    // The flag first: the check's box may be open for a while, and the ticks
    // must not close the splash a second time meanwhile.
    closing_ = true;
    tmrSplash_->stop();
    vlm::reportingFailures(QStringLiteral("Form_Unload"), [this] {
        if (!actions_.checkInstallation()) {
            actions_.endProgram();
            return;
        }
        // On top of the main window while that loads, unless a box of the
        // check has put it aside.
        if (!steppedAside_) {
            setWindowFlag(Qt::WindowStaysOnTopHint);
            show();
        }
        actions_.showMainWindow();
    });
}
