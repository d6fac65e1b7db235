// Vellumo's entry.

#include "shell/modMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    modMain::Main(modMain::programStart());
    const int code = QApplication::exec();
    modMain::shutDown();
    return code;
}
