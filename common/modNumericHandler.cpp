/*
 * Serves numeric fields and pictures. A digit validator and a key filter work on Windows
 * virtual-key codes, which windowsKeyCode derives from Qt key events. Memory estimates convert
 * width and height to pixels through modConversion and count three bytes a pixel.
 * acceptDocumentSize applies pageFitsOnePicture first and then the 10 MB question. SetHghtWdth
 * fits and centres a preview inside vlm::reportingFailures.
 */
#include "common/modNumericHandler.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modConversion.h"
#include "common/numbertext.h"
#include "platform/picturebudget.h"
#include "platform/rounding.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace modNumericHandler {

void setNumericOnly(QLineEdit *textBox)
{
    if (!textBox)
        return;
    // The box parents the validator, so Qt deletes it with the box. The pattern "[0-9]*" also
    // accepts empty text.
    textBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), textBox));
}

bool isNumericKey(const QString &, int keyCode)
{
    switch (keyCode) {
    case 8:
    case 37:
    case 39:
    case 46:
    case 110:
    case 188:
    case 190: return true;
    // These are the main-row digit codes 48 to 57 and the keypad digit codes 96 to 105; every
    // other code outside the list above is refused.
    default: return (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105);
    }
}

int windowsKeyCode(const QKeyEvent &event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? 96 : 48) + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Keypad keys are checked before the general switch, so keypad "-" gives 109 rather than 189.
    // Keypad "." and "," both give 110.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    // Keys with no mapping give 0, which isNumericKey refuses.
    default: return 0;
    }
}

double getMemorySizeInMegabytes(int scaleMode, double width, double height, int dpi)
{
    const double pixels = modConversion::convertUnitToPixels(scaleMode, width, dpi)
                          * modConversion::convertUnitToPixels(scaleMode, height, dpi);
    // For example, 8.5 x 11 in at 300 dpi is 2550 x 3300 = 8,415,000 pixels, times 3 / 1,048,576 ≈
    // 24.08 MB.
    return pixels * 3 / 1024 / 1024;
}

QString documentTooLargeText()
{
    // The limit uses the same three-bytes-a-pixel formula as the estimate, so the message and the
    // check agree.
    return QStringLiteral("The document is too large: its memory requirement may be at most %1 MB.")
        .arg(vlm::MostPicturePixels * 3 / 1024 / 1024);
}

bool acceptDocumentSize(double widthDots, double heightDots, vlm::MessageIcon icon)
{
    // Each side below 1 is raised to 1 before the check, so a zero or negative size is tested as 1
    // dot.
    if (!vlm::pageFitsOnePicture(std::max(widthDots, 1.0), std::max(heightDots, 1.0))) {
        vlm::MessageRequest refusal;
        refusal.text = documentTooLargeText();
        refusal.icon = icon;
        vlm::showMessageBox(refusal);
        return false;
    }
    constexpr double QuestionMegabytes = 10;
    // Pixel mode at dpi 1 passes the dots through unchanged. 10 MB is about 3,495,253 pixels, so
    // 2000 x 1800 = 3.6 million pixels (≈ 10.3 MB) asks the question.
    if (getMemorySizeInMegabytes(modConversion::Pixels, widthDots, heightDots, 1) <= QuestionMegabytes)
        return true;
    vlm::MessageRequest question;
    question.text =
        QStringLiteral("Warning! memory requirement above 10MB may result in slow performance on the "
                       "low end PCs.\r\nDo you want to continue?");
    question.icon = icon;
    question.buttons = vlm::MessageButtons::YesNo;
    // Any answer other than Yes refuses the size.
    return vlm::showMessageBox(question) == vlm::MessageAnswer::Yes;
}

QString getMemorySizeText(int scaleMode, double width, double height, int dpi)
{
    const double pixels = modConversion::convertUnitToPixels(scaleMode, width, dpi)
                          * modConversion::convertUnitToPixels(scaleMode, height, dpi);
    const double kilobytes = pixels * 3 / 1024;
    // Above 1024 KB the result is in megabytes with two decimals. 100 x 100 px is 30,000 bytes ≈
    // 29.3 KB, shown as "29 KB".
    if (kilobytes > 1024)
        return vlm::formatDecimals(kilobytes / 1024, 2) + QStringLiteral(" MB");
    return vlm::formatDecimals(kilobytes, 0) + QStringLiteral(" KB");
}

void SetHghtWdth(QLabel *image, const QWidget *frameShape, const QImage &picture, int maxHeight, int maxWidth)
{
    // Errors thrown in the body, such as ObjectNotSet below, go to vlm::reportingFailures under
    // the name SetHghtWdth.
    vlm::reportingFailures(QStringLiteral("SetHghtWdth"), vlm::ErrorsOnly, [&] {
        if (!image || !frameShape)
            throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
        if (picture.isNull())
            return;
        const double h = picture.height();
        const double w = picture.width();
        int newWidth = picture.width();
        int newHeight = picture.height();
        // The picture is only shrunk, never enlarged; one that already fits keeps its own size.
        if (maxHeight < h || maxWidth < w) {
            // Scale by the axis that needs the stronger reduction, so that
            // the other axis fits as well.
            if (maxHeight * w < maxWidth * h) {
                newHeight = maxHeight;
                // For example, a 300-wide, 600-tall picture in a 300 x 300 box: 90,000 < 180,000,
                // so height becomes 300 and width 300 - 300 x (300 / 600) = 150.
                newWidth = vlm::roundHalfEven(w - w * ((h - maxHeight) / h));
            } else {
                newWidth = maxWidth;
                // For example, a 1000-wide, 500-tall picture in a 400 x 400 box: 400,000 is not
                // below 200,000, so width becomes 400 and height 500 - 500 x (600 / 1000) = 200.
                newHeight = vlm::roundHalfEven(h - h * ((w - maxWidth) / w));
            }
        }
        // Scaled contents make the label stretch the whole pixmap to the size set below.
        image->setScaledContents(true);
        image->setPixmap(QPixmap::fromImage(picture));
        image->resize(newWidth, newHeight);
        const QRect frame = frameShape->geometry();
        // The image centres on the frame: a frame at x 10, 200 wide, with a 150-wide image gives
        // 10 + 100 - 75 = 35. Half values round to even.
        image->move(vlm::roundHalfEven(frame.x() + frame.width() / 2.0 - newWidth / 2.0),
                    vlm::roundHalfEven(frame.y() + frame.height() / 2.0 - newHeight / 2.0));
    });
}

} // namespace modNumericHandler
