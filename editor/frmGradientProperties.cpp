/*
 * Edits a copy of a gradient's start colour, end colour and direction, with a preview that is
 * redrawn from the controls' current state after every change. The constructor shows a default
 * gradient. setObject copies the given gradient into gradient_ and fills the controls from it. The
 * swatches, the swap button and the style toolbar all end in drawPreview, which reads the swatches
 * and gradientType_, so the preview shows edits that are not yet saved. readControls writes the
 * controls back into gradient_, creating one if there is none.
 */
#include "editor/frmGradientProperties.h"

#include "common/colorswatch.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "document/drawing/modGradient.h"
#include "editor/styletoolbars.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the object names of the style toolbar's actions; the toolbar's trigger handler and
// fillControls both match on them.
const QString Horizontal = QStringLiteral("GRADIENT HORIZONTAL");
const QString Vertical = QStringLiteral("GRADIENT VERTICAL");

// Two arrows, one each way.
QIcon swapIcon()
{
    // Draws the icon at run time on a transparent 24 by 24 pixmap: a right-pointing arrow on the
    // upper line and a left-pointing arrow on the lower line.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(4, 8, 20, 8);
    painter.drawLine(16, 4, 20, 8);
    painter.drawLine(16, 12, 20, 8);
    painter.drawLine(4, 16, 20, 16);
    painter.drawLine(8, 12, 4, 16);
    painter.drawLine(8, 20, 4, 16);
    return QIcon(pixmap);
}

} // namespace

frmGradientProperties::frmGradientProperties(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmGradientProperties"), QStringLiteral("Gradient Properties"),
                     HelpContext::GradientProperties, parent)
{
    picStartColor_ =
        new vlm::ColorSwatch(QStringLiteral("picStartColor"), QStringLiteral("start color"), this);
    picEndColor_ = new vlm::ColorSwatch(QStringLiteral("picEndColor"), QStringLiteral("end color"), this);
    imgSwap_ = new QToolButton(this);
    imgSwap_->setObjectName(QStringLiteral("imgSwap"));
    imgSwap_->setToolTip(QStringLiteral("swap colors"));
    imgSwap_->setAccessibleName(QStringLiteral("swap colors"));
    imgSwap_->setIcon(swapIcon());
    imgSwap_->setAutoRaise(true);
    tlbGradientStyle_ = vlm::gradientStyleToolbar(this, QStringLiteral("tlbGradientStyle"));
    tlbGradientStyle_->setAccessibleName(QStringLiteral("Gradient Style"));
    picPreview_ = new QLabel(this);
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    picPreview_->setAccessibleName(QStringLiteral("Preview"));
    picPreview_->setFixedSize(PreviewSize, PreviewSize);

    auto *colours = new QFormLayout;
    colours->addRow(QStringLiteral("Start Color"), picStartColor_);
    colours->addRow(QString(), imgSwap_);
    colours->addRow(QStringLiteral("End Color"), picEndColor_);
    colours->addRow(QStringLiteral("Gradient Style"), tlbGradientStyle_);
    auto *row = new QHBoxLayout;
    row->addLayout(colours);
    row->addSpacing(12);
    row->addWidget(picPreview_, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addLayout(buttonRow());

    connect(picStartColor_, &vlm::ColorSwatch::colorChosen, this, &frmGradientProperties::drawPreview);
    connect(picEndColor_, &vlm::ColorSwatch::colorChosen, this, &frmGradientProperties::drawPreview);
    // The start colour is saved first because the first setColor overwrites it. setColor is not
    // connected to drawPreview, so the preview is redrawn here.
    connect(imgSwap_, &QToolButton::clicked, this, [this] {
        const vlm::Color start = picStartColor_->color();
        picStartColor_->setColor(picEndColor_->color());
        picEndColor_->setColor(start);
        drawPreview();
    });
    connect(tlbGradientStyle_, &QToolBar::actionTriggered, this, [this](QAction *style) {
        // Any action whose name is not Vertical is taken as horizontal.
        gradientType_ = style->objectName() == Vertical ? GradientType::Vertical : GradientType::Horizontal;
        drawPreview();
    });
    fillControls(clsGradient());
    setFixedSize(sizeHint());
}

void frmGradientProperties::setObject(const clsGradient *gradientObject)
{
    if (!gradientObject) {
        fillControls(clsGradient());
        return;
    }
    gradient_ = std::make_shared<clsGradient>();
    gradient_->assignObject(*gradientObject);
    fillControls(*gradient_);
}

void frmGradientProperties::fillControls(const clsGradient &gradient)
{
    // Each step is wrapped on its own, so a failing getter leaves only its own control unset and
    // the rest still load.
    vlm::skippingFailures([&] { picStartColor_->setColor(gradient.getStartColor()); });
    vlm::skippingFailures([&] { picEndColor_->setColor(gradient.getEndColor()); });
    vlm::skippingFailures([&] {
        gradientType_ = gradient.getGradientType();
        // A gradient type that is neither horizontal nor vertical is passed as an empty name.
        vlm::pressToolbarButton(tlbGradientStyle_, gradientType_ == GradientType::Horizontal ? Horizontal
                                                   : gradientType_ == GradientType::Vertical ? Vertical
                                                                                             : QString());
    });
    vlm::skippingFailures([&] { drawPreview(); });
}

void frmGradientProperties::drawPreview()
{
    const QImage picture = modGradient::getGradientPic(PreviewSize, PreviewSize, picStartColor_->color(),
                                                       picEndColor_->color(), gradientType_);
    picPreview_->setPixmap(QPixmap::fromImage(picture));
}

bool frmGradientProperties::readControls()
{
    // A dialog that never received an object gets a new gradient here. readControls always returns
    // true because nothing it reads can be out of range.
    if (!gradient_)
        gradient_ = std::make_shared<clsGradient>();
    gradient_->setStartColor(picStartColor_->color());
    gradient_->setEndColor(picEndColor_->color());
    gradient_->setGradientType(gradientType_);
    return true;
}
