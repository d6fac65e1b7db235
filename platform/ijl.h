#pragma once
// The JPEG library calls that the picture export makes: a core-properties
// record filled by the caller, ijlInit, ijlWrite and ijlFree. Behind them
// is libjpeg-turbo.
//
// What the encoder takes: a buffer of 3-channel BGR or RGB rows, each
// followed by `dibPadBytes` bytes of padding, top row first when
// `dibHeight` is positive and bottom row first when it is negative; a
// YCbCr JPEG of 3 channels of the same size; no, 4:1:1 (one chroma sample
// for each 2 x 2 block) or 4:2:2 chroma subsampling; a quality, taken as 1
// to 100 (a value above 100 counts as 100, one below 1 as 1). Anything
// else is refused with an error number.

#include <QString>

namespace vlm {

// Results: 0 is success, failures are negative.
enum IjlError : int {
    IjlOk = 0,
    IjlNotInitialised = -1,
    IjlInvalidArgument = -2,
    IjlUnsupported = -3,
    IjlEncoderFailed = -4,
    IjlFileFailed = -5,
};

// Colour codes of the buffer and of the JPEG.
enum IjlColor : int {
    IjlRgb = 1,
    IjlBgr = 2,
    IjlYCbCr = 3,
    IjlRgba = 5,
    IjlYCbCrA = 6,
};

// Chroma subsampling codes.
enum IjlSubsampling : int {
    IjlNoSubsampling = 0,
    Ijl411 = 1,
    Ijl422 = 2,
    Ijl4114 = 3,
};

// Input and output modes of ijlWrite.
enum IjlMode : int {
    IjlWriteWholeImageToFile = 8,
};

struct JpegCoreProperties {
    int dibWidth = 0;
    int dibHeight = 0; // negative: the rows run bottom up
    int dibChannels = 0;
    int dibColor = 0;
    const unsigned char *dibBytes = nullptr;
    int dibPadBytes = 0;
    QString jpegFile;
    int jpegWidth = 0;
    int jpegHeight = 0;
    int jpegColor = 0;
    int jpegChannels = 0;
    int jpegSubsampling = 0;
    int jpegQuality = 0;
    bool initialised = false;
    QString fileFailure; // why the file could not be written, after IjlFileFailed
};

// Clears the record to its defaults and marks it ready.
int ijlInit(JpegCoreProperties *properties);

// Encodes the buffer and writes the JPEG file (written whole or not at all).
int ijlWrite(JpegCoreProperties *properties, int mode);

// Ends the use of the record; the caller's buffer stays the caller's.
int ijlFree(JpegCoreProperties *properties);

} // namespace vlm
