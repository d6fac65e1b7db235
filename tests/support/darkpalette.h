#pragma once
// A dark palette as a desktop's dark theme gives it, and a guard that puts
// the application's palette back.

#include <QApplication>
#include <QPalette>

namespace vlm::test {

inline QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Link, QColor(120, 180, 255));
    return dark;
}

// Keeps the application's palette and puts it back when it goes.
class PaletteKeeper {
public:
    PaletteKeeper() = default;
    PaletteKeeper(const PaletteKeeper &) = delete;
    PaletteKeeper &operator=(const PaletteKeeper &) = delete;
    ~PaletteKeeper() { QApplication::setPalette(kept_); }
    const QPalette &kept() const { return kept_; }

private:
    QPalette kept_ = QApplication::palette();
};

} // namespace vlm::test
