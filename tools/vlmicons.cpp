// vlmicons OUT_FOLDER PROGRAM_ICON DOCUMENT_ICON
//
// Writes the program's and its documents' icons, as the program draws them,
// into an icon theme's folder layout for installing: OUT_FOLDER/NxN/apps/
// PROGRAM_ICON.png and OUT_FOLDER/NxN/mimetypes/DOCUMENT_ICON.png at every
// size the program draws (the hicolor theme's sizes). A picture that cannot
// be written ends with status 1, a wrong command line with status 2.

#include "common/programicons.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

namespace {

bool writeSizes(const QIcon &icon, const QString &folder, const QString &kind, const QString &name)
{
    for (const QSize &size : icon.availableSizes()) {
        const QString sized = folder + QStringLiteral("/%1x%2/").arg(size.width()).arg(size.height()) + kind;
        const QString file = sized + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!QDir().mkpath(sized) || !icon.pixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "vlmicons: %s cannot be written\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: vlmicons OUT_FOLDER PROGRAM_ICON DOCUMENT_ICON\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    return writeSizes(vlm::programIcon(), folder, QStringLiteral("apps"), arguments.at(2))
                   && writeSizes(vlm::documentIcon(), folder, QStringLiteral("mimetypes"), arguments.at(3))
               ? 0
               : 1;
}
