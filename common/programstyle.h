#pragma once
// The program's style: the desktop's own, but that the glyphs of title-bar
// buttons (those of a maximised document window beside the menu bar, and
// of the document windows' own title bars) take the palette's button text
// on a dark palette, so that they stay readable on its dark buttons, and
// that a tool button with the keyboard focus is marked round its edge. The
// program's entry installs it once, after the QApplication.

namespace vlm {

void installProgramStyle();

} // namespace vlm
