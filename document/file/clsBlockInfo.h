#pragma once
// One block of a document file as the block reader found it: its name, the
// number of characters of its data and the 1-based position of the data's
// first character in the file text.

#include <QByteArray>

#include <cstdint>

class clsBlockInfo {
public:
    clsBlockInfo() { initializeObject(); }

    void setBlockName(const QByteArray &blockName) { blockName_ = blockName; }
    const QByteArray &getBlockName() const { return blockName_; }
    void setBlockSize(int32_t blockSize) { blockSize_ = blockSize; }
    int32_t getBlockSize() const { return blockSize_; }
    void setBlockPosition(int32_t blockPosition) { blockPosition_ = blockPosition; }
    int32_t getBlockPosition() const { return blockPosition_; }

    // An empty name, size 0, position 1.
    void initializeObject()
    {
        blockName_.clear();
        blockSize_ = 0;
        blockPosition_ = 1;
    }

private:
    QByteArray blockName_;
    int32_t blockSize_ = 0;
    int32_t blockPosition_ = 1;
};
