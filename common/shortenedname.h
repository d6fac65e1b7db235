#pragma once
// Long file names shortened for menus and window titles, in the middle as
// desktop programs do: the start of the folder and the end of the file
// stay, an ellipsis stands for what is left out.

#include <QString>

namespace vlm {

// The longest name shown whole in a menu entry or a window title.
inline constexpr int ShortNameLength = 60;

// The path (or bare file name) itself when it has at most `limit`
// characters, else its start, "…" and its end in `limit` characters: the
// end keeps the whole file name when it takes at most two thirds of them,
// else the file name's last two thirds of them; the start is the folder's
// beginning. A character of two code units is never cut in half.
QString shortenedName(const QString &path, int limit = ShortNameLength);

} // namespace vlm
