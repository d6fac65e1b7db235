#pragma once
// A whole document file, written and read for one document. The file is
// bytes throughout; only values inside the records are converted to and
// from the code page. Lines end in CR LF:
//
//   "<VLM>"
//   the header (clsVLMHeader)
//   ""
//   "<BLOCKS>"
//   each block: "<BLOCK ID=" name " SIZE=" n ">", n characters of data, "",
//   "</BLOCK>"   (the data's own lines in between)
//   "</BLOCKS>"
//   ""
//   "</VLM>"
//
// Blocks are written in the order SNAPSHOT, PAGESET, the blocks of the
// registered owners (DATABASE, while a database is associated),
// PRINT_CONTEXT, LAYERS; without a document to write the BLOCKS part is
// left out. Reading dispatches each block by its name and also takes the
// DOC_PROP block of older files, which is never written.

#include "document/file/clsVLMHeader.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <memory>

class clsBlockReader;
class clsDocument;

class clsVLMFile {
public:
    // readObject's answers.
    static constexpr int32_t ReadSucceeded = 0;
    static constexpr int32_t ReadFailed = -1;
    static constexpr int32_t ColorDepthMismatch = -2;
    static constexpr int32_t PicturesTooLarge = -3;

    clsVLMFile() { initializeObject(); }
    clsVLMFile(const clsVLMFile &) = delete;
    clsVLMFile &operator=(const clsVLMFile &) = delete;

    // Does nothing: a container is not copied.
    void assignObject(const clsVLMFile &vlmFile);
    // A new header with the current values, a new empty document, no
    // document to write, an empty snapshot text.
    void initializeObject();

    // Reads a whole file text into the container's document:
    // 1. the header from the text up to just past "</HEAD>";
    // 2. a file made for another colour depth (32 counting as 24) is
    //    refused with an information box: ColorDepthMismatch, no block read;
    // 3. every block to its reader; a missing LAYERS block reads as an
    //    empty one. Then every barcode, and every object left without a
    //    picture, renders its picture anew. From the page settings on, the
    //    pictures made are held to the document's picture budget; when they
    //    exceed its total, the out-of-memory error is reported:
    //    PicturesTooLarge.
    // ReadSucceeded, or ReadFailed on any other failure. What was found
    // damaged on the way is noted (getDamage).
    int32_t readObject(const QByteArray &buffer);

    // What the last readObject found damaged, in file order: a text that is
    // no document file at all (then nothing else), the header's closing tag
    // missing, a block cut short or without its closing tag, the closing
    // tags of the list of blocks and of the file missing. Empty when the
    // file was whole.
    const QStringList &getDamage() const { return damage_; }
    // How many stored pictures the last readObject could not show (too
    // large for the document's picture budget, or not readable): their
    // objects keep them as they were stored and write them back unchanged.
    int getUnshownPictures() const { return unshownPictures_; }
    // The sentence that says so, for a document of that name.
    static QString unshownPicturesNotice(const QString &path, int count);
    // Whether a text is framed as a document file at all: it holds "<VLM>".
    // Anything else (an empty file among them) is no document.
    static bool isDocumentText(QByteArrayView text);

    // The document to write (its window's); it is also what
    // getDocumentData answers from then on.
    void setActiceDocument(std::shared_ptr<clsDocument> activeDocument);
    // The whole file text; the empty text on a failure.
    QByteArray writeObject();

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<VLM>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("</VLM>"); }

    const clsVLMHeader &getFileHeader() const { return header_; }
    // Copies the given header's five fields.
    void setFileHeader(const clsVLMHeader &vlmHeader) { header_.assignObject(vlmHeader); }

    // The document that was read, or set.
    std::shared_ptr<clsDocument> getDocumentData() const { return document_; }

    // Finds only the SNAPSHOT block of a file text, without checking the
    // header; true when that went through (the snapshot text is empty when
    // the file holds none).
    bool readSnapshotSection(const QByteArray &buffer);
    // The SNAPSHOT block's data that readSnapshotSection found.
    const QByteArray &getSnapshotImageBuffer() const { return snapshot_; }

private:
    // Dispatches the blocks of the text; true on success.
    bool readBlocks(const QByteArray &buffer, bool snapshotOnly);
    // Notes the blocks the reader found damaged and the closing tags of the
    // list of blocks and of the file when they are missing.
    void noteDamagedFrame(const QByteArray &buffer, const clsBlockReader &reader);
    // Renders the barcodes, and every object without a picture, anew.
    void recreateObjectPictures();
    // Appends the blocks of the document to write.
    void writeBlocks(QByteArray &out);

    clsVLMHeader header_;
    std::shared_ptr<clsDocument> document_;
    std::shared_ptr<clsDocument> activeDocument_;
    QByteArray snapshot_;
    QStringList damage_;
    int unshownPictures_ = 0;
    bool picturesTooLarge_ = false; // the last reading exceeded the budget
};
