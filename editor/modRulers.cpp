/*
 * Draws a document window's two rulers at its zoom. Lengths are converted once into Fixed
 * ten-thousandths of a screen pixel, so summing tick by tick adds no floating drift. rulerSteps
 * picks the tick step and label step from the page's ruler scale mode, rulerTicks lays out the
 * ticks, and the two draw functions render them into the ruler boxes. DisplayRulers ties these
 * together for the document's width and height and then lays the window out.
 */
#include "editor/modRulers.h"

#include "common/failures.h"
#include "common/palettecolors.h"
#include "document/clsDocument.h"
#include "document/clsPageSettings.h"
#include "editor/frmVLDoc.h"
#include "editor/pictureboxwidget.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <cmath>

namespace modRulers {

const char RulerFontName[] = "DejaVu Sans";

namespace {

constexpr double RulerFontPoints = 6;
// Every tenth tick is long and labelled, and the fifth between them is medium.
constexpr int LabelEvery = 10;

// The product goes through double and is rounded back to four decimals.
Fixed times(Fixed value, double factor)
{
    return toFixed(toReal(value) * factor);
}

int pixel(Fixed value)
{
    // The position is rounded to the nearest whole pixel, with ties to even.
    return vlm::roundHalfEven(toReal(value));
}

// Each draw starts from a cleared box with bold, transparent-background labels, one-pixel lines
// and the palette's text colour.
void prepare(vlm::PictureBox &box)
{
    box.clear();
    box.setFontName(QLatin1String(RulerFontName));
    box.setFontSize(RulerFontPoints);
    box.setFontBold(true);
    box.setFontTransparent(true);
    box.setDrawWidth(1);
    box.setForeColor(vlm::paletteColor(vlm::Black, QPalette::Text));
}

} // namespace

Fixed toFixed(double value)
{
    // NaN or infinite input gives 0 instead of an out-of-range conversion.
    if (!std::isfinite(value))
        return 0;
    // With the default rounding mode, ties go to even; for example, 1.23456 becomes 12345.6 and
    // then 12346.
    return Fixed(std::nearbyint(value * double(FixedOne)));
}

double toReal(Fixed value)
{
    return double(value) / double(FixedOne);
}

RulerTicks rulerTicks(Fixed start, Fixed length, Fixed step, Fixed labelStep)
{
    RulerTicks ruler;
    // The end is set before the step check, so the end mark is still drawn when there are no
    // ticks.
    ruler.end = start + length;
    if (step <= 0)
        return ruler;
    int64_t i = 0;
    // Fixed sums are exact, so a tick falling on the end is kept; for example, start 0, length
    // 25000 and step 10000 give ticks at 0, 10000 and 20000, with the end at 25000.
    for (Fixed x = start; x <= ruler.end; x += step, ++i) {
        Tick tick;
        tick.position = x;
        const int64_t place = i % LabelEvery;
        tick.length = place == 0 ? 0.6 : place == LabelEvery / 2 ? 0.4 : 0.2;
        // With a positive step, x exceeds start only from the second tick on, so the tick at start
        // carries no label.
        if (place == 0 && x > start) {
            // The label is the tick count times the label step; for example, a label step of 0.1
            // labels tick 10 as 1 and tick 20 as 2.
            const int32_t number = vlm::roundHalfEven(toReal(labelStep) * double(i));
            tick.label = (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
        }
        ruler.ticks.append(tick);
    }
    return ruler;
}

Fixed dotsToScreenPixels(const frmVLDoc *window, double dots)
{
    if (!window)
        return 0;
    return vlm::reportingFailures(QStringLiteral("dotsToScreenPixels"),
                                  [&] { return toFixed(window->getDocumentData()->documentToScreen(dots)); });
}

Fixed inchesToScreenPixels(const frmVLDoc *window, double inches)
{
    if (!window)
        return 0;
    return vlm::reportingFailures(QStringLiteral("inchesToScreenPixels"), [&] {
        // Inches become dots through the document's DPI, rounded to four decimals, and then go
        // through the dot conversion.
        return dotsToScreenPixels(window, toReal(times(toFixed(inches), window->getDocumentDPI())));
    });
}

Fixed centimetersToScreenPixels(const frmVLDoc *window, double centimeters)
{
    // The unit change is rounded to four decimals first; for example, 0.1 cm gives 0.03937 inches,
    // stored as 0.0394.
    return inchesToScreenPixels(window, vlm::roundHalfEven(centimeters / 2.54, 4));
}

Fixed millimetersToScreenPixels(const frmVLDoc *window, double millimeters)
{
    return inchesToScreenPixels(window, vlm::roundHalfEven(millimeters / 25.4, 4));
}

RulerSteps rulerSteps(const frmVLDoc &window)
{
    // Each step is one tick's screen length, and the label step is that tick's length in the ruler
    // unit; an unknown mode yields step 0, which draws only the end mark.
    switch (window.getPageSettings().getRulerScaleMode()) {
    case 0: return {dotsToScreenPixels(&window, 10), toFixed(10)};
    case 1: return {inchesToScreenPixels(&window, 0.1), toFixed(0.1)};
    case 2: return {centimetersToScreenPixels(&window, 0.1), toFixed(0.1)};
    case 3: return {millimetersToScreenPixels(&window, 1), toFixed(1)};
    default: return {};
    }
}

void drawHorizontalRuler(vlm::PictureBox &box, Fixed start, Fixed length, Fixed step, Fixed labelStep)
{
    prepare(box);
    const int h = box.height();
    const RulerTicks ruler = rulerTicks(start, length, step, labelStep);
    for (const Tick &tick : ruler.ticks) {
        const int x = pixel(tick.position);
        if (!tick.label.isEmpty()) {
            // The label ends at its tick and is centred vertically at 0.4 of the box height.
            box.setCurrentPosition(x - box.textWidth(tick.label), 0.4 * h - box.textHeight(tick.label) / 2.0);
            box.print(tick.label);
        }
        // The tick rises from the bottom edge by its share of the height; for example, with h 20
        // and a share of 0.6 it ends at y 8.
        box.line(x, h, x, vlm::roundHalfEven(h - tick.length * h));
    }
    const int end = pixel(ruler.end);
    // The end mark reaches half the depth.
    box.line(end, h, end, vlm::roundHalfEven(0.5 * h));
}

void drawVerticalRuler(vlm::PictureBox &box, Fixed start, Fixed length, Fixed step, Fixed labelStep)
{
    prepare(box);
    const int w = box.width();
    const RulerTicks ruler = rulerTicks(start, length, step, labelStep);
    for (const Tick &tick : ruler.ticks) {
        const int y = pixel(tick.position);
        if (!tick.label.isEmpty()) {
            // The label is centred horizontally at 0.4 of the box width and ends just above its
            // tick.
            box.setCurrentPosition(0.4 * w - box.textWidth(tick.label) / 2.0, y - box.textHeight(tick.label));
            box.print(tick.label);
        }
        // The tick runs leftward from the right edge.
        box.line(w, y, vlm::roundHalfEven(w - tick.length * w), y);
    }
    const int end = pixel(ruler.end);
    box.line(w, end, vlm::roundHalfEven(0.5 * w), end);
}

void DisplayRulers(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("DisplayRulers"), [&] {
        const Fixed width = dotsToScreenPixels(window, window->getPageSettings().getDocumentWidth());
        const Fixed height = dotsToScreenPixels(window, window->getPageSettings().getDocumentHeight());
        const RulerSteps steps = rulerSteps(*window);
        drawHorizontalRuler(window->frame().picRuler->box(), 0, width, steps.step, steps.labelStep);
        drawVerticalRuler(window->frame().picRulerV->box(), 0, height, steps.step, steps.labelStep);
        window->frame().picRuler->update();
        window->frame().picRulerV->update();
        // The window is laid out only after both rulers have been redrawn and repainted.
        window->Form_Resize();
    });
}

} // namespace modRulers
