#pragma once
// What the gradient and image tests share: a display depth with its key
// colours, pixel helpers, and a way to take every scratch picture box.

#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "platform/display.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace vlm::test {

class KeyColourTest : public ::testing::Test {
protected:
    void SetUp() override { useDepth(24); }
    void TearDown() override { useDepth(24); }

    // 24 bits: key RGB(0, 1, 0), substitute RGB(1, 1, 0); 16 bits: key
    // black, substitute RGB(16, 0, 0).
    static void useDepth(int bits)
    {
        Display::setBitsPerPixel(bits);
        modColor::initializeTransparentColors();
    }
};

inline Color colourAt(const QImage &image, int x, int y)
{
    return fromQRgb(image.pixel(x, y));
}

inline int keyPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += colourAt(image, x, y) == modColor::transparentKeyColor();
    return n;
}

inline bool allKey(const QImage &image)
{
    return !image.isNull() && keyPixels(image) == image.width() * image.height();
}

// Holds every box of the program's scratch pool while it lives.
class ExhaustedPool {
public:
    ExhaustedPool()
    {
        for (int i = 0; i < 64; ++i) {
            PictureBoxLease lease = modPictureBox::allocateScratchPictureBox(1, 1, White);
            if (!lease)
                break;
            held_.push_back(std::move(lease));
        }
    }
    int held() const { return int(held_.size()); }

private:
    std::vector<PictureBoxLease> held_;
};

} // namespace vlm::test
