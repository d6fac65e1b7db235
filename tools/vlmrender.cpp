// vlmrender FILE.vlm OUT.png [--zoom PERCENT]
//
// Opens a document file through the file container and writes the whole
// design, composed by the tile renderer at the zoom (100 % unless given),
// as a PNG picture. A file that cannot be read, or a picture that cannot be
// made or written, prints the reason and ends with status 1; a wrong
// command line ends with status 2.

#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/modColor.h"
#include "document/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/clsVLMFile.h"
#include "platform/messages.h"
#include "platform/picturebox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

// Message boxes become lines on the error output.
class PrintedMessages final : public vlm::MessageService {
public:
    vlm::MessageAnswer show(const vlm::MessageRequest &request) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(QString(request.text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
        return vlm::MessageAnswer::Ok;
    }
};

int fail(const QString &reason)
{
    std::fprintf(stderr, "vlmrender: %s\n", qPrintable(reason));
    return 1;
}

int usage()
{
    std::fprintf(stderr, "usage: vlmrender FILE.vlm OUT.png [--zoom PERCENT]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = QGuiApplication::arguments().mid(1);
    int zoom = 100;
    const qsizetype zoomAt = args.indexOf(QStringLiteral("--zoom"));
    if (zoomAt >= 0) {
        bool ok = false;
        zoom = args.value(zoomAt + 1).toInt(&ok);
        if (!ok || zoom < 1)
            return usage();
        args.remove(zoomAt, 2);
    }
    if (args.size() != 2)
        return usage();
    const QString input = args[0];
    const QString output = args[1];

    PrintedMessages messages;
    vlm::setMessageService(&messages);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();

    QFile file(input);
    if (!file.open(QIODevice::ReadOnly))
        return fail(input + QStringLiteral(": ") + file.errorString());
    clsVLMFile container;
    switch (container.readObject(file.readAll())) {
    case clsVLMFile::ReadSucceeded:
        break;
    case clsVLMFile::ColorDepthMismatch:
        return fail(input + QStringLiteral(": made for another colour depth"));
    default:
        return fail(input + QStringLiteral(": not a readable document file"));
    }

    const std::shared_ptr<clsDocument> document = container.getDocumentData();
    document->setZoomValue(zoom);
    vlm::PictureBox picture;
    picture.setBackColor(vlm::White);
    if (!document->generateCanvasPicture(picture, false, false, RenderFlag::AllLayers))
        return fail(input + QStringLiteral(": the design could not be rendered"));

    QImageWriter writer(output, "png");
    if (!writer.write(picture.image()))
        return fail(output + QStringLiteral(": ") + writer.errorString());
    return 0;
}
