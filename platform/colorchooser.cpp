#include "platform/colorchooser.h"

#include <QColorDialog>

namespace vlm {
namespace {

class QtColorChooser final : public ColorChooser {
public:
    std::optional<Color> chooseColor(QWidget *owner, Color initial) override
    {
        QColorDialog dialog(toQColor(initial), owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return fromQRgb(dialog.selectedColor().rgb());
    }
};

ColorChooser *installed = nullptr;

} // namespace

ColorChooser &colorChooser()
{
    static QtColorChooser qt;
    return installed ? *installed : qt;
}

void setColorChooser(ColorChooser *chooser)
{
    installed = chooser;
}

} // namespace vlm
