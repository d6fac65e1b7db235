#pragma once
// Numbers of the Windows metafile format that the metafile player knows:
// record functions, object styles, modes and raster operations. Values are
// those that files carry; the names are ours.

#include <cstdint>

namespace vlm::wmf {

// The placeable header that precedes the metafile proper.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr int PlaceableHeaderBytes = 22;
constexpr int MetaHeaderWords = 9;

// Record functions.
namespace rec {
// End of the records.
constexpr uint16_t EndOfFile = 0x0000;

// Device-context state.
constexpr uint16_t SaveDc = 0x001E;
constexpr uint16_t RestoreDc = 0x0127;
constexpr uint16_t SetBkColor = 0x0201;
constexpr uint16_t SetBkMode = 0x0102;
constexpr uint16_t SetTextColor = 0x0209;
constexpr uint16_t SetTextAlign = 0x012E;
constexpr uint16_t SetPolyFillMode = 0x0106;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E;
constexpr uint16_t OffsetWindowOrg = 0x020F;
constexpr uint16_t ScaleWindowExt = 0x0410;
constexpr uint16_t OffsetViewportOrg = 0x0211;
constexpr uint16_t ScaleViewportExt = 0x0412;
constexpr uint16_t IntersectClipRect = 0x0416;
constexpr uint16_t ExcludeClipRect = 0x0415;
constexpr uint16_t MoveTo = 0x0214;

// State that does not change what this player draws; skipped.
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetRop2 = 0x0104;
constexpr uint16_t SetRelAbs = 0x0105;
constexpr uint16_t SetStretchBltMode = 0x0107;
constexpr uint16_t SetTextCharExtra = 0x0108;
constexpr uint16_t SetTextJustification = 0x020A;
constexpr uint16_t SetMapperFlags = 0x0231;
constexpr uint16_t SetLayout = 0x0149;
constexpr uint16_t Escape = 0x0626;
constexpr uint16_t SelectPalette = 0x0234;
constexpr uint16_t RealizePalette = 0x0035;
constexpr uint16_t AnimatePalette = 0x0436;
constexpr uint16_t SetPalEntries = 0x0037;
constexpr uint16_t ResizePalette = 0x0139;

// Objects.
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t CreateFontIndirect = 0x02FB;
constexpr uint16_t DibCreatePatternBrush = 0x0142;
constexpr uint16_t CreatePatternBrush = 0x01F9;
constexpr uint16_t CreatePalette = 0x00F7;
constexpr uint16_t CreateRegion = 0x06FF;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t DeleteObject = 0x01F0;

// Drawing.
constexpr uint16_t LineTo = 0x0213;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t PolyPolygon = 0x0538;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t RoundRect = 0x061C;
constexpr uint16_t Ellipse = 0x0418;
constexpr uint16_t Arc = 0x0817;
constexpr uint16_t Pie = 0x081A;
constexpr uint16_t Chord = 0x0830;
constexpr uint16_t SetPixel = 0x041F;
constexpr uint16_t PatBlt = 0x061D;
constexpr uint16_t TextOut = 0x0521;
constexpr uint16_t ExtTextOut = 0x0A32;
constexpr uint16_t StretchDib = 0x0F43;
constexpr uint16_t DibStretchBlt = 0x0B41;
constexpr uint16_t DibBitBlt = 0x0940;
} // namespace rec

// Pen styles (low bits) and the end-cap and join flags of wide pens.
constexpr uint16_t PenStyleMask = 0x000F;
constexpr uint16_t PenSolid = 0;
constexpr uint16_t PenDash = 1;
constexpr uint16_t PenDot = 2;
constexpr uint16_t PenDashDot = 3;
constexpr uint16_t PenDashDotDot = 4;
constexpr uint16_t PenNull = 5;
constexpr uint16_t PenInsideFrame = 6;
constexpr uint16_t PenEndCapMask = 0x0F00;
constexpr uint16_t PenEndCapSquare = 0x0100;
constexpr uint16_t PenEndCapFlat = 0x0200;
constexpr uint16_t PenJoinMask = 0xF000;
constexpr uint16_t PenJoinBevel = 0x1000;
constexpr uint16_t PenJoinMiter = 0x2000;

// Brush styles and hatches.
constexpr uint16_t BrushSolid = 0;
constexpr uint16_t BrushNull = 1;
constexpr uint16_t BrushHatched = 2;
constexpr uint16_t BrushPattern = 3;
constexpr uint16_t BrushDibPatternPt = 6;
constexpr uint16_t HatchHorizontal = 0;
constexpr uint16_t HatchVertical = 1;
constexpr uint16_t HatchForwardDiagonal = 2;  // "\"
constexpr uint16_t HatchBackwardDiagonal = 3; // "/"
constexpr uint16_t HatchCross = 4;
constexpr uint16_t HatchDiagonalCross = 5;

// Background modes and polygon fill modes.
constexpr uint16_t BkTransparent = 1;
constexpr uint16_t BkOpaque = 2;
constexpr uint16_t FillAlternate = 1;
constexpr uint16_t FillWinding = 2;

// Text alignment flags.
constexpr uint16_t TextUpdateCp = 0x0001;
constexpr uint16_t TextHorizontalMask = 0x0006;
constexpr uint16_t TextLeft = 0x0000;
constexpr uint16_t TextRight = 0x0002;
constexpr uint16_t TextCenter = 0x0006;
constexpr uint16_t TextVerticalMask = 0x0018;
constexpr uint16_t TextTop = 0x0000;
constexpr uint16_t TextBottom = 0x0008;
constexpr uint16_t TextBaseline = 0x0018;

// Options of ExtTextOut.
constexpr uint16_t TextOpaque = 0x0002;
constexpr uint16_t TextClipped = 0x0004;

// Colour use of a device-independent bitmap.
constexpr uint16_t DibRgbColors = 0;
constexpr uint16_t DibPalColors = 1;

// Ternary raster operations of the bit-block records.
constexpr uint32_t RopSrcCopy = 0x00CC0020u;
constexpr uint32_t RopSrcPaint = 0x00EE0086u;
constexpr uint32_t RopSrcAnd = 0x008800C6u;
constexpr uint32_t RopSrcInvert = 0x00660046u;
constexpr uint32_t RopNotSrcCopy = 0x00330008u;
constexpr uint32_t RopPatCopy = 0x00F00021u;
constexpr uint32_t RopPatInvert = 0x005A0049u;
constexpr uint32_t RopDstInvert = 0x00550009u;
constexpr uint32_t RopBlackness = 0x00000042u;
constexpr uint32_t RopWhiteness = 0x00FF0062u;

} // namespace vlm::wmf
