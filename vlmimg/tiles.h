#ifndef VLMIMG_TILES_H
#define VLMIMG_TILES_H
/*
 * Inside the library: the tiled driver that every scaling blit goes
 * through, and the tile worker that runs one operation on one tile. Not
 * exported; the tests link these directly.
 */

#include "vlmimg/vlmimg.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VLM_TILE_SIDE 256
#define VLM_TILE_PIXEL_LIMIT 9437184 /* 3072 x 3072 */

typedef enum vlm_op_kind {
    VLM_OP_SHRINK,          /* plain box average                     */
    VLM_OP_ENLARGE,         /* replication                           */
    VLM_OP_BLEND,           /* blend of non-key pixels               */
    VLM_OP_KEY_COPY,        /* copy of non-key pixels                */
    VLM_OP_SHRINK_BLEND,    /* key-aware shrink, then blend          */
    VLM_OP_ENLARGE_BLEND,   /* replication, then blend               */
    VLM_OP_SHRINK_KEY_COPY, /* key-aware shrink, then key copy       */
    VLM_OP_ENLARGE_KEY_COPY /* replication, then key copy            */
} vlm_op_kind;

typedef struct vlm_operation {
    vlm_op_kind kind;
    int32_t factor;
    uint32_t key; /* Windows layout, low 24 bits */
    int32_t alpha;
} vlm_operation;

/* A rectangle in a surface's pixel coordinates (64 bits: no size or
   position computed from 32-bit arguments can overflow). */
typedef struct vlm_rect {
    int64_t x, y, w, h;
} vlm_rect;

typedef int32_t (*vlm_tile_worker)(void *context, const vlm_surface *dst, const vlm_rect *dstTile,
                                   const vlm_surface *src, const vlm_rect *srcTile, const vlm_operation *op);

/* Splits the destination and source rectangles into matching tiles, top
   row first and left to right, and hands each pair to the worker; the first
   non-zero result is returned at once. */
int32_t vlm_drive_tiles(const vlm_surface *dst, int64_t dx, int64_t dy, int64_t dw, int64_t dh,
                        const vlm_surface *src, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                        const vlm_operation *op, vlm_tile_worker worker, void *context);

/* The worker the exports use (the context is not used). */
int32_t vlm_work_tile(void *context, const vlm_surface *dst, const vlm_rect *dstTile, const vlm_surface *src,
                      const vlm_rect *srcTile, const vlm_operation *op);

#ifdef __cplusplus
}
#endif

#endif
