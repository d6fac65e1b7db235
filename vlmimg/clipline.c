/*
 * Segment clip by outcodes. The slope and its inverse are single precision;
 * an intersection is formed in double precision from the segment's first
 * end as given, truncated toward zero and kept as a 16-bit integer, and is
 * compared with the rectangle's edges taken as 16-bit integers as well.
 */

#include "vlmimg/vlmimg.h"

#define VLM_EXPORT __attribute__((visibility("default")))

enum { LEFT = 1, RIGHT = 2, ABOVE = 4, BELOW = 8 };

static int outcode(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    int code = 0;
    if (x < xMin)
        code = LEFT;
    else if (x > xMax)
        code = RIGHT;
    if (y < yMin)
        code |= ABOVE;
    else if (y > yMax)
        code |= BELOW;
    return code;
}

/* A truncated intersection kept in 16 bits (wrapping as a 16-bit store does). */
static int16_t toInt16(double value)
{
    if (!(value > -4e18 && value < 4e18))
        return 0;
    return (int16_t)(uint16_t)((uint64_t)(int64_t)value & 0xFFFFu); /* the cast truncates */
}

static int32_t min32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}
static int32_t max32(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

typedef struct segment {
    int32_t x1, y1;
    float m, r;
    int16_t xMin, yMin, xMax, yMax;
} segment;

static int16_t yAtX(const segment *s, int32_t x)
{
    return toInt16((double)s->y1 + (double)((int64_t)x - s->x1) * (double)s->m);
}

static int16_t xAtY(const segment *s, int32_t y)
{
    return toInt16((double)s->x1 + (double)((int64_t)y - s->y1) * (double)s->r);
}

/* Moves one end onto the rectangle's boundary; 0, or -7 when the segment
   passes outside. */
static int32_t clipEnd(const segment *s, int code, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax,
                       int32_t *x, int32_t *y)
{
    switch (code) {
    case 0: return 0;
    case LEFT:
    case RIGHT:
        *x = code == LEFT ? xMin : xMax;
        *y = yAtX(s, *x);
        return (*y < s->yMin || *y > s->yMax) ? -7 : 0;
    case ABOVE:
    case BELOW:
        *y = code == ABOVE ? yMin : yMax;
        *x = xAtY(s, *y);
        return (*x < s->xMin || *x > s->xMax) ? -7 : 0;
    case LEFT | ABOVE:
    case RIGHT | ABOVE:
    case LEFT | BELOW:
    case RIGHT | BELOW:
        *y = (code & ABOVE) ? yMin : yMax;
        *x = xAtY(s, *y);
        if (*x >= s->xMin && *x <= s->xMax)
            return 0;
        *x = (code & LEFT) ? xMin : xMax;
        *y = yAtX(s, *x);
        return (*y < s->yMin || *y > s->yMax) ? -7 : 0;
    default: return -7;
    }
}

VLM_EXPORT int32_t vlmClipLine(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2, int32_t *outX1, int32_t *outY1, int32_t *outX2,
                               int32_t *outY2)
{
    if (xMin > xMax || yMin > yMax || !outX1 || !outY1 || !outX2 || !outY2)
        return -4;
    *outX1 = *outX2 = xMin;
    *outY1 = *outY2 = yMin;

    const int code1 = outcode(x1, y1, xMin, yMin, xMax, yMax);
    const int code2 = outcode(x2, y2, xMin, yMin, xMax, yMax);
    if (code1 & code2)
        return -1;
    if (code1 == 0 && code2 == 0) {
        *outX1 = x1;
        *outY1 = y1;
        *outX2 = x2;
        *outY2 = y2;
        return 0;
    }
    if (x1 == x2) {
        *outX1 = *outX2 = x1;
        *outY1 = max32(yMin, min32(y1, y2));
        *outY2 = min32(yMax, max32(y1, y2));
        return 0;
    }
    if (y1 == y2) {
        *outY1 = *outY2 = y1;
        *outX1 = max32(xMin, min32(x1, x2));
        *outX2 = min32(xMax, max32(x1, x2));
        return 0;
    }

    segment s;
    s.x1 = x1;
    s.y1 = y1;
    s.m = (float)((double)((int64_t)y2 - y1) / (double)((int64_t)x2 - x1));
    s.r = (float)(1.0 / (double)s.m);
    s.xMin = (int16_t)xMin;
    s.yMin = (int16_t)yMin;
    s.xMax = (int16_t)xMax;
    s.yMax = (int16_t)yMax;

    int32_t ex1 = x1, ey1 = y1, ex2 = x2, ey2 = y2;
    if (clipEnd(&s, code1, xMin, yMin, xMax, yMax, &ex1, &ey1) != 0)
        return -7;
    if (clipEnd(&s, code2, xMin, yMin, xMax, yMax, &ex2, &ey2) != 0)
        return -7;
    *outX1 = ex1;
    *outY1 = ey1;
    *outX2 = ex2;
    *outY2 = ey2;
    return 0;
}
