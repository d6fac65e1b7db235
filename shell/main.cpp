// Vellumo's entry.

#include "barcode/modBarcode.h"
#include "document/documentobjects.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    modBarcode::initializeBarcodeTables();
    vlm::registerDocumentObjects();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vellumo"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
