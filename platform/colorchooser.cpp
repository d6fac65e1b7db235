#include "platform/colorchooser.h"

#include "platform/services.h"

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

} // namespace

ColorChooser &colorChooser()
{
    static QtColorChooser qt;
    ColorChooser *installed = services::colorChooser.current();
    return installed ? *installed : qt;
}

} // namespace vlm
