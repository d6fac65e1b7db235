#ifndef VLMIMG_H
#define VLMIMG_H
/*
 * libvlmimg: colour-key blits between pixel surfaces, and a segment clip.
 *
 * A surface stands for a device context: a caller-owned block of pixels,
 * top row first, each row `stride` bytes long. The library keeps no state
 * between calls and never reads or writes outside either surface: pixels of
 * a rectangle that fall outside the destination are skipped, and an output
 * pixel whose source pixels leave the source is not written.
 *
 * Colours are Windows colour references (red in the low byte); only their
 * low 24 bits count. Every blit answers 0 on success or a negative code:
 *   -2  a work buffer could not be allocated (tiles drawn before it stay)
 *   -4  invalid argument: a factor below 1, an alpha outside 0-255, a width
 *       or height of 0 or below (also a computed destination size of 0), a
 *       negative position, an unusable surface, or a size that overflows
 *   -5  one tile's source or destination exceeds 9,437,184 pixels
 *   -6  the destination is larger than the source in one direction only
 * The segment clip answers 0, -1, -4 or -7 (see vlmClipLine).
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Pixel layouts a surface may have. */
enum {
    /* 4 bytes a pixel: blue, green, red, unused (Qt's Format_RGB32 on a
       little-endian machine). Pixels the library writes get 0xFF there. */
    VLM_FORMAT_XRGB32 = 1
};

typedef struct vlm_surface {
    int32_t format;      /* VLM_FORMAT_XRGB32                          */
    int32_t width;       /* pixels                                     */
    int32_t height;      /* pixels                                     */
    int32_t stride;      /* bytes from one row to the next, >= 4*width */
    unsigned char *bits; /* the top row; 4-byte aligned                */
} vlm_surface;

/* The eight blits share their first six arguments: destination surface and
   position, source surface and position. */

/* Shrinks the w x h source into (w div factor) x (h div factor) pixels, each
   the plain average of its factor x factor cell. */
int32_t vlmShrinkBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src, int32_t sx,
                     int32_t sy, int32_t w, int32_t h, int32_t factor);

/* Enlarges the w x h source into (w*factor) x (h*factor) by replication. */
int32_t vlmEnlargeBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src, int32_t sx,
                      int32_t sy, int32_t w, int32_t h, int32_t factor);

/* Blends every source pixel that is not the key colour onto the
   destination: (alpha*src + (255-alpha)*dst) div 255 a channel. Alpha 255
   copies them, alpha 0 draws nothing. */
int32_t vlmBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src, int32_t sx,
                    int32_t sy, int32_t w, int32_t h, uint32_t key, int32_t alpha);

/* Copies every source pixel that is not the key colour. */
int32_t vlmMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src, int32_t sx,
                   int32_t sy, int32_t w, int32_t h, uint32_t key);

/* Key-aware shrink by factor, then blend (or copy at alpha 255). In a cell
   without a non-key pixel the result is transparent; otherwise half of the
   cell's key pixels, rounded down, count as white. */
int32_t vlmShrinkAndBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                             int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor, uint32_t key,
                             int32_t alpha);

/* Replication enlarge by factor, then blend (or copy at alpha 255). */
int32_t vlmEnlargeAndBlendBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                              int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor, uint32_t key,
                              int32_t alpha);

/* Key-aware shrink by factor, then key copy. */
int32_t vlmShrinkAndMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                            int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor, uint32_t key);

/* Replication enlarge by factor, then key copy. */
int32_t vlmEnlargeAndMaskBlt(const vlm_surface *dst, int32_t dx, int32_t dy, const vlm_surface *src,
                             int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t factor, uint32_t key);

/* Clips the segment (x1, y1)-(x2, y2) to the rectangle xMin..xMax by
   yMin..yMax (edges included, y grows downward) and writes the clipped ends.
     0   the segment meets the rectangle; the clipped ends are written
    -1   both ends lie beyond the same edge; both ends become (xMin, yMin)
    -4   the rectangle is empty (xMin > xMax or yMin > yMax) or an output
         pointer is null; nothing is written
    -7   the segment passes outside the rectangle; both ends (xMin, yMin) */
int32_t vlmClipLine(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, int32_t *outX1, int32_t *outY1, int32_t *outX2, int32_t *outY2);

#ifdef __cplusplus
}
#endif

#endif
