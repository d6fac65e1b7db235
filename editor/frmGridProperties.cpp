/*
 * Edits a copy of the preferences' grid settings: the size in pixels, the colour, visibility and
 * style. The constructor calls setObject(nullptr), so the controls show default preferences before
 * any caller supplies its own. readControls checks the size text before it changes anything. It
 * then writes all four settings into the copy, which getObject returns.
 */
#include "editor/frmGridProperties.h"

#include "common/colorswatch.h"
#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "editor/modGrid.h"
#include "editor/styletoolbars.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

frmGridProperties::frmGridProperties(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmGridProperties"), QStringLiteral("Grid Properties"),
                     HelpContext::GridProperties, parent)
{
    txtSizeOfGrid_ = new QLineEdit(this);
    txtSizeOfGrid_->setObjectName(QStringLiteral("txtSizeOfGrid"));
    txtSizeOfGrid_->setAccessibleName(QStringLiteral("Size"));
    txtSizeOfGrid_->setMaximumWidth(60);
    // setNumericOnly restricts what can be typed, but an empty box still passes it, so
    // readControls checks for emptiness separately.
    modNumericHandler::setNumericOnly(txtSizeOfGrid_);
    auto *size = new QHBoxLayout;
    size->addWidget(txtSizeOfGrid_);
    size->addWidget(new QLabel(QStringLiteral("pixels"), this));
    size->addStretch();
    picGrdClr_ = new vlm::ColorSwatch(QStringLiteral("picGrdClr"), QStringLiteral("Color"), this);
    picGrdClr_->setCursor(Qt::PointingHandCursor);
    chkShowGrid_ = new QCheckBox(this);
    chkShowGrid_->setObjectName(QStringLiteral("chkShowGrid"));
    chkShowGrid_->setAccessibleName(QStringLiteral("Show"));
    tlbGridStyle_ = vlm::gridStyleToolbar(this, QStringLiteral("tlbGridStyle"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Size"), size);
    fields->addRow(QStringLiteral("Color"), picGrdClr_);
    fields->addRow(QStringLiteral("Show"), chkShowGrid_);
    fields->addRow(QStringLiteral("Style"), tlbGridStyle_);
    auto *column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(buttonRow());
    setObject(nullptr);
    setFixedSize(sizeHint());
}

void frmGridProperties::setObject(const clsPreferences *preferences)
{
    // Copies into the member instead of keeping the pointer, so Cancel leaves the caller's
    // preferences untouched.
    preferences_.assignObject(preferences ? *preferences : clsPreferences());
    txtSizeOfGrid_->setText(QString::number(preferences_.getGridSize()));
    picGrdClr_->setColor(preferences_.getGridColor());
    chkShowGrid_->setChecked(preferences_.isGridVisible());
    const int style = preferences_.getGridStyle();
    // Style 1 presses the dotted button and style 2 the line button. Any other value is passed as
    // an empty name.
    vlm::pressToolbarButton(tlbGridStyle_, style == 1   ? QStringLiteral("DOTTED_GRID")
                                           : style == 2 ? QStringLiteral("LINE_GRID")
                                                        : QString());
}

bool frmGridProperties::readControls()
{
    const QString text = txtSizeOfGrid_->text();
    // Both checks run before preferences_ is touched, so a refused OK leaves the copy exactly as
    // it was loaded.
    if (text.isEmpty()) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("Grid size must be specified"));
        txtSizeOfGrid_->setFocus();
        return false;
    }
    // toInt returns 0 for text it cannot parse, and that 0 then goes through the range check
    // below.
    const int size = text.toInt();
    if (size < clsPreferences::LeastGridSize || size > clsPreferences::MostGridSize) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("Grid size must be between %1 and %2.")
                                                       .arg(clsPreferences::LeastGridSize)
                                                       .arg(clsPreferences::MostGridSize));
        txtSizeOfGrid_->setFocus();
        return false;
    }
    preferences_.setGridSize(size);
    preferences_.setGridColor(picGrdClr_->color());
    preferences_.setGridVisibililty(chkShowGrid_->isChecked());
    // Reads the pressed style from the dialog's own toolbar, not from the stored preferences.
    preferences_.setGridStyle(modGrid::getSelectedGridStyle(*this));
    return true;
}
