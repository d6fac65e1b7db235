#pragma once
// The rich-text boxes of the scratch pool as the renderers take them: a box
// on a back colour, given back by the taker, and the empty rich text of the
// template box.

#include "common/frmScratchPicBoxes.h"
#include "platform/color.h"
#include "platform/richedit.h"

#include <QByteArray>

namespace modRichTextBox {

// As a back colour: the transparent key colour.
constexpr vlm::Color UseKeyColor = 0xFFFFFFFFu;

// allocateRtfTmp of the program's pool, UseKeyColor meaning
// transparentKeyColor; an empty lease, silently, when all three are taken.
vlm::RichTextBoxLease allocateRichTextBox(vlm::Color backColor);
// freeRtfTmp; True when given back.
bool freeRichTextBox(vlm::RichTextBoxLease &rtfFree);
// reallocateRtfTmp: the held box's text is reset and the box kept.
bool reallocateRichTextBox(vlm::RichTextBoxLease &rtfBox);

// The rich text of the template box: an empty text in the default font,
// size and colour.
QByteArray getDefaultRTF();
// Sets the box's rich text to getDefaultRTF.
void loadDefaultRTF(vlm::RichEdit &box);
void setRichTextBoxBackColor(vlm::RichEdit &box, vlm::Color color);

} // namespace modRichTextBox
