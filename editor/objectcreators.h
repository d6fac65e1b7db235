#pragma once
// The object creators of the drawing tools and the property editor of the
// selected object, as the canvas's dispatch reaches them
// (services::objectCreation); the creators themselves are members of the
// document window (editor/objectcreators.cpp).

class clsShapeProperties;

namespace vlm {

// The border colour, fill colour and fill style of a new rectangle or
// ellipse by the preferred shape style: 0 hollow (transparent fill),
// 1 bordered and filled, 2 filled in the foreground colour.
void applyShapeStyle(clsShapeProperties &shapeProperties);

// Installs the creators as the dispatch's object creation; the program's
// entry runs it.
void registerObjectCreation();

} // namespace vlm
