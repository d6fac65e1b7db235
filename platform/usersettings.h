#pragma once
// The per-user settings store of the platform, by application, section
// and key (the tip of the day keeps its place there), as a service
// (services::userSettings): Qt's settings of the user unless a test
// installed a store of its own.

#include <QString>

namespace vlm {

class UserSettings {
public:
    virtual ~UserSettings() = default;
    // The stored text; "" when nothing is stored under the key.
    virtual QString value(const QString &application, const QString &section, const QString &key) const = 0;
    virtual void setValue(const QString &application, const QString &section, const QString &key,
                          const QString &value) = 0;
};

// The installed store; the user's own settings unless another is installed:
// QSettings in the application's file that Paths::userSettingsPath names
// (beside vlm.ini, by the same rule).
UserSettings &userSettings();

} // namespace vlm
