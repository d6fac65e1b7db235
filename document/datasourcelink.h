#pragma once
// A document's data source (clsDatabase) belongs to the database merge, a
// floor above the document model. The document holds it by reference and
// never calls into it; what the document needs of it comes through these
// hooks, which the database merge installs at start-up
// (services::dataSourceHooks). Without them a new document has no data
// source and its print context keeps its record count.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsDatabase;

namespace vlm {

struct DataSourceHooks {
    // A new data source for a new document.
    std::function<std::shared_ptr<clsDatabase>()> makeDataSource;
    // The number of records of the data source's current query; none while
    // the data source has no query to count (no database attached).
    std::function<std::optional<int32_t>(clsDatabase &)> totalRecordsForCurrentQuery;
};

// A new data source; nullptr without a hook.
std::shared_ptr<clsDatabase> makeDataSource();

// The records of the current query; none without a hook.
std::optional<int32_t> totalRecordsForCurrentQuery(clsDatabase &dataSource);

} // namespace vlm
