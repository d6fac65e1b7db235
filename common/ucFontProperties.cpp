/*
 * Edits the font name, size and colour and the rotation angle of a rich text object as a whole,
 * through a hidden rich-text editor. fillFrom loads the object's RTF into that editor and sets the
 * controls from the font, size and colour at its selection and from the object's angle. applyTo
 * selects all of the editor's text, sets the chosen font, size and colour on it, and writes the
 * plain text, the RTF and the angle back to the object. The preview label follows only the user's
 * own picks in the lists and the colour swatch. Each step runs under skippingFailures, so one
 * failing step still lets the others run.
 */
#include "common/ucFontProperties.h"

#include "common/colorswatch.h"
#include "common/failures.h"
#include "common/fontlists.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/modUtilities.h"
#include "common/numbertext.h"
#include "common/screenfonts.h"
#include "common/ucUpDownButton.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>

ucFontProperties::ucFontProperties(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ucFontProperties"));
    const vlm::DefaultFont font = vlm::defaultFont();
    rtbHidden_.setDefaultFont(font.name, font.size);

    cboFontNames_ = new QComboBox(this);
    cboFontNames_->setObjectName(QStringLiteral("cboFontNames"));
    cboFontNames_->setAccessibleName(QStringLiteral("Font Name"));
    cboFontSizes_ = new QComboBox(this);
    cboFontSizes_->setObjectName(QStringLiteral("cboFontSizes"));
    cboFontSizes_->setAccessibleName(QStringLiteral("Font Size"));
    picFontColor_ = new vlm::ColorSwatch(QStringLiteral("picFontColor"), QStringLiteral("Font Color"), this);
    picFontColor_->setColor(vlm::rgb(64, 64, 64));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Font Name"), cboFontNames_);
    fields->addRow(QStringLiteral("Font Size"), cboFontSizes_);
    fields->addRow(QStringLiteral("Font Color"), picFontColor_);

    auto *angleFrame = new QGroupBox(QStringLiteral("Angle °"), this);
    txtAngle_ = new QLineEdit(QStringLiteral("0"), angleFrame);
    txtAngle_->setObjectName(QStringLiteral("txtAngle"));
    txtAngle_->setAccessibleName(QStringLiteral("Angle"));
    // The pattern limits what is typed to at most three characters of any kind, such as "-45" or
    // "180".
    txtAngle_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,3}")), txtAngle_));
    txtAngle_->setFixedWidth(txtAngle_->fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 8);
    spinAngle_ = new ucUpDownButton(angleFrame);
    optClockWise_ = new QRadioButton(QStringLiteral("Clockwise"), angleFrame);
    optClockWise_->setObjectName(QStringLiteral("optClockWise"));
    optClockWise_->setChecked(true);
    optAntiClockWise_ = new QRadioButton(QStringLiteral("Anti-clockwise"), angleFrame);
    optAntiClockWise_->setObjectName(QStringLiteral("optAntiClockWise"));
    auto *angleRow = new QHBoxLayout(angleFrame);
    angleRow->addWidget(txtAngle_);
    angleRow->addWidget(spinAngle_);
    angleRow->addSpacing(8);
    angleRow->addWidget(optClockWise_);
    angleRow->addWidget(optAntiClockWise_);
    angleRow->addStretch();

    auto *previewFrame = new QGroupBox(QStringLiteral("Preview"), this);
    lblfontPreview_ = new QLabel(QStringLiteral("ABC123"), previewFrame);
    lblfontPreview_->setObjectName(QStringLiteral("lblfontPreview"));
    lblfontPreview_->setAlignment(Qt::AlignCenter);
    lblfontPreview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont previewFont(QStringLiteral("MS Sans Serif"));
    previewFont.setPointSizeF(13.5);
    lblfontPreview_->setFont(previewFont);
    lblfontPreview_->setMinimumHeight(48);
    auto *previewBox = new QVBoxLayout(previewFrame);
    previewBox->addWidget(lblfontPreview_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(fields);
    column->addWidget(angleFrame);
    column->addWidget(previewFrame);

    // The lists are filled before fillFrom runs, so the text's font and size can be looked up in
    // them.
    vlm::skippingFailures([this] { cboFontNames_->addItems(vlm::screenFonts()); });
    vlm::skippingFailures([this] { vlm::addFontSizes(*cboFontSizes_); });
    // The editor works on its own empty text until setTextObject hands in another, so
    // getTextObject has an object to apply to from the start.
    text_ = &ownText_;
    fillFrom(*text_);

    // Each arrow click moves the angle by 15 degrees, so "30" becomes "45" going up or "15" going
    // down.
    connect(spinAngle_, &ucUpDownButton::SpinUp, this, [this] { spin(15); });
    connect(spinAngle_, &ucUpDownButton::SpinDown, this, [this] { spin(-15); });
    // activated fires only for a pick made by the user, so the selections fillFrom makes leave the
    // preview alone.
    connect(cboFontNames_, &QComboBox::activated, this, &ucFontProperties::previewFontChosen);
    connect(cboFontSizes_, &QComboBox::activated, this, &ucFontProperties::previewSizeChosen);
    connect(picFontColor_, &vlm::ColorSwatch::colorChosen, this, [this](vlm::Color color) {
        QPalette palette = lblfontPreview_->palette();
        palette.setColor(QPalette::WindowText, vlm::toQColor(color));
        lblfontPreview_->setPalette(palette);
    });
}

ucFontProperties::~ucFontProperties() = default;

void ucFontProperties::setTextObject(vlm::RichTextObject *textObject)
{
    // A null pointer is kept as given: the controls keep their values, and getTextObject then
    // returns null without applying them.
    text_ = textObject;
    if (text_)
        fillFrom(*text_);
}

vlm::RichTextObject *ucFontProperties::getTextObject()
{
    if (text_)
        applyTo(*text_);
    return text_;
}

void ucFontProperties::fillFrom(const vlm::RichTextObject &text)
{
    vlm::skippingFailures([&] { rtbHidden_.setTextRTF(text.getTextRTF()); });
    vlm::skippingFailures([&] {
        // When a query gives no value, the control keeps whatever it showed before.
        if (const std::optional<QString> name = rtbHidden_.selFontName())
            vlm::selectFontEntry(*cboFontNames_, *name);
        // The entry is recorded even when no name was found, so applyTo can tell a later pick by
        // the user from what fillFrom left showing.
        filledFontEntry_ = cboFontNames_->currentIndex();
    });
    vlm::skippingFailures([&] {
        if (const std::optional<double> size = rtbHidden_.selFontSize())
            modUtilities::selectComboItemByText(cboFontSizes_, QString::number(vlm::roundHalfEven(*size)));
    });
    vlm::skippingFailures([&] {
        if (const std::optional<vlm::Color> color = rtbHidden_.selColor())
            picFontColor_->setColor(modColor::getNonTransparentColor(*color));
    });
    vlm::skippingFailures([&] {
        // A negative angle shows as its size with Clockwise, and zero or a positive angle with
        // Anti-clockwise: -30 shows as "30" clockwise, and 0 as "0" anti-clockwise.
        const int16_t angle = text.getAngle();
        txtAngle_->setText(QString::number(std::abs(int(angle))));
        if (angle < 0)
            optClockWise_->setChecked(true);
        else
            optAntiClockWise_->setChecked(true);
    });
}

void ucFontProperties::applyTo(vlm::RichTextObject &text)
{
    vlm::skippingFailures([&] {
        // The whole text is selected first so that the colour, font and size set below reach every
        // character. The length comes from the object's plain text.
        rtbHidden_.setSelStart(0);
        rtbHidden_.setSelLength(int(text.getTextStr().size()));
    });
    vlm::skippingFailures([&] { rtbHidden_.setSelColor(picFontColor_->color()); });
    vlm::skippingFailures([&] {
        // Until another entry is chosen the text keeps its own font's name,
        // installed or not, and a text of mixed fonts keeps them.
        if (cboFontNames_->currentIndex() >= 0 && cboFontNames_->currentIndex() != filledFontEntry_)
            rtbHidden_.setSelFontName(cboFontNames_->currentText());
    });
    vlm::skippingFailures([&] {
        // Any listed size is applied, even one unchanged since fillFrom, so a text of mixed sizes
        // ends with a single size.
        if (cboFontSizes_->currentIndex() >= 0)
            rtbHidden_.setSelFontSize(cboFontSizes_->currentText().toDouble());
    });
    vlm::skippingFailures([&] {
        // The plain text and the RTF are read back only after all the formatting above, so the
        // object receives them with that formatting.
        text.setTextStr(rtbHidden_.text());
        text.setTextRTF(rtbHidden_.textRTF());
    });
    vlm::skippingFailures([&] {
        // A clockwise angle is stored as a negative number: "45" with Clockwise gives -45, and
        // "4.5" gives -4.5, which rounds half to even to -4.
        const double value = vlm::leadingNumber(txtAngle_->text());
        const int32_t angle = vlm::roundHalfEven(optClockWise_->isChecked() ? -value : value);
        // A value beyond 16 bits is no angle: the text keeps its own.
        if (angle >= INT16_MIN && angle <= INT16_MAX)
            text.setAngle(int16_t(angle));
    });
}

void ucFontProperties::spin(int step)
{
    // The step is added to the number read from the box, and the box text is replaced by the
    // formatted sum: "30" and 15 give "45".
    txtAngle_->setText(vlm::formatNumber(vlm::leadingNumber(txtAngle_->text()) + step));
}

void ucFontProperties::previewFontChosen(int index)
{
    // The first entry, and no entry at all, leave the preview's font unchanged.
    if (index <= 0)
        return;
    QFont font = lblfontPreview_->font();
    font.setFamily(cboFontNames_->itemText(index));
    lblfontPreview_->setFont(font);
}

void ucFontProperties::previewSizeChosen(int index)
{
    // As with the font list, index 0 and no entry leave the preview's size as it is.
    if (index <= 0)
        return;
    QFont font = lblfontPreview_->font();
    font.setPointSizeF(cboFontSizes_->itemText(index).toDouble());
    lblfontPreview_->setFont(font);
}
