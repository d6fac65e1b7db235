#pragma once
// The envelope feed styles as the feed buttons of the page settings and the
// envelope wizard show them: a picture and a tool tip for each of the twelve
// EnvelopeFeed codes.

#include <QIcon>
#include <QString>

#include <cstdint>

namespace vlm {

// An envelope on the paper as a feed puts it into the printer: the paper
// upright or lying, the envelope on its left, centre or right, face up
// (its stamp shows) or face down.
QIcon feedIcon(int32_t feed);
// "Portrait -  face up left" … "Landscape -  face down right" (two blanks
// after the dash).
QString feedToolTip(int32_t feed);

} // namespace vlm
