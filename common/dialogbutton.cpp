#include "common/dialogbutton.h"

#include <QPushButton>

namespace vlm {

QPushButton *dialogButton(QWidget *parent, const QString &name, const QString &caption,
                          const QString &tooltip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

} // namespace vlm
