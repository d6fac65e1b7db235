/*
 * Provides the per-user settings store: a QSettings default that opens the application's file
 * afresh for each read or write, addressing entries as section/key, and userSettings(), which
 * prefers a store installed through services::userSettings.
 */
#include "platform/usersettings.h"

#include "platform/paths.h"
#include "platform/services.h"

#include <QSettings>

namespace vlm {
namespace {

// An application's settings live in its file beside vlm.ini, so that both
// follow one rule (platform/paths.h).
class QtUserSettings final : public UserSettings {
public:
    QString value(const QString &application, const QString &section, const QString &key) const override
    {
        const QSettings settings(Paths::userSettingsPath(application), QSettings::NativeFormat);
        return settings.value(section + QLatin1Char('/') + key).toString();
    }
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &value) override
    {
        QSettings settings(Paths::userSettingsPath(application), QSettings::NativeFormat);
        settings.setValue(section + QLatin1Char('/') + key, value);
    }
};

} // namespace

UserSettings &userSettings()
{
    static QtUserSettings qt;
    // The installed store is looked up at each call, so one installed or removed later takes
    // effect at once.
    UserSettings *installed = services::userSettings.current();
    return installed ? *installed : qt;
}

} // namespace vlm
