#include "platform/usersettings.h"

#include "platform/services.h"

#include <QSettings>

namespace vlm {
namespace {

class QtUserSettings final : public UserSettings {
public:
    QString value(const QString &application, const QString &section, const QString &key) const override
    {
        QSettings settings(application, application);
        return settings.value(section + QLatin1Char('/') + key).toString();
    }
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &value) override
    {
        QSettings settings(application, application);
        settings.setValue(section + QLatin1Char('/') + key, value);
    }
};

} // namespace

UserSettings &userSettings()
{
    static QtUserSettings qt;
    UserSettings *installed = services::userSettings.current();
    return installed ? *installed : qt;
}

} // namespace vlm
