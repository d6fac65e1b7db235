#pragma once
// Document files for tests that open them: a design of a given size with
// a paint layer of one colour under an object layer holding one filled
// solid rectangle, written through the file container. The document model's
// object classes must be registered.

#include "document/layers/clsCollLayers.h"
#include "document/clsDocument.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/file/clsVLMFile.h"
#include "document/objects/objecttype.h"
#include "platform/color.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace vlm::test {

struct SampleDesign {
    DocumentType type = DocumentType::BusinessCard;
    QSize size{1050, 600}; // in dots at 300 dpi
    QRgb paper = qRgb(250, 240, 200);
    QRect rectangle{100, 100, 300, 200};
    Color fill = rgb(200, 30, 30);
};

inline std::shared_ptr<clsDocument> sampleDocument(const SampleDesign &design = {})
{
    auto document = std::make_shared<clsDocument>();
    clsPageSettings &settings = document->getPageSettings();
    settings.setDocumentType(design.type);
    settings.setDocumentDimensions(0, design.size.width(), design.size.height(), 300);

    clsCollLayers &layers = document->getDocumentLayers();
    auto paint = std::make_shared<clsLayer>();
    paint->setDrawMode(LayerDrawMode::Paint);
    QImage paper(design.size, QImage::Format_RGB32);
    paper.fill(design.paper);
    paint->setPaintPicture(paper);
    layers.addLayer(paint);

    auto shapes = std::make_shared<clsLayer>();
    layers.addLayer(shapes);
    clsRectangle rectangle;
    rectangle.reshapeObject(design.rectangle.x(), design.rectangle.y(), design.rectangle.width(),
                            design.rectangle.height());
    rectangle.getShapeProperties().setFillStyle(0);
    rectangle.getShapeProperties().setFillColor(design.fill);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::Rectangle, &rectangle);
    shapes->addObjectToLayer(1, object);
    return document;
}

// The file text of the document.
inline QByteArray documentFileText(std::shared_ptr<clsDocument> document)
{
    clsVLMFile container;
    container.setActiceDocument(std::move(document));
    return container.writeObject();
}

// The file text with the first occurrence of a piece inside a block's data
// replaced, the block's size set anew: a file as another writer may have
// written it.
inline QByteArray replacedInBlock(const QByteArray &file, const QByteArray &name, const QByteArray &piece,
                                  const QByteArray &by)
{
    const QByteArray tag = "<BLOCK ID=" + name + " SIZE=";
    const qsizetype tagAt = file.indexOf(tag);
    const qsizetype tagEnd = file.indexOf('>', tagAt);
    const qsizetype dataAt = tagEnd + 3;
    const qsizetype size = file.mid(tagAt + tag.size(), tagEnd - tagAt - tag.size()).toLongLong();
    QByteArray data = file.mid(dataAt, size);
    const qsizetype at = data.indexOf(piece);
    if (tagAt < 0 || at < 0)
        return file;
    data.replace(at, piece.size(), by);
    return file.left(tagAt) + tag + QByteArray::number(data.size()) + ">\r\n" + data
           + file.mid(dataAt + size);
}

} // namespace vlm::test
