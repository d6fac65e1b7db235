#pragma once
// Numeric-only text boxes, the key filter of numeric fields, the memory
// estimate of a picture and the fitting of a preview picture.

#include "platform/messages.h"

#include <QString>

class QImage;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

namespace modNumericHandler {

// The box refuses every character that is not a digit (typed or pasted).
void setNumericOnly(QLineEdit *textBox);

// True for the key codes that numeric fields let through: 37 and 39 (left
// and right arrow), 8 (backspace), 46 (delete), 48 to 57 (digits), 96 to
// 105 (keypad digits), 110 (keypad decimal point), 188 (comma) and 190
// (period). The text is not looked at.
bool isNumericKey(const QString &text, int keyCode);

// The Windows virtual-key code of a key event (digits with the keypad
// modifier are the keypad codes 96 to 105); 0 for a key without one.
int windowsKeyCode(const QKeyEvent &event);

// The memory a picture of that size needs at three bytes a pixel, as text:
// "3 MB", "1.8 MB", "29 KB" (the number in the user's format).
QString getMemorySizeText(int scaleMode, double width, double height, int dpi);
// The same memory as a number of megabytes (1024 x 1024 bytes), for the
// questions that compare it with a limit.
double getMemorySizeInMegabytes(int scaleMode, double width, double height, int dpi);
// Whether a document of that size in dots may be made. One larger than the
// program can hold and draw (vlm::pageFitsOnePicture) is refused with a
// message that gives the most memory a document may require; above 10 MB
// asks whether to go on anyway ("Warning! memory requirement above 10MB …",
// Yes and No). Both with the icon; True for Yes and at or below 10 MB.
bool acceptDocumentSize(double widthDots, double heightDots, vlm::MessageIcon icon);
// The refusal's text.
QString documentTooLargeText();

// Sizes the image control to show the picture within the maximum height
// and width, keeping its proportions, and centres it on the frame (both
// children of one parent). A null picture leaves the control as it is.
void SetHghtWdth(QLabel *image, const QWidget *frameShape, const QImage &picture, int maxHeight,
                 int maxWidth);

} // namespace modNumericHandler
