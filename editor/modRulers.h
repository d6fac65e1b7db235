#pragma once
// The two rulers of a document window, in the document's ruler unit at the
// window's zoom. Lengths are kept with four decimals of a screen pixel, as
// a whole count of ten-thousandths, and added up tick by tick.

#include <QList>
#include <QString>

#include <cstdint>

class frmVLDoc;

namespace vlm {
class PictureBox;
}

namespace modRulers {

// A length with four decimals: a whole count of ten-thousandths.
using Fixed = int64_t;
constexpr Fixed FixedOne = 10000;
// The real rounded half to even at four decimals.
Fixed toFixed(double value);
double toReal(Fixed value);

// One tick: its place along the ruler, its length as a share of the
// ruler's depth (0.6 every tenth tick, 0.4 half-way, 0.2 otherwise) and its
// label ("" for none).
struct Tick {
    Fixed position = 0;
    double length = 0;
    QString label;
};

// The ticks from start to start + length, step apart, and the end mark's
// place. Every tenth tick but the first is labelled with its count times
// the label step, rounded, with a leading blank when not negative. A step
// of 0 or below gives no ticks.
struct RulerTicks {
    QList<Tick> ticks;
    Fixed end = 0;
};
RulerTicks rulerTicks(Fixed start, Fixed length, Fixed step, Fixed labelStep);

// The screen length of document lengths at the window's zoom; 0 without a
// window.
Fixed dotsToScreenPixels(const frmVLDoc *window, double dots);
Fixed inchesToScreenPixels(const frmVLDoc *window, double inches);
Fixed centimetersToScreenPixels(const frmVLDoc *window, double centimeters);
Fixed millimetersToScreenPixels(const frmVLDoc *window, double millimeters);

// The step between two ticks and the label step for the window's ruler
// unit; a step of 0 for a unit outside pixels to millimetres.
struct RulerSteps {
    Fixed step = 0;
    Fixed labelStep = 0;
};
RulerSteps rulerSteps(const frmVLDoc &window);

// Clears the box and draws a ruler along its bottom edge (horizontal) or
// its right edge (vertical), labels in the ruler font.
void drawHorizontalRuler(vlm::PictureBox &box, Fixed start, Fixed length, Fixed step, Fixed labelStep);
void drawVerticalRuler(vlm::PictureBox &box, Fixed start, Fixed length, Fixed step, Fixed labelStep);

// Draws both rulers of the window for its zoom and lays the window out;
// nothing without a window. Failures are reported as "DisplayRulers".
void DisplayRulers(frmVLDoc *window);

// The font of the ruler labels.
extern const char RulerFontName[];

} // namespace modRulers
