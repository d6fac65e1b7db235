/*
 * A help link: a label drawn in a link colour whose left-button release, while the control is
 * enabled, opens the help at the stored context ID. The control is resized to its label after
 * every change of caption, font or AutoSize.
 */
#include "common/ucHyperlink.h"

#include "common/palettecolors.h"
#include "platform/color.h"
#include "platform/help.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

ucHyperlink::ucHyperlink(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ucHyperlink"));
    setCursor(Qt::PointingHandCursor);
    lblMessage_ = new QLabel(QStringLiteral("Hyperlink"), this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setCursor(Qt::PointingHandCursor);
    QPalette palette = lblMessage_->palette();
    palette.setColor(QPalette::WindowText,
                     vlm::paletteColor(vlm::toQColor(vlm::rgb(128, 0, 128)), QPalette::Link));
    lblMessage_->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setLinkFont(font);
    lblMessage_->installEventFilter(this);
    // Applies the default BackStyle of 1, so the label starts out opaque.
    setBackStyle(backStyle_);
    fitToLabel();
}

ucHyperlink::ucHyperlink(const QString &caption, int32_t contextId, QWidget *parent)
    : ucHyperlink(parent)
{
    setCaption(caption);
    setContextID(contextId);
}

QString ucHyperlink::Caption() const
{
    return lblMessage_->text();
}

void ucHyperlink::setCaption(const QString &caption)
{
    lblMessage_->setText(caption);
    lblMessage_->setAccessibleName(caption);
    setAccessibleName(caption);
    fitToLabel();
}

void ucHyperlink::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToLabel();
}

void ucHyperlink::setBackStyle(int16_t backStyle)
{
    // Only a value of exactly 1 fills the label's background; 0 and negative values, which are
    // stored as given, leave it transparent.
    backStyle_ = backStyle > 1 ? int16_t(1) : backStyle;
    lblMessage_->setAutoFillBackground(backStyle_ == 1);
}

QFont ucHyperlink::Font() const
{
    return lblMessage_->font();
}

void ucHyperlink::setLinkFont(const QFont &font)
{
    QFont plain = font;
    plain.setUnderline(false);
    lblMessage_->setFont(plain);
    fitToLabel();
}

void ucHyperlink::fitToLabel()
{
    // With AutoSize off, the label keeps its size and the control still takes that size. The
    // minimum stops a layout from shrinking the control below its label.
    if (autoSize_)
        lblMessage_->adjustSize();
    resize(lblMessage_->size());
    setMinimumSize(lblMessage_->size());
}

bool ucHyperlink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblMessage_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && isEnabled())
        vlm::showHelpContext(contextId_);
    // The release is passed on rather than consumed, so the label still receives it.
    return QWidget::eventFilter(watched, event);
}
