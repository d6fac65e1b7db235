// Vellumo's entry.

#include "common/programicons.h"
#include "platform/accessibility.h"
#include "platform/heaptuning.h"
#include "shell/modMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    vlm::keepPictureBlocksInTheHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setWindowIcon(vlm::programIcon());
    vlm::installAccessibleInterfaces();
    modMain::Main(modMain::programStart());
    const int code = QApplication::exec();
    modMain::shutDown();
    return code;
}
