// Feeds arbitrary bytes to the document file reader: the whole-file read
// with every block reader and the objects rendered afterwards, the
// snapshot-only read, and the snapshot's picture record. Any crash,
// sanitizer report, hang or runaway allocation is a finding.

#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/modColor.h"
#include "document/file/clsPictureData.h"
#include "document/file/clsVLMFile.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

class SilentMessages final : public vlm::MessageService {
public:
    vlm::MessageAnswer show(const vlm::MessageRequest &) override { return vlm::MessageAnswer::Ok; }
    int choose(const vlm::ChoiceRequest &request) override { return request.cancelButton; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Data sources made while reading keep their working files here.
    static QTemporaryDir programFolder;
    vlm::Paths::setProgramFolder(programFolder.path());
    static SilentMessages messages;
    vlm::services::messageService.install(&messages);
    vlm::Display::setBitsPerPixel(24);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    vlm::registerProgramObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        clsVLMFile container;
        container.readObject(text);
    }
    clsVLMFile snapshot;
    if (snapshot.readSnapshotSection(text)) {
        clsPictureData record;
        record.readObject(snapshot.getSnapshotImageBuffer());
    }
    return 0;
}
