#include "platform/colorchooser.h"

#include "platform/services.h"

#include <QColorDialog>

namespace vlm {
namespace {

// Qt keeps one set of custom colours for every colour dialog and changes
// it as soon as the user adds one, confirmed or not: the dialog is given
// the caller's set, and a cancel puts that set back.
void offerCustomColors(const CustomColors &colors)
{
    for (int i = 0; i < int(colors.size()); ++i)
        QColorDialog::setCustomColor(i, toQColor(colors[size_t(i)]));
}

class QtColorChooser final : public ColorChooser {
public:
    std::optional<Color> chooseColor(QWidget *owner, Color initial, CustomColors &customColors) override
    {
        offerCustomColors(customColors);
        QColorDialog dialog(toQColor(initial), owner);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted) {
            offerCustomColors(customColors);
            return std::nullopt;
        }
        for (int i = 0; i < int(customColors.size()); ++i)
            customColors[size_t(i)] = fromQRgb(QColorDialog::customColor(i).rgb());
        return fromQRgb(dialog.selectedColor().rgb());
    }
};

} // namespace

ColorChooser &systemColorChooser()
{
    static QtColorChooser qt;
    return qt;
}

ColorChooser &colorChooser()
{
    ColorChooser *installed = services::colorChooser.current();
    return installed ? *installed : systemColorChooser();
}

} // namespace vlm
