// vlmclipart SVG_FOLDER OUT_FOLDER
//
// Makes the clip-art gallery that is installed with the program from the
// scalable pictures of an icon theme's folder (Debian's tango-icon-theme:
// SVG_FOLDER/CATEGORY/NAME.svg): each picture of the categories below that
// is a file of its own (a link is another name of one), drawn through Qt's
// SVG reader at PictureSize pixels on white, becomes OUT_FOLDER/NAME.jpg,
// a format the gallery reads. A category that is missing, or a picture
// that cannot be drawn or written, ends with status 1; a wrong command
// line with status 2.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

// The categories of pictures that make clip art; actions and file types
// are pictures of commands and documents, not of things.
const char *const Categories[] = {"apps", "categories", "devices", "emblems", "emotes", "places", "status"};

constexpr int PictureSize = 256;
constexpr int Quality = 92;

void fail(const QString &what)
{
    std::fprintf(stderr, "vlmclipart: %s\n", qPrintable(what));
}

// The picture drawn at the gallery's size on white.
QImage drawn(const QString &path)
{
    QImageReader reader(path, "svg");
    reader.setScaledSize(QSize(PictureSize, PictureSize));
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage flat(PictureSize, PictureSize, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: vlmclipart SVG_FOLDER OUT_FOLDER\n");
        return 2;
    }
    if (!QImageReader::supportedImageFormats().contains("svg")) {
        fail(QStringLiteral("Qt reads no SVG here: install libqt6svg6 (scripts/install-deps)"));
        return 1;
    }
    const QDir source(arguments.at(1));
    const QString out = arguments.at(2);
    if (!QDir().mkpath(out)) {
        fail(out + QStringLiteral(" cannot be made"));
        return 1;
    }
    int made = 0;
    for (const char *category : Categories) {
        const QDir folder(source.filePath(QLatin1String(category)));
        if (!folder.exists()) {
            fail(folder.path() + QStringLiteral(" is missing"));
            return 1;
        }
        for (const QFileInfo &file :
             folder.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
            if (file.isSymLink())
                continue;
            const QString target = out + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".jpg");
            const QImage picture = drawn(file.filePath());
            if (picture.isNull() || !picture.save(target, "JPEG", Quality)) {
                fail(file.filePath() + QStringLiteral(" cannot be drawn into ") + target);
                return 1;
            }
            ++made;
        }
    }
    std::printf("vlmclipart: %d pictures in %s\n", made, qPrintable(out));
    return 0;
}
