#include "shell/newdoc/newdocumentcommands.h"

#include "shell/newdoc/frmMoreTemplates.h"

namespace vlm {

void showAddOnsBox(QWidget *owner)
{
    frmMoreTemplates box(owner);
    box.exec();
}

} // namespace vlm
