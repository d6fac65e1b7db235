#pragma once
// The index of the blocks of a document file text. Each block is
//
//   "<BLOCK ID=" name " SIZE=" n ">" CR LF, n characters of data, CR LF, "</BLOCK>" CR LF
//
// and the reader finds them one after another: the opening tag is the text
// from "<BLOCK " (exact case) through the next ">", the name runs from
// "ID=" to the next blank inside the tag, the size is the leading number
// after "SIZE=" rounded to a whole number, and the data begins two
// characters (the line break) after the tag. The search for the next block
// resumes right after the data, so that text inside the data that looks
// like a block tag is never taken for one.
//
// Damaged tags cannot stall or overrun the index: a name or size whose
// terminator is missing reads as "" and 0, a size below 0 counts as 0, a
// size reaching past the end of the text is cut to what is left, and the
// next search always starts after the block's opening tag. The damage is
// noted: a block whose data reaches past the end of the text is cut short,
// one whose data is not followed by its line break and "</BLOCK>" has no
// closing tag.

#include "document/file/clsBlockInfo.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

class clsBlockReader {
public:
    clsBlockReader() { initializeObject(); }

    // An empty text and a table holding one empty entry.
    void initializeObject();

    // Stores the text and, when it is not empty, indexes its blocks.
    void setBuffer(const QByteArray &buffer);
    const QByteArray &getBuffer() const { return buffer_; }

    // The blocks found; 0 while the table holds only its empty entry.
    int getNumberOfBlocks() const { return found_; }
    // The entry at a 0-based index; an empty entry outside the table.
    clsBlockInfo getBlockInformation(int index) const;

    // The data of a block of this text: its size in characters from its
    // position. A view into the stored text, valid while it is kept.
    QByteArrayView getBlockData(const clsBlockInfo &block) const;

    // What the index found damaged, in file order ("the block LAYERS is cut
    // short", "the block PAGESET has no closing tag"); empty when every
    // block is whole.
    const QStringList &getDamage() const { return damage_; }
    // Whether the text ends inside a block's data.
    bool endsInsideABlock() const { return endsInsideABlock_; }
    // The 0-based position just after the last block's closing tag (after
    // its data when the tag is missing); 0 without any block.
    qsizetype getEndOfBlocks() const { return endOfBlocks_; }

private:
    void indexBlocks();

    QByteArray buffer_;
    std::vector<clsBlockInfo> blocks_;
    int found_ = 0;
    QStringList damage_;
    bool endsInsideABlock_ = false;
    qsizetype endOfBlocks_ = 0;
};
