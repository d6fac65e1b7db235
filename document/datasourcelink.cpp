/*
 * Forwards each data-source request to the hook installed in services::dataSourceHooks at the time
 * of the call; an empty hook gives nullptr or no count instead of a call.
 */
#include "document/datasourcelink.h"

#include "document/services.h"

namespace vlm {

std::shared_ptr<clsDatabase> makeDataSource()
{
    const DataSourceHooks &hooks = services::dataSourceHooks.current();
    return hooks.makeDataSource ? hooks.makeDataSource() : nullptr;
}

std::optional<int32_t> totalRecordsForCurrentQuery(clsDatabase &dataSource)
{
    const DataSourceHooks &hooks = services::dataSourceHooks.current();
    if (!hooks.totalRecordsForCurrentQuery)
        return std::nullopt;
    return hooks.totalRecordsForCurrentQuery(dataSource);
}

} // namespace vlm
