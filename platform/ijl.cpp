/*
 * Implements the JPEG calls over libjpeg: ijlWrite checks the record filled after ijlInit, turns
 * it into a Job, has encode compress the rows into memory and writes the bytes with
 * replaceWholeFile. ijlWrite and ijlFree refuse a record that has not been through ijlInit, and a
 * libjpeg failure returns into encode by a long jump.
 */
#include "platform/ijl.h"

#include "platform/filecontents.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace vlm {

namespace {

// The largest side libjpeg accepts; larger pictures are refused before any encoding starts.
constexpr int MaxJpegSide = 65500;

// The libjpeg error record comes first so that onError can cast libjpeg's pointer to the whole
// struct and reach the jump buffer.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's fatal-error hook must not return, so it jumps back into encode, which destroys the
// compressor and reports false.
void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void onMessage(j_common_ptr) {}

struct Job {
    const unsigned char *bytes;
    int width;
    int height;
    bool bottomUp;
    bool bgr;
    qsizetype stride;
    int quality;
    int hSampling;
    int vSampling;
};

// Encodes into a buffer that libjpeg allocates; the caller frees *out.
// Nothing between setjmp and the jump needs a destructor.
bool encode(const Job &job, unsigned char **out, unsigned long *outSize)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.output_message = onMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = JDIMENSION(job.width);
    info.image_height = JDIMENSION(job.height);
    info.input_components = 3;
    // JCS_EXT_BGR, a libjpeg-turbo colour space, reads each pixel's three bytes as blue, green,
    // red.
    info.in_color_space = job.bgr ? JCS_EXT_BGR : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the input description has to come first, and the
    // settings made after it override its defaults.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_YCbCr);
    jpeg_set_quality(&info, job.quality, TRUE);
    // Only luma gets the factors while chroma keeps 1: 2 and 2 leave one chroma sample per 2 x 2
    // block, 2 and 1 one per two pixels across.
    info.comp_info[0].h_samp_factor = job.hSampling;
    info.comp_info[0].v_samp_factor = job.vSampling;
    for (int c = 1; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const qsizetype line = qsizetype(info.next_scanline);
        // For bottom-up rows the first scanline comes from the last buffer row: with a height of
        // 4, scanline 0 reads row 3.
        const qsizetype row = job.bottomUp ? job.height - 1 - line : line;
        JSAMPROW pointer = const_cast<JSAMPROW>(job.bytes + row * job.stride);
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

int ijlInit(JpegCoreProperties *properties)
{
    if (!properties)
        return IjlInvalidArgument;
    *properties = JpegCoreProperties{};
    properties->initialised = true;
    return IjlOk;
}

int ijlWrite(JpegCoreProperties *properties, int mode)
{
    if (!properties)
        return IjlInvalidArgument;
    const JpegCoreProperties &p = *properties;
    if (!p.initialised)
        return IjlNotInitialised;
    if (mode != IjlWriteWholeImageToFile)
        return IjlUnsupported;
    if (!p.dibBytes || p.dibWidth <= 0 || p.dibHeight == 0 || p.dibPadBytes < 0 || p.jpegFile.isEmpty())
        return IjlInvalidArgument;
    const int height = p.dibHeight < 0 ? -p.dibHeight : p.dibHeight;
    if (p.dibWidth > MaxJpegSide || height > MaxJpegSide)
        return IjlInvalidArgument;
    if (p.jpegWidth != p.dibWidth || p.jpegHeight != height)
        return IjlUnsupported;
    if (p.dibChannels != 3 || (p.dibColor != IjlBgr && p.dibColor != IjlRgb) || p.jpegColor != IjlYCbCr
        || p.jpegChannels != 3)
        return IjlUnsupported;

    // Example: a width of 5 with 1 pad byte gives a stride of 16 bytes; a quality of 120 becomes
    // 100.
    Job job{p.dibBytes,
            p.dibWidth,
            height,
            p.dibHeight < 0,
            p.dibColor == IjlBgr,
            qsizetype(p.dibWidth) * 3 + p.dibPadBytes,
            std::clamp(p.jpegQuality, 1, 100),
            1,
            1};
    switch (p.jpegSubsampling) {
    case IjlNoSubsampling: break;
    case Ijl411:
        job.hSampling = 2;
        job.vSampling = 2;
        break;
    case Ijl422: job.hSampling = 2; break;
    default: return IjlUnsupported;
    }

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = encode(job, &buffer, &size);
    // The bytes are copied out before the buffer is freed, which happens on failure too.
    const QByteArray jpeg =
        encoded ? QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size)) : QByteArray();
    std::free(buffer);
    if (!encoded)
        return IjlEncoderFailed;

    if (const std::optional<QString> failure = replaceWholeFile(p.jpegFile, jpeg)) {
        properties->fileFailure = *failure;
        return IjlFileFailed;
    }
    return IjlOk;
}

int ijlFree(JpegCoreProperties *properties)
{
    if (!properties)
        return IjlInvalidArgument;
    if (!properties->initialised)
        return IjlNotInitialised;
    properties->initialised = false;
    return IjlOk;
}

} // namespace vlm
