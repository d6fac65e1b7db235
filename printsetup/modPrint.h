#pragma once
// The printer setup dialog, and where an envelope sits on the paper for each
// way of feeding it into the printer. Lengths are inches; the paper's width
// and height are those of the printout, that is as the paper lies in the
// printout orientation.

#include <cstdint>

// How an envelope goes into the printer: 0-5 in portrait, 6-11 in
// landscape; within each six face up left, centre and right, then face down
// left, centre and right.
namespace EnvelopeFeed {
constexpr int32_t PortraitLeftFaceUp = 0;
constexpr int32_t PortraitCenterFaceUp = 1;
constexpr int32_t PortraitRightFaceUp = 2;
constexpr int32_t PortraitLeftFaceDown = 3;
constexpr int32_t PortraitCenterFaceDown = 4;
constexpr int32_t PortraitRightFaceDown = 5;
constexpr int32_t LandscapeLeftFaceUp = 6;
constexpr int32_t LandscapeCenterFaceUp = 7;
constexpr int32_t LandscapeRightFaceUp = 8;
constexpr int32_t LandscapeLeftFaceDown = 9;
constexpr int32_t LandscapeCenterFaceDown = 10;
constexpr int32_t LandscapeRightFaceDown = 11;

// Feeds 6 to 11 print in landscape.
constexpr bool isLandscape(int32_t feed)
{
    return feed >= LandscapeLeftFaceUp && feed <= LandscapeRightFaceDown;
}
} // namespace EnvelopeFeed

namespace modPrint {

// The printer setup dialog ("Vellumo page setup", platform/printersetup.h)
// on the current printer, showing the document's printout orientation (2
// landscape, any other portrait) and paper, which every run gives the
// printer. The printer chosen becomes the default printer
// (modPrinterDriver::setDefaultPrinter) and the current printer. A printer
// that cannot be set up shows "Printer error"; a cancel, or any other
// failure, ends the dialog without a message.
void showPrinterSetup(int32_t orientation, int16_t paperNumber);

// The envelope's offset from the paper's left edge: centred for feeds 1 and
// 4, flush right for 2 and 3, 0 for every other feed. Not clamped: an
// envelope wider than the paper gets a negative offset.
double getEnvelopeLeftMargin(int32_t feedStyle, double envelopeWidth, double paperWidth);

// The envelope's offset from the paper's top edge: flush with the bottom
// for feeds 6 and 11, centred for 7 and 10, 0 for every other feed. Not
// clamped either.
double getEnvelopeTopMargin(int32_t feedStyle, double envelopeHeight, double paperHeight);

} // namespace modPrint
