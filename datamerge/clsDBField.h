#pragma once
// The merge field: a text object whose text holds a token "<" column ">".
// When printing, every token is replaced by the current record's value of
// the first token's column, the text is rendered, and the token text comes
// back. A first token that spells the stored column is that column's whole
// token, even when the name holds ">" or a line break. Everything else it answers by forwarding to the wrapped text, which
// the user may restyle but not retype.
//
// - A value goes into the rich text as text: "\", "{" and "}" in it are
//   escaped, "<" and ">" in it are never taken for another token.
// - A record whose column cannot be read (the record set lacks it, or there
//   is no current record) shows the token "<" column ">" in place of the
//   value. A text that cannot be rendered shows nothing at all, never the
//   text of an earlier record. A Null value replaces the tokens by nothing;
//   a text left with nothing to show draws nothing.
//
// The design is read once for a run of records, not once a record.
//
// Record: the wrapped text's record, then
//   "<#DBF#>" column "<##DBF##>" CR LF

#include "datamerge/forwardingobject.h"
#include "document/objects/clsText.h"
#include "platform/richparagraphs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class clsDBField : public vlm::MergeObject<clsText> {
public:
    // The longest value a record may put in place of the tokens: 65,536
    // characters, some twenty pages of text. A longer one shows
    // clsText::TooBigMessage in its place, without being laid out.
    static constexpr qsizetype MostValueCharacters = qsizetype(1) << 16;

    clsDBField() { initializeObject(); }

    // "database field".
    QString getObjectIdentifier() const override;
    // The other's column, then its text (setTextProperties); another class
    // throws vlm::Error 13.
    void assignObject(const vlm::DrawingObject &other) override;
    // The text reads the buffer, then the column is the text between
    // "<#DBF#>" and "<##DBF##>" (tags without regard to case; "" when
    // missing); each on its own.
    void readObject(QByteArrayView buffer) override;
    // The empty text on any failure.
    QByteArray writeObject() const override;

    // "<" column ">" from (0, 0) in Small Fonts at 7 points; the box's font
    // name and size are put back. A failure is reported as
    // "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height) override;
    // With replaceToken and a record set: every token replaced by the
    // current record's value of the first token's column, rendered, and the
    // rich and plain text put back. Otherwise the text as it stands. A
    // failure is reported as "recreatePicture"; the text is put back in
    // every case.
    void recreatePicture(clsPageSettings &pageSettings, bool replaceToken, int32_t sequenceNumber,
                         vlm::Recordset *records) override;

    // A deep copy of the text becomes the wrapped one, not editable.
    void setTextProperties(const clsText &textProperties);
    // The wrapped text itself.
    clsText &getTextProperties() { return inner_; }
    const clsText &getTextProperties() const { return inner_; }

    // A new text, not editable.
    void initializeObject() override;

    // A text object copied from the wrapped one, editable again.
    std::optional<Replacement> unlinkField() override;

private:
    // The design text as RTF (text that is not RTF is taken as plain text
    // in the default font, as the text object shows it), its shown text,
    // the column of its tokens, and the design read with its tokens located
    // (none in the rare text that leaves no character to mark them with:
    // then each record's RTF is read).
    struct Design {
        QByteArray source;
        QString fieldName;
        QByteArray rtf;
        QString shown;
        QString column;
        std::optional<vlm::MergeDesign> merge;
    };
    // The wrapped text's design, read through a pooled rich-text box when it
    // or the column changed since the last call; nullptr when no box is free.
    const Design *readDesign() const;
    // The column of the first token of the shown text: the stored field
    // name when the first "<" is followed by it and ">" (line breaks of any
    // kind alike), else from the first "<" to the next ">"; "" when there
    // is none.
    static QString tokenColumn(const QString &shown, const QString &fieldName);
    // The text shows nothing for this record.
    void showNothing();

    // Every record of a print run merges the same design.
    mutable std::optional<Design> design_;
};
