// Vellumo's entry.

#include "common/programicons.h"
#include "common/programstyle.h"
#include "platform/accessibility.h"
#include "platform/heaptuning.h"
#include "shell/commandline.h"
#include "shell/modMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The help and the version need no display: they are answered first.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (const std::optional<int> answered = vlm::answerProgramOptions(arguments, true))
        return *answered;

    vlm::keepPictureBlocksInTheHeap();
    QApplication app(argc, argv);
    if (const std::optional<int> refused =
            vlm::answerProgramOptions(QCoreApplication::arguments().mid(1), false))
        return *refused;
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    // The window belongs to its menu entry (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.corvane.Vellumo"));
    QApplication::setWindowIcon(vlm::programIcon());
    vlm::installProgramStyle();
    vlm::installAccessibleInterfaces();
    return modMain::run(modMain::programStart());
}
