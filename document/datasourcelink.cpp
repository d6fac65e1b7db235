#include "document/datasourcelink.h"

namespace vlm {
namespace {

DataSourceHooks &installedHooks()
{
    static DataSourceHooks hooks;
    return hooks;
}

} // namespace

void setDataSourceHooks(DataSourceHooks hooks)
{
    installedHooks() = std::move(hooks);
}

std::shared_ptr<clsDatabase> makeDataSource()
{
    const DataSourceHooks &hooks = installedHooks();
    return hooks.makeDataSource ? hooks.makeDataSource() : nullptr;
}

std::optional<int32_t> totalRecordsForCurrentQuery(clsDatabase &data_source)
{
    const DataSourceHooks &hooks = installedHooks();
    if (!hooks.totalRecordsForCurrentQuery)
        return std::nullopt;
    return hooks.totalRecordsForCurrentQuery(data_source);
}

} // namespace vlm
