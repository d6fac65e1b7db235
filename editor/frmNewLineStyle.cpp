/*
 * Builds the "Line Properties" controls, fills them from a line, and on OK writes them back into
 * the dialog's own copy of that line. readValuesFromUI applies colour, style and width first and
 * orientation last. resetCoordinatesForOrientation then moves one end of the line so it stands
 * upright or lies level, keeping the other end.
 */
#include "editor/frmNewLineStyle.h"

#include "common/colorswatch.h"
#include "common/failures.h"
#include "common/helpcontexts.h"
#include "common/modUtilities.h"
#include "editor/styletoolbars.h"
#include "platform/rounding.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

frmNewLineStyle::frmNewLineStyle(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmNewLineStyle"), QStringLiteral("Line Properties"),
                     HelpContext::LineProperties, parent)
{
    auto *styleFrame = new QGroupBox(QStringLiteral("Style"), this);
    tlbLineStyles_ =
        vlm::lineStyleToolbar(styleFrame, QStringLiteral("tlbLineStyles"), QStringLiteral("Line"));
    auto *styleBox = new QVBoxLayout(styleFrame);
    styleBox->addWidget(tlbLineStyles_);

    cboDrawWidth_ = new QComboBox(this);
    cboDrawWidth_->setObjectName(QStringLiteral("cboDrawWidth"));
    cboDrawWidth_->setAccessibleName(QStringLiteral("Width"));
    vlm::fillWidthList(cboDrawWidth_);
    picLineColor_ =
        new vlm::ColorSwatch(QStringLiteral("picLineColor"), QStringLiteral("Sets Line Color"), this);
    cboDisplay_ = new QComboBox(this);
    cboDisplay_->setObjectName(QStringLiteral("cboDisplay"));
    cboDisplay_->setAccessibleName(QStringLiteral("Display Option"));
    cboDisplay_->addItems({QStringLiteral("None"), QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
    // The display option starts at None, so OK leaves the coordinates alone unless another option
    // is picked.
    cboDisplay_->setCurrentIndex(None);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Width"), cboDrawWidth_);
    fields->addRow(QStringLiteral("Color"), picLineColor_);
    fields->addRow(QStringLiteral("Display Option"), cboDisplay_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(styleFrame);
    column->addLayout(fields);
    column->addLayout(buttonRow());
    setFixedSize(sizeHint());

    vlm::coupleWidthAndStyle(cboDrawWidth_, tlbLineStyles_, nullptr);
    writeValuesToUI(clsLine());
}

void frmNewLineStyle::setObject(const clsLine *lineObject)
{
    // For nullptr no copy is made, so line_ stays as it was and readControls creates a fresh line
    // if it is still unset.
    if (!lineObject) {
        writeValuesToUI(clsLine());
        return;
    }
    line_ = std::make_shared<clsLine>();
    line_->assignObject(*lineObject);
    writeValuesToUI(*line_);
}

void frmNewLineStyle::writeValuesToUI(const clsLine &lineObject)
{
    const clsLineProperties &pen = lineObject.getLineProperties();
    // Each control is set in its own skippingFailures call, so a failure in one (for example a
    // width missing from the list) still lets the others be filled.
    vlm::skippingFailures(
        [&] { modUtilities::selectComboItemByText(cboDrawWidth_, QString::number(pen.getLineWidth())); });
    vlm::skippingFailures([&] { vlm::pressLineStyle(tlbLineStyles_, pen.getLineStyle()); });
    vlm::skippingFailures([&] { picLineColor_->setColor(pen.getLineColor()); });
}

void frmNewLineStyle::readValuesFromUI(clsLine &lineObject)
{
    clsLineProperties &pen = lineObject.getLineProperties();
    vlm::skippingFailures([&] { pen.setLineColor(picLineColor_->color()); });
    vlm::skippingFailures([&] { pen.setLineStyle(modUtilities::getLineStyleFromToolbar(tlbLineStyles_)); });
    vlm::skippingFailures([&] {
        // With no width selected the index is -1 and the line keeps its width.
        if (cboDrawWidth_->currentIndex() >= 0)
            pen.setLineWidth(cboDrawWidth_->currentText().toInt());
    });
    // The orientation runs after the pen, on the coordinates the line already has.
    vlm::skippingFailures([&] { resetCoordinatesForOrientation(lineObject, cboDisplay_->currentIndex()); });
}

void frmNewLineStyle::resetCoordinatesForOrientation(clsLine &lineObject, int lineOrientation)
{
    clsLine &l = lineObject;
    // The ends are subtracted as doubles. For (0,0)-(3,4), dx is 3, dy is 4 and the rounded length
    // is 5.
    const double dx = double(l.getX2()) - l.getX1();
    const double dy = double(l.getY2()) - l.getY1();
    const int32_t length = vlm::roundHalfEven(std::sqrt(dx * dx + dy * dy));
    switch (lineOrientation) {
    case Vertical:
        // A level line turns about its first end, and its new height is its former width:
        // (10,20)-(40,20) becomes (10,20)-(10,50). A sloped line whose second end is higher keeps
        // that end and puts the first one length below it: (0,10)-(3,6) becomes (3,11)-(3,6).
        if (l.getY1() == l.getY2()) {
            l.setY2(l.getY2() + std::abs(l.getX1() - l.getX2()));
            l.setX2(l.getX1());
        } else if (l.getY2() < l.getY1()) { // the upper end stays
            l.setY1(l.getY2() + length);
            l.setX1(l.getX2());
        } else {
            l.setY2(l.getY1() + length);
            l.setX2(l.getX1());
        }
        break;
    case Horizontal:
        // This mirrors the vertical case with x and y swapped. An upright line turns about its
        // first end, and otherwise the left end stays while the other end is put length to its
        // right.
        if (l.getX1() == l.getX2()) {
            l.setX2(l.getX2() + std::abs(l.getY1() - l.getY2()));
            l.setY2(l.getY1());
        } else if (l.getX2() < l.getX1()) { // the left end stays
            l.setX1(l.getX2() + length);
            l.setY1(l.getY2());
        } else {
            l.setX2(l.getX1() + length);
            l.setY2(l.getY1());
        }
        break;
    // None and any other value leave the coordinates untouched.
    default: break;
    }
}

bool frmNewLineStyle::readControls()
{
    // If setObject got nullptr or was never called, OK writes into a new default line.
    if (!line_)
        line_ = std::make_shared<clsLine>();
    readValuesFromUI(*line_);
    return true;
}
