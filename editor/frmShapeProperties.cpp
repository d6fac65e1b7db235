/*
 * Edits a shape's fill style, fill colour and border pen. The controls are filled from a copy of
 * the shape's properties, and readControls writes them back into that copy. The width list and
 * border-style toolbar are coupled, and the loading_ flag is raised while fillControls sets them.
 */
#include "editor/frmShapeProperties.h"

#include "common/colorswatch.h"
#include "common/helpcontexts.h"
#include "common/modUtilities.h"
#include "editor/styletoolbars.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

frmShapeProperties::frmShapeProperties(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmShapeProperties"), QStringLiteral("Shape Properties"),
                     HelpContext::ShapeProperties, parent)
{
    tlbFillStyle_ = vlm::fillStyleToolbar(this, QStringLiteral("tlbFillStyle"));
    tlbFillStyle_->setAccessibleName(QStringLiteral("Fill Style"));
    picFillColor_ =
        new vlm::ColorSwatch(QStringLiteral("picFillColor"), QStringLiteral("Sets Fill Color"), this);
    tlbBorderStyles_ =
        vlm::lineStyleToolbar(this, QStringLiteral("tlbBorderStyles"), QStringLiteral("Border"));
    tlbBorderStyles_->setAccessibleName(QStringLiteral("Border Style"));
    cboBorderWidth_ = new QComboBox(this);
    cboBorderWidth_->setObjectName(QStringLiteral("cboBorderWidth"));
    cboBorderWidth_->setAccessibleName(QStringLiteral("Border Width"));
    picBorderColor_ =
        new vlm::ColorSwatch(QStringLiteral("picBorderColor"), QStringLiteral("Sets Line Color"), this);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Fill Style"), tlbFillStyle_);
    fields->addRow(QStringLiteral("Fill Color"), picFillColor_);
    fields->addRow(QStringLiteral("Border Style"), tlbBorderStyles_);
    fields->addRow(QStringLiteral("Border Width"), cboBorderWidth_);
    fields->addRow(QStringLiteral("Border Color"), picBorderColor_);
    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(buttonRow());

    // The coupling is given loading_, which fillControls sets while it loads values into the
    // controls.
    vlm::coupleWidthAndStyle(cboBorderWidth_, tlbBorderStyles_, &loading_);
    fillControls(clsShapeProperties());
    // The size is fixed after the first fill, so the layout measures filled controls.
    setFixedSize(sizeHint());
}

void frmShapeProperties::assignShapeProperties(const clsShapeProperties *shapeProperties)
{
    // For nullptr the controls reset to defaults, but any copy made by an earlier call stays in
    // properties_ and is what OK writes into.
    if (!shapeProperties) {
        fillControls(clsShapeProperties());
        return;
    }
    properties_ = std::make_shared<clsShapeProperties>();
    properties_->assignObject(*shapeProperties);
    fillControls(*properties_);
}

void frmShapeProperties::fillControls(const clsShapeProperties &properties)
{
    loading_ = true;
    const int32_t fill = properties.getFillStyle();
    // A fill style outside the key list presses the button for an empty key.
    vlm::pressToolbarButton(
        tlbFillStyle_, fill >= 0 && fill < vlm::FillStyleKeys.size() ? vlm::FillStyleKeys[fill] : QString());
    picFillColor_->setColor(properties.getFillColor());
    const clsLineProperties &pen = properties.getLineProperties();
    vlm::pressLineStyle(tlbBorderStyles_, pen.getLineStyle());
    // The width list is refilled on every fill before its entry is selected.
    vlm::fillWidthList(cboBorderWidth_);
    modUtilities::selectComboItemByText(cboBorderWidth_, QString::number(pen.getLineWidth()));
    picBorderColor_->setColor(pen.getLineColor());
    loading_ = false;
}

bool frmShapeProperties::readControls()
{
    if (!properties_)
        properties_ = std::make_shared<clsShapeProperties>();
    // The last checked fill button wins, and with none checked the fill style is 0.
    int32_t fill = 0;
    for (int style = 0; style < vlm::FillStyleKeys.size(); ++style)
        if (vlm::toolbarButton(tlbFillStyle_, vlm::FillStyleKeys[style])->isChecked())
            fill = style;
    properties_->setFillStyle(fill);
    properties_->setFillColor(picFillColor_->color());
    clsLineProperties &pen = properties_->getLineProperties();
    pen.setLineColor(picBorderColor_->color());
    pen.setLineStyle(modUtilities::getLineStyleFromToolbar(tlbBorderStyles_));
    // With no width selected the pen keeps its current width.
    if (cboBorderWidth_->currentIndex() >= 0)
        pen.setLineWidth(cboBorderWidth_->currentText().toInt());
    return true;
}
