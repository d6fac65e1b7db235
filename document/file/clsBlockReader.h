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
// next search always starts after the block's opening tag.

#include "document/file/clsBlockInfo.h"

#include <QByteArray>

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

private:
    void indexBlocks();

    QByteArray buffer_;
    std::vector<clsBlockInfo> blocks_;
    int found_ = 0;
};
