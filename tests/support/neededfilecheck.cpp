/*
 * Checks the files a test binary declares it needs: the blit library must load and export
 * vlmBlendBlt, and the label-stock catalogue must open and hold at least one byte. The first check
 * that fails gives the sentence returned, and an empty string means every needed file can be used.
 */
#include "platform/paths.h"
#include "platform/vlmimg.h"
#include "tests/support/neededfiles.h"

#include <QFile>

#include <dlfcn.h>

namespace vlm::test {

QString missingNeededFile(const NeededFiles &needs)
{
    if (needs.blitLibrary) {
        // A handle of its own, so that the program's binding is first made
        // by the tests themselves.
        const QString path = ImageLibrary::libraryPath();
        void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return QStringLiteral("the blit library %1 cannot be loaded: %2")
                .arg(path, QString::fromLocal8Bit(dlerror()));
        // The handle is closed whether or not the symbol is found, so the check leaves no loaded
        // copy of its own behind.
        const bool complete = dlsym(handle, "vlmBlendBlt") != nullptr;
        dlclose(handle);
        if (!complete)
            return QStringLiteral("the blit library %1 lacks its functions").arg(path);
    }
    if (needs.catalogue) {
        const QString path = Paths::templatesFolder() + QStringLiteral("/vlml.vdb");
        QFile file(path);
        // A catalogue that opens but is empty is reported the same way as one that cannot be
        // opened.
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return QStringLiteral("the label-stock catalogue %1 cannot be read").arg(path);
    }
    return {};
}

} // namespace vlm::test
