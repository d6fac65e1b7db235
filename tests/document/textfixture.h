#pragma once
// What the text-object tests share: DejaVu Sans as the default font of the
// pool and the preferences, the 24-bit key colour, rich text made with the
// rich-text box, the picture-box metrics the renderer measures with, and
// the ink of a picture (every pixel that is not the key colour).

#include "common/clsPreferences.h"
#include "common/frmScratchPicBoxes.h"
#include "common/modColor.h"
#include "common/services.h"
#include "document/clsPageSettings.h"
#include "document/objects/clsText.h"
#include "platform/display.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"
#include "tests/support/fakeservices.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>

namespace texttest {

inline const QString Font = QStringLiteral("DejaVu Sans");

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        fakes.install(vlm::services::defaultFontProvider, [] {
            return vlm::DefaultFont{Font, 10, vlm::Black};
        });
        getApplicationPreferences().setFontName(Font);
        getApplicationPreferences().setFontSize(8);
    }
    void TearDown() override
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
    }

    static clsPageSettings page(int dpi)
    {
        clsPageSettings settings;
        settings.setDocumentDPI(dpi);
        return settings;
    }

    // The text in 10-point DejaVu Sans, then styled by the function.
    static QByteArray rtf(const QString &text, const std::function<void(vlm::RichEdit &)> &style = {})
    {
        vlm::RichEdit box;
        box.setDefaultFont(Font, 10);
        box.setText(text);
        if (style)
            style(box);
        return box.textRTF();
    }

    static void select(vlm::RichEdit &box, int start, int length)
    {
        box.setSelStart(start);
        box.setSelLength(length);
    }

    // A text rendered at the resolution.
    static clsText rendered(const QByteArray &richText, int dpi = 300, int16_t angle = 0)
    {
        clsText text;
        text.setTextRTF(richText);
        text.setAngle(angle);
        clsPageSettings settings = page(dpi);
        text.recreatePicture(settings, false, 0, nullptr);
        return text;
    }

    // A picture box in the font, to measure as the renderer does.
    static vlm::PictureBox metrics(double points, bool bold = false, bool italic = false)
    {
        vlm::PictureBox box;
        box.setFontName(Font);
        box.setFontSize(points);
        box.setFontBold(bold);
        box.setFontItalic(italic);
        return box;
    }

    static bool isKey(const QImage &picture, int x, int y)
    {
        return vlm::fromQRgb(picture.pixel(x, y)) == modColor::transparentKeyColor();
    }

    // The bounds of the pixels that are not the key colour inside the band
    // of rows; an empty rectangle when there are none.
    static QRect ink(const QImage &picture, int firstRow = 0, int rows = -1)
    {
        if (rows < 0)
            rows = picture.height() - firstRow;
        QRect bounds;
        for (int y = firstRow; y < firstRow + rows && y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (!isKey(picture, x, y))
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    // The centre of the pixels of one colour.
    static QPointF centreOf(const QImage &picture, vlm::Color color)
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (vlm::fromQRgb(picture.pixel(x, y)) == color) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
    }

    vlm::test::FakeServices fakes;
};

} // namespace texttest
