// The LAYERS block of the document file.

#include "document/layers/clsCollLayers.h"

#include "common/failures.h"
#include "common/modPictureBox.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "common/taggedrecord.h"
#include "document/file/clsPictureData.h"
#include "document/file/fileprogress.h"
#include "platform/rounding.h"

#include <optional>

namespace {

const QByteArray LineBreak = QByteArrayLiteral("\r\n");
const QByteArray LayersBegin = QByteArrayLiteral("<#LAYERS#>");
const QByteArray LayersEnd = QByteArrayLiteral("<##LAYERS##>");
const QByteArray LayerBegin = QByteArrayLiteral("<#LAY#>");
const QByteArray LayerEnd = QByteArrayLiteral("<##LAY##>");
const QByteArray NameBegin = QByteArrayLiteral("<#LAYERNAME#>");
const QByteArray NameEnd = QByteArrayLiteral("<##LAYERNAME##>");
const QByteArray OpacityBegin = QByteArrayLiteral("<#LAYEROPACITY#>");
const QByteArray OpacityEnd = QByteArrayLiteral("<##LAYEROPACITY##>");
const QByteArray VisibleBegin = QByteArrayLiteral("<#LAYERVISIBLE#>");
const QByteArray VisibleEnd = QByteArrayLiteral("<##LAYERVISIBLE##>");
const QByteArray ObjectsMark = QByteArrayLiteral("<#OBJECTS:");

// What a paint layer shows: its painting with any floating objects drawn
// on it. Without a painting, the rendered picture stands for it.
QImage paintLayerPicture(clsLayer &layer)
{
    const QImage &painting = layer.getPaintPicture();
    const QImage &rendered = layer.getLayerPicture();
    const std::shared_ptr<clsCollObj> &objects = layer.getObjects();
    if (objects->getNumberOfObjects() == 0 || painting.isNull())
        return painting.isNull() ? rendered : painting;
    vlm::PictureBoxLease scratch = modPictureBox::allocateScratchPictureBox(
        painting.width(), painting.height(), modPictureBox::UseKeyColor);
    if (!scratch)
        return rendered.isNull() ? painting : rendered;
    scratch->paintPicture(painting, 0, 0);
    objects->GeneratePicture(*scratch);
    return scratch->image();
}

// Each field of a layer is written and read on its own: a field that fails
// is skipped and the others go on.
QByteArray layerText(clsLayer &layer)
{
    QByteArray text;
    vlm::skippingFailures(
        [&] { text += NameBegin + vlm::storedText(layer.getLayerName()) + NameEnd + LineBreak; });
    vlm::skippingFailures(
        [&] { text += OpacityBegin + QByteArray::number(layer.getOpacity()) + OpacityEnd + LineBreak; });
    vlm::skippingFailures(
        [&] { text += VisibleBegin + (layer.isVisible() ? "TRUE" : "FALSE") + VisibleEnd + LineBreak; });
    const bool painting = layer.getDrawMode() == LayerDrawMode::Paint;
    // A paint layer keeps no objects in the file: what floats on it is
    // stored merged into its picture.
    vlm::skippingFailures(
        [&] { text += (painting ? QByteArray() : layer.getObjects()->writeObject()) + LineBreak; });
    if (!painting) {
        vlm::skippingFailures(
            [&] { text += clsPictureData::getBeginSaveTag() + clsPictureData::getEndSaveTag() + LineBreak; });
    } else {
        vlm::skippingFailures([&] {
            clsPictureData picture;
            picture.setOriginalPicture(paintLayerPicture(layer));
            if (picture.getOriginalPicture().isNull())
                picture.setUnshownPicture(layer.getUnshownPainting());
            text += picture.writeObject();
        });
    }
    return text;
}

// The single-tag value: from after the tag up to the next "<"; none when
// either is missing.
std::optional<QByteArray> valueAfter(QByteArrayView piece, QByteArrayView tag)
{
    return vlm::skippingFailures(
        [&]() -> std::optional<QByteArray> { return modStringHandler::getTextAfterTag(piece, tag); });
}

// The pieces of a LAYERS text before each end tag; what follows the last
// is no layer.
QList<QByteArrayView> layerPieces(QByteArrayView text)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype found = modStringHandler::indexOfIgnoringCase(text, LayerEnd, start); found >= 0;
         found = modStringHandler::indexOfIgnoringCase(text, LayerEnd, start)) {
        pieces.append(text.sliced(start, found - start));
        start = found + LayerEnd.size();
    }
    return pieces;
}

// A layer without objects whose picture record holds anything is a paint
// layer; the record is empty otherwise.
QByteArray paintingRecord(QByteArrayView piece)
{
    if (piece.contains(ObjectsMark))
        return {};
    const QByteArray record =
        modStringHandler::getTextBetween(piece, clsPictureData::getBeginSaveTag(),
                                         clsPictureData::getEndSaveTag(), 0, modStringHandler::TextCompare);
    return record == "NULL" ? QByteArray() : record;
}

clsCollLayers::Layer readLayer(QByteArrayView piece)
{
    auto layer = std::make_shared<clsLayer>();
    vlm::skippingFailures([&] {
        layer->setLayerName(vlm::textFromStored(
            modStringHandler::getTextBetween(piece, NameBegin, NameEnd, 0, modStringHandler::BinaryCompare)));
    });
    vlm::skippingFailures([&] {
        const std::optional<QByteArray> text = valueAfter(piece, OpacityBegin);
        const std::optional<int32_t> opacity =
            text ? vlm::parseLong(QString::fromLatin1(*text)) : std::nullopt;
        if (opacity && *opacity >= 0 && *opacity <= 255)
            layer->setOpacity(uint8_t(*opacity));
    });
    vlm::skippingFailures([&] {
        const std::optional<QByteArray> text = valueAfter(piece, VisibleBegin);
        layer->setVisible(!(text && *text == "FALSE"));
    });
    if (piece.contains(ObjectsMark)) {
        vlm::skippingFailures([&] { layer->getObjects()->readObject(piece); });
        return layer;
    }
    vlm::skippingFailures([&] {
        const QByteArray record = paintingRecord(piece);
        if (record.isEmpty())
            return;
        clsPictureData picture;
        picture.readObject(record);
        layer->setPaintPicture(picture.getOriginalPicture());
        layer->setUnshownPainting(picture.getUnshownPicture());
        layer->setDrawMode(LayerDrawMode::Paint);
    });
    return layer;
}

} // namespace

QByteArray clsCollLayers::writeObject() const
{
    QByteArray text = LayersBegin;
    const int32_t count = getNumberOfLayers();
    for (int32_t i = 1; i <= count; ++i) {
        vlm::skippingFailures(
            [&] { text += LayerBegin + LineBreak + layerText(*getLayerItem(i)) + LayerEnd + LineBreak; });
        vlm::advanceFileProgress(vlm::roundHalfEven(60.0 / count));
    }
    text += LayersEnd;
    return text;
}

void clsCollLayers::readObject(QByteArrayView text)
{
    const QList<QByteArrayView> pieces = layerPieces(text);
    vlm::advanceFileProgress(5);
    std::vector<Layer> read;
    for (const QByteArrayView piece : std::as_const(pieces)) {
        vlm::skippingFailures([&] { read.push_back(readLayer(piece)); });
        vlm::advanceFileProgress(vlm::roundHalfEven(40.0 / double(pieces.size())));
    }
    addReadLayers(read);
    // The rest of the program needs a layer to work on.
    if (getNumberOfLayers() == 0) {
        Layer layer;
        addLayer(layer);
    }
}

qint64 clsCollLayers::countPaintLayers(QByteArrayView text)
{
    qint64 count = 0;
    for (const QByteArrayView piece : layerPieces(text))
        if (vlm::skippingFailures([&] { return !paintingRecord(piece).isEmpty(); }))
            ++count;
    return count;
}
