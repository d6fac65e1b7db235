/*
 * Writes one document as a tagged text of a header followed by named blocks, and reads such a text
 * back into the held document. Writing appends the header, then each block through appendBlock:
 * the snapshot, page settings, the registered owners' blocks, print context and layers. Reading
 * clears the damage notes, reads the header from the text up to its closing tag, and refuses a
 * colour depth mismatch. It then makes two passes over the blocks. The first settles the page
 * settings and counts paint layers to size the picture budget; the second dispatches the remaining
 * blocks under that budget. Because setActiceDocument also replaces document_, reads after it go
 * into the document that is written.
 */
#include "document/file/clsVLMFile.h"

#include "common/failures.h"
#include "common/modError.h"
#include "document/file/clsBlockReader.h"
#include "document/file/clsPictureData.h"
#include "document/clsDocument.h"
#include "document/file/documentblockowner.h"
#include "document/file/modSnapshot.h"
#include "document/objects/objecttype.h"
#include "platform/error.h"
#include "platform/picturebudget.h"

#include <exception>
#include <optional>

namespace {

const QByteArray LineBreak = QByteArrayLiteral("\r\n");

// Appends one block; the data is copied once, straight into the file text.
void appendBlock(QByteArray &out, QByteArrayView name, const QByteArray &data)
{
    // SIZE counts only the data's bytes, not the CR LF after them: data "abc" under name X gives
    // "<BLOCK ID=X SIZE=3>", CR LF, "abc", CR LF, "</BLOCK>", CR LF.
    const QByteArray size = QByteArray::number(data.size());
    // The 40 spare bytes cover the fixed frame text, which comes to 31 bytes: "<BLOCK ID=", "
    // SIZE=", ">", "</BLOCK>" and three CR LF pairs.
    out.reserve(out.size() + name.size() + size.size() + data.size() + 40);
    out.append("<BLOCK ID=").append(name).append(" SIZE=").append(size).append('>').append(LineBreak);
    out.append(data).append(LineBreak).append("</BLOCK>").append(LineBreak);
}

QString depthMessage(int32_t bits)
{
    const QString bpp = QString::number(bits);
    return QStringLiteral("This document was created in ") + bpp
           + QStringLiteral(" bit color mode, and cannot be viewed with your current video settings.\r\n"
                            " To view this file, please switch your display to ")
           + bpp + QStringLiteral(" - bit color mode in the Display from Control Panel.");
}

} // namespace

void clsVLMFile::assignObject(const clsVLMFile &) {}

void clsVLMFile::initializeObject()
{
    header_.initializeObject();
    document_ = std::make_shared<clsDocument>();
    activeDocument_.reset();
    snapshot_.clear();
}

void clsVLMFile::setActiceDocument(std::shared_ptr<clsDocument> activeDocument)
{
    // document_ follows only a non-null document, so passing nullptr stops blocks being written
    // but keeps the last document for getDocumentData and later reads.
    activeDocument_ = std::move(activeDocument);
    if (activeDocument_)
        document_ = activeDocument_;
}

QByteArray clsVLMFile::writeObject()
{
    return vlm::skippingFailures([&] {
        QByteArray out = getBeginSaveTag() + LineBreak;
        out.append(header_.writeObject()).append(LineBreak);
        if (activeDocument_) {
            out.append("<BLOCKS>").append(LineBreak);
            writeBlocks(out);
            out.append("</BLOCKS>").append(LineBreak);
        }
        out.append(LineBreak).append(getEndSaveTag()).append(LineBreak);
        return out;
    });
}

void clsVLMFile::writeBlocks(QByteArray &out)
{
    clsDocument &document = *activeDocument_;
    appendBlock(out, "SNAPSHOT", modSnapshot::writeDocumentSnapshot(&document));
    appendBlock(out, "PAGESET", document.getPageSettings().writeObject());
    for (const auto &owner : vlm::documentBlockOwners()) {
        if (const std::optional<QByteArray> data = owner->writeBlock(document))
            appendBlock(out, owner->blockName(), *data);
    }
    appendBlock(out, "PRINT_CONTEXT", document.getPrintContext().writeObject());
    appendBlock(out, "LAYERS", document.getDocumentLayers().writeObject());
}

QString clsVLMFile::unshownPicturesNotice(const QString &path, int count)
{
    // Only a count of exactly one gets the singular sentence; any other count, zero included, gets
    // the plural one with the number.
    if (count == 1)
        return QStringLiteral(
                   "A picture of the document [ %1 ] is too large to be shown or cannot be read; "
                   "it stays in the file as it is until its layer or image is given a new picture.")
            .arg(path);
    return QStringLiteral(
               "%1 pictures of the document [ %2 ] are too large to be shown or cannot be read; "
               "they stay in the file as they are until their layers or images are given new pictures.")
        .arg(QString::number(count), path);
}

bool clsVLMFile::isDocumentText(QByteArrayView text)
{
    return text.contains(getBeginSaveTag());
}

int32_t clsVLMFile::readObject(const QByteArray &buffer)
{
    // Both results of the previous read are reset first, so a refused or failed read never reports
    // stale notes or counts.
    damage_.clear();
    unshownPictures_ = 0;
    // A text without "<VLM>" is noted but still read; the header and blocks are then searched as
    // usual.
    if (!isDocumentText(buffer))
        damage_.append(QStringLiteral("it is no document file"));
    try {
        // "</HEAD>" and a few characters after it always lie inside.
        const qsizetype headEnd = buffer.indexOf(clsVLMHeader::getEndSaveTag());
        // This note is added only when nothing was noted before, so a non-document text keeps just
        // its first note.
        if (headEnd < 0 && damage_.isEmpty())
            damage_.append(QStringLiteral("the header has no closing tag"));
        // The view ends 14 bytes after where "</HEAD>" starts. A tag found at 100 gives bytes 0 to
        // 113: the tag and seven bytes more. With no tag, -1 gives the first 13 bytes.
        header_.readObject(QByteArrayView(buffer).first(std::min(buffer.size(), headEnd + 1 + 13)));
        // The depth check comes before any block, so a mismatch changes nothing but the header
        // just read.
        if (!header_.matchesDisplayDepth()) {
            modError::showMessage(modError::Information, depthMessage(header_.getBitsPerPixel()));
            return ColorDepthMismatch;
        }
        // The counter is made just before readBlocks and read just after it, so its count covers
        // the pictures this read left unshown.
        const clsPictureData::UnshownCount unshown;
        const bool read = readBlocks(buffer, false);
        unshownPictures_ = unshown.count();
        // The budget flag outranks the read result, so a read that stopped early at the layers
        // still answers PicturesTooLarge.
        if (picturesTooLarge_) {
            modError::reportError(QStringLiteral("readObject"), vlm::ErrorNumber::OutOfMemory);
            return PicturesTooLarge;
        }
        return read ? ReadSucceeded : ReadFailed;
    } catch (const std::exception &) {
        // The blocks stop their own failures: this one is the header's.
        damage_.append(QStringLiteral("the header cannot be read"));
        return ReadFailed;
    }
}

bool clsVLMFile::readSnapshotSection(const QByteArray &buffer)
{
    return readBlocks(buffer, true);
}

bool clsVLMFile::readBlocks(const QByteArray &buffer, bool snapshotOnly)
{
    // Set to each block's name before its data is handled and cleared after the loop. A non-empty
    // value after a failure therefore names the block that threw.
    QByteArray reading; // the block whose data is being read
    const bool read = vlm::skippingFailures([&] {
        clsBlockReader reader;
        reader.setBuffer(buffer);
        clsDocument &document = *document_;
        picturesTooLarge_ = false;
        if (snapshotOnly) {
            // Every SNAPSHOT block is taken in turn, so with several the last one wins. With none,
            // snapshot_ keeps the text it held before.
            for (int i = 0; i < reader.getNumberOfBlocks(); ++i) {
                const clsBlockInfo block = reader.getBlockInformation(i);
                if (block.getBlockName() == "SNAPSHOT")
                    snapshot_ = reader.getBlockData(block).toByteArray();
            }
            return true;
        }
        // The page first, wherever its blocks stand (the program writes the
        // snapshot before it): the pictures' budget follows from its size,
        // and from the paint layers, each of which holds a painting of it.
        std::optional<QByteArray> oldSettings; // the DOC_PROP block met so far
        qint64 paintLayers = 0;
        for (int i = 0; i < reader.getNumberOfBlocks(); ++i) {
            const clsBlockInfo block = reader.getBlockInformation(i);
            const QByteArray &name = block.getBlockName();
            reading = name;
            // DOC_PROP counts only when it comes before PAGESET; it is then read on top of the
            // PAGESET values just loaded.
            if (name == "DOC_PROP") {
                oldSettings = reader.getBlockData(block).toByteArray();
            } else if (name == "PAGESET") {
                document.getPageSettings().readObject(reader.getBlockData(block));
                if (oldSettings)
                    document.getPageSettings().readOldDOCSettings(*oldSettings);
            } else if (name == "LAYERS") {
                paintLayers += clsCollLayers::countPaintLayers(reader.getBlockData(block));
            }
        }
        // The scope spans the second pass and the picture rerendering below. Its size comes from
        // the page width and height and the paint layers counted above.
        const vlm::PictureBudgetScope budget(
            vlm::PictureBudget::forDocument(document.getPageSettings().getDocumentWidth(),
                                            document.getPageSettings().getDocumentHeight(), paintLayers));
        bool hasLayers = false;
        for (int i = 0; i < reader.getNumberOfBlocks(); ++i) {
            const clsBlockInfo block = reader.getBlockInformation(i);
            const QByteArray &name = block.getBlockName();
            const QByteArrayView data = reader.getBlockData(block);
            reading = name;
            if (name == "LAYERS") {
                // Pictures that together exceed the document's total are
                // refused before any of them is unpacked.
                const qint64 total = budget.budget().totalPixels;
                // A total of 0 or less turns off this early check. Each LAYERS block is measured
                // against the whole total on its own.
                if (total > 0 && clsPictureData::statedPixels(data) > total) {
                    picturesTooLarge_ = true;
                    // Returning true skips every later block and the rerendering; readObject then
                    // answers PicturesTooLarge because of the flag.
                    return true;
                }
                document.getDocumentLayers().readObject(data);
                hasLayers = true;
            } else if (name == "PRINT_CONTEXT") {
                document.getPrintContext().readObject(data);
            } else if (name != "SNAPSHOT" && name != "DOC_PROP" && name != "PAGESET") {
                if (const auto owner = vlm::documentBlockOwner(name))
                    owner->readBlock(document, data);
            }
        }
        reading.clear();
        // Frame damage is checked only when no earlier note exists, which keeps a non-document
        // text to its single note.
        if (damage_.isEmpty())
            noteDamagedFrame(buffer, reader);
        if (!hasLayers)
            document.getDocumentLayers().readObject({});
        // This runs after every block, so the page settings it passes and the layers it walks are
        // final.
        recreateObjectPictures();
        // The flag is taken after the rerendering, so pictures made there also count against the
        // budget.
        picturesTooLarge_ = budget.exceeded();
        return true;
    });
    // A failure after the loop, or in snapshot-only mode, leaves reading empty and so adds no
    // note.
    if (!read && !reading.isEmpty())
        damage_.append(QStringLiteral("the block %1 cannot be read").arg(QString::fromLatin1(reading)));
    return read;
}

void clsVLMFile::noteDamagedFrame(const QByteArray &buffer, const clsBlockReader &reader)
{
    damage_.append(reader.getDamage());
    if (reader.endsInsideABlock())
        return; // the closing tags went with the rest of the block
    qsizetype at = reader.getEndOfBlocks();
    // "</BLOCKS>" is looked for only when the list was opened. A file written without a document
    // goes straight to the "</VLM>" check.
    if (buffer.indexOf("<BLOCKS>") >= 0) {
        const qsizetype closing = buffer.indexOf("</BLOCKS>", at);
        if (closing < 0)
            damage_.append(QStringLiteral("the list of blocks has no closing tag"));
        else
            at = closing;
    }
    // When "</BLOCKS>" was found, "</VLM>" must follow it; otherwise the search starts at the end
    // of the blocks.
    if (buffer.indexOf(getEndSaveTag(), at) < 0)
        damage_.append(QStringLiteral("the file has no closing tag"));
}

void clsVLMFile::recreateObjectPictures()
{
    clsDocument &document = *document_;
    clsPageSettings &page = document.getPageSettings();
    clsCollLayers &layers = document.getDocumentLayers();
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const clsCollLayers::Layer layer = layers.getLayerItem(l);
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const clsCollObj::Object object = objects->getObjectItem(o);
            // Barcodes are rerendered on every read, whatever picture they carry; other objects
            // only when theirs is null.
            if (object->getObjectType() == ObjectType::Barcode)
                object->recreatePicture(page, false, 0, nullptr);
            if (object->getObjectPicture().isNull())
                object->recreatePicture(page, false, 0, nullptr);
        }
    }
}
