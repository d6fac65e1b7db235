#include "datamerge/documentdatasource.h"

#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/file/documentblockowner.h"
#include "document/services.h"

#include <memory>

namespace vlm {
namespace {

class DatabaseBlock final : public DocumentBlockOwner {
public:
    QByteArray blockName() const override { return QByteArrayLiteral("DATABASE"); }

    std::optional<QByteArray> writeBlock(clsDocument &document) const override
    {
        const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
        if (!source || !source->isDatabaseAssociated())
            return std::nullopt;
        return source->writeObject();
    }

    // The settings go to the document's data source, made when it has none;
    // the database itself is attached later by the open flow.
    void readBlock(clsDocument &document, QByteArrayView data) const override
    {
        std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
        if (!source) {
            source = std::make_shared<clsDatabase>();
            document.setDatabaseSettings(source);
        }
        source->readObject(data);
    }
};

} // namespace

void registerDocumentDataSource()
{
    services::dataSourceHooks.install({[] { return std::make_shared<clsDatabase>(); },
                                       [](clsDatabase &source) -> std::optional<int32_t> {
                                           // A data source not yet attached (a document
                                           // just read) leaves the stored record count alone.
                                           if (!source.isDatabaseAssociated())
                                               return std::nullopt;
                                           return source.getTotalRecordsForCurrentQuery();
                                       }});
    registerDocumentBlockOwner(std::make_shared<DatabaseBlock>());
}

} // namespace vlm
