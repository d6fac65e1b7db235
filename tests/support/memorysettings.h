#pragma once
// The per-user settings store of the tests: kept in memory, so that no test
// reads or writes the user's own settings. The test main installs it for
// every test and empties it before each.

#include "platform/usersettings.h"

#include <map>
#include <tuple>

namespace vlm::test {

class MemorySettings final : public UserSettings {
public:
    QString value(const QString &application, const QString &section, const QString &key) const override
    {
        const auto found = values_.find({application, section, key});
        return found == values_.end() ? QString() : found->second;
    }
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &value) override
    {
        values_[{application, section, key}] = value;
        ++writes_;
    }
    // How many values were written since the last clear.
    int writes() const { return writes_; }
    void clear()
    {
        values_.clear();
        writes_ = 0;
    }

private:
    std::map<std::tuple<QString, QString, QString>, QString> values_;
    int writes_ = 0;
};

inline MemorySettings &storedSettings()
{
    static MemorySettings settings;
    return settings;
}

} // namespace vlm::test
