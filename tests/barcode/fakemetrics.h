#pragma once
// Font measurements for layout tests: each character its own width, and the
// three heights the layouts ask for told apart, so a test sees which one was
// used.

#include "barcode/symbollayout.h"

#include <map>

namespace barcodetest {

class FakeMetrics : public modBarcode::TextMetrics {
public:
    static constexpr int HeightOf1 = 17;
    static constexpr int HeightOfA = 13;
    static constexpr int HeightOfW = 19;

    int textWidth(std::string_view text) const override
    {
        int width = 0;
        for (const char c : text)
            width += widthOf(c);
        return width;
    }
    int textHeight(std::string_view text) const override
    {
        if (text == "1")
            return HeightOf1;
        if (text == "A")
            return HeightOfA;
        if (text == "W")
            return HeightOfW;
        return 16;
    }
    static int widthOf(char c)
    {
        switch (c) {
        case '0': return 9;
        case '1': return 6;
        case '2': return 11;
        default: return 10;
        }
    }
};

// Where a digit drawn in a box of boxWidth pixels from boxLeft goes: centred,
// halves to even.
inline int centredIn(int boxLeft, int boxWidth, char digit)
{
    const int spare = boxWidth - FakeMetrics::widthOf(digit);
    const int half = spare / 2 + ((spare % 2 != 0 && (spare / 2) % 2 != 0) ? 1 : 0);
    return boxLeft + half;
}

// The texts of a layout joined, to read the digits printed.
inline std::string joinedTexts(const modBarcode::SymbolLayout &layout, size_t from = 0)
{
    std::string all;
    for (size_t i = from; i < layout.texts.size(); ++i)
        all += layout.texts[i].text;
    return all;
}

} // namespace barcodetest
