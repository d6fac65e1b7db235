#pragma once
// The objects that the envelope wizard places on the prepared document's
// current layer: texts and merge fields made through a rich-text box at a
// size in points, the groups aligned against the document (recipient block
// centred, sender block at the top left, note at the top centre, each block
// stacked 20 dots apart), and the stamp one inch square at the top right.
// Each new object goes to the front of the layer, selected, and marks the
// document as changed.

#include <QString>

#include <cstdint>

class clsDocument;

namespace vlm {

class RichEdit;

class EnvelopeObjects {
public:
    // The alignment groups.
    enum Group { Recipient = 0, Sender = 1, Note = 2 };
    static constexpr int32_t LineGap = 20;

    // The rich-text box keeps the font name the texts are made in.
    EnvelopeObjects(clsDocument &document, RichEdit &richText);

    // A text object (a merge field with mergeField) of the plain text, line
    // breaks kept, in the box's font at the size.
    void addText(const QString &text, double points, bool mergeField);
    // The current layer's selection aligned as the group says, then cleared
    // (also after a failure, which is reported as "alignObjects").
    void alignObjects(Group group);
    // The built-in picture of the stamp kind (StampType 1 to 4), one inch
    // square at the top right; nothing for any other kind.
    void placeStamp(int32_t stampType);
    // Empties the current layer, so that a new attempt starts afresh.
    void clearLayer();

private:
    clsDocument &document_;
    RichEdit &richText_;
};

} // namespace vlm
