#pragma once
// A throw-away program folder for one test: every "beside the program" path
// points into it while the fixture lives.

#include "platform/paths.h"

#include <QTemporaryDir>

namespace vlm::test {

class TempProgramFolder {
public:
    TempProgramFolder() { Paths::setProgramFolder(dir_.path()); }
    ~TempProgramFolder() { Paths::setProgramFolder({}); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace vlm::test
