/*
 * Binds the program's blit and line-clipping calls to a shared library loaded at run time with
 * dlopen. One process-wide Binding holds the library handle and six function pointers. On the
 * first call of any wrapper, bound() loads the default path under a mutex, and ImageLibrary::load
 * replaces the library explicitly. Each wrapper calls through its pointer or answers -4 when
 * nothing is bound. The PictureBox overloads turn both boxes into surfaces before calling the
 * surface forms.
 */
#include "platform/vlmimg.h"

#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/services.h"

#include <dlfcn.h>

#include <mutex>

namespace vlm {
namespace {

// Either the handle and all six pointers are set together, or the handle is null; loadAs stores a
// Binding only when every symbol resolved.
struct Binding {
    void *handle = nullptr;
    decltype(&::vlmBlendBlt) blend = nullptr;
    decltype(&::vlmShrinkAndBlendBlt) shrinkAndBlend = nullptr;
    decltype(&::vlmEnlargeAndBlendBlt) enlargeAndBlend = nullptr;
    decltype(&::vlmEnlargeBlt) enlarge = nullptr;
    decltype(&::vlmShrinkBlt) shrink = nullptr;
    decltype(&::vlmClipLine) clip = nullptr;
    // Set at the first attempt, whether it succeeds or not, so bound() never retries a failed load
    // and the failure handler hears of it once; only ImageLibrary::load tries again.
    bool tried = false;
};

Binding &binding()
{
    static Binding b;
    return b;
}

// Held while the library is loaded: the first call may come from any of the
// card threads at once (platform/perthread.h).
std::mutex &loading()
{
    static std::mutex mutex;
    return mutex;
}

void reportFailure(const QString &function, const QString &message)
{
    // Without an installed handler the failure goes unreported.
    if (const ImageLibraryFailure &handler = services::imageLibraryFailure.current())
        handler(function, message);
}

// The symbol's address is cast to the member's pointer type; a failed lookup leaves the target
// null and gives false.
template <typename F> bool resolve(void *handle, const char *name, F &target)
{
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

bool loadAs(const QString &path, const QString &function)
{
    Binding &b = binding();
    // The earlier library is closed and the binding cleared before the new attempt, so a failure
    // leaves nothing bound rather than the old library.
    if (b.handle)
        dlclose(b.handle);
    b = Binding{};
    b.tried = true;
    // RTLD_NOW resolves the library's own undefined symbols at once, so a library that could not
    // run fails here rather than in a later blit.
    void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        reportFailure(function, QStringLiteral("File not found: %1").arg(path));
        return false;
    }
    // Symbols are resolved into a local Binding, and && stops at the first missing one; the shared
    // binding receives it only when all six are found.
    Binding bound;
    bound.handle = handle;
    bound.tried = true;
    const bool complete = resolve(handle, "vlmBlendBlt", bound.blend)
                          && resolve(handle, "vlmShrinkAndBlendBlt", bound.shrinkAndBlend)
                          && resolve(handle, "vlmEnlargeAndBlendBlt", bound.enlargeAndBlend)
                          && resolve(handle, "vlmEnlargeBlt", bound.enlarge)
                          && resolve(handle, "vlmShrinkBlt", bound.shrink)
                          && resolve(handle, "vlmClipLine", bound.clip);
    if (!complete) {
        dlclose(handle);
        reportFailure(function, QStringLiteral("A function of %1 is missing.").arg(path));
        return false;
    }
    b = bound;
    return true;
}

// The bound library for a call, loading it the first time.
const Binding *bound(const char *function)
{
    // Held across the check and the load, so threads calling at once load the library once and
    // none sees a half-filled binding.
    const std::lock_guard lock(loading());
    const Binding &b = binding();
    if (!b.tried)
        loadAs(ImageLibrary::libraryPath(), QString::fromLatin1(function));
    return b.handle ? &b : nullptr;
}

} // namespace

QString ImageLibrary::fileName()
{
    return QStringLiteral("libvlmimg.so");
}

QString ImageLibrary::libraryPath()
{
    return Paths::executableFolder() + u'/' + fileName();
}

bool ImageLibrary::load(const QString &path)
{
    const std::lock_guard lock(loading());
    return loadAs(path, QStringLiteral("ImageLibrary::load"));
}

bool ImageLibrary::isLoaded()
{
    return binding().handle != nullptr;
}

namespace vlmimg {

// What every wrapper returns when no library is bound, in place of the library's own result.
constexpr int32_t Unavailable = -4;

int32_t blendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                 int height, Color key, int alpha)
{
    const Binding *b = bound("vlmBlendBlt");
    return b ? b->blend(&dst, dx, dy, &src, sx, sy, width, height, key, alpha) : Unavailable;
}

int32_t shrinkAndBlendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy,
                          int width, int height, int factor, Color key, int alpha)
{
    const Binding *b = bound("vlmShrinkAndBlendBlt");
    return b ? b->shrinkAndBlend(&dst, dx, dy, &src, sx, sy, width, height, factor, key, alpha) : Unavailable;
}

int32_t enlargeAndBlendBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy,
                           int width, int height, int factor, Color key, int alpha)
{
    const Binding *b = bound("vlmEnlargeAndBlendBlt");
    return b ? b->enlargeAndBlend(&dst, dx, dy, &src, sx, sy, width, height, factor, key, alpha)
             : Unavailable;
}

int32_t enlargeBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                   int height, int factor)
{
    const Binding *b = bound("vlmEnlargeBlt");
    return b ? b->enlarge(&dst, dx, dy, &src, sx, sy, width, height, factor) : Unavailable;
}

int32_t shrinkBlt(const vlm_surface &dst, int dx, int dy, const vlm_surface &src, int sx, int sy, int width,
                  int height, int factor)
{
    const Binding *b = bound("vlmShrinkBlt");
    return b ? b->shrink(&dst, dx, dy, &src, sx, sy, width, height, factor) : Unavailable;
}

int32_t clipLine(int xMin, int yMin, int xMax, int yMax, int x1, int y1, int x2, int y2, int32_t &outX1,
                 int32_t &outY1, int32_t &outX2, int32_t &outY2)
{
    const Binding *b = bound("vlmClipLine");
    return b ? b->clip(xMin, yMin, xMax, yMax, x1, y1, x2, y2, &outX1, &outY1, &outX2, &outY2) : Unavailable;
}

// The destination's surface is taken first: when both boxes share one
// image, taking it detaches the image before the source is viewed.
int32_t blendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                 int height, Color key, int alpha)
{
    const vlm_surface d = dst.surface();
    return blendBlt(d, dx, dy, src.surface(), sx, sy, width, height, key, alpha);
}

int32_t shrinkAndBlendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                          int height, int factor, Color key, int alpha)
{
    const vlm_surface d = dst.surface();
    return shrinkAndBlendBlt(d, dx, dy, src.surface(), sx, sy, width, height, factor, key, alpha);
}

int32_t enlargeAndBlendBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                           int height, int factor, Color key, int alpha)
{
    const vlm_surface d = dst.surface();
    return enlargeAndBlendBlt(d, dx, dy, src.surface(), sx, sy, width, height, factor, key, alpha);
}

int32_t enlargeBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                   int height, int factor)
{
    const vlm_surface d = dst.surface();
    return enlargeBlt(d, dx, dy, src.surface(), sx, sy, width, height, factor);
}

int32_t shrinkBlt(PictureBox &dst, int dx, int dy, const PictureBox &src, int sx, int sy, int width,
                  int height, int factor)
{
    const vlm_surface d = dst.surface();
    return shrinkBlt(d, dx, dy, src.surface(), sx, sy, width, height, factor);
}

} // namespace vlmimg
} // namespace vlm
