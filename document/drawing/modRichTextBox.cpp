/*
 * Thin wrappers over the program's scratch pool. They lease, return and reset its rich-text boxes,
 * and read the template box's rich text to load into others.
 */
#include "document/drawing/modRichTextBox.h"

#include "common/modColor.h"

namespace modRichTextBox {

vlm::RichTextBoxLease allocateRichTextBox(vlm::Color backColor)
{
    // UseKeyColor is swapped for the current key colour here, so the pool is always given a real
    // colour.
    return scratchPicBoxes().allocateRtfTmp(backColor == UseKeyColor ? modColor::transparentKeyColor()
                                                                     : backColor);
}

bool freeRichTextBox(vlm::RichTextBoxLease &rtfFree)
{
    return scratchPicBoxes().freeRtfTmp(rtfFree);
}

bool reallocateRichTextBox(vlm::RichTextBoxLease &rtfBox)
{
    return scratchPicBoxes().reallocateRtfTmp(rtfBox);
}

QByteArray getDefaultRTF()
{
    return scratchPicBoxes().rtfInitialize().textRTF();
}

void loadDefaultRTF(vlm::RichEdit &box)
{
    box.setTextRTF(getDefaultRTF());
}

void setRichTextBoxBackColor(vlm::RichEdit &box, vlm::Color color)
{
    box.setBackColor(color);
}

} // namespace modRichTextBox
