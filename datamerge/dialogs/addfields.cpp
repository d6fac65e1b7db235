/*
 * Backs the Add Fields dialog. The setters hold what the boxes show, and typeNames lists the
 * offered types once. add checks the inputs in order and adds the column through the data source.
 * It then seeds one sample row and has the manager refill its field list and record grid.
 */
#include "datamerge/dialogs/addfields.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsField.h"
#include "datamerge/clsValidation.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/dialogs/managerrefresh.h"
#include "datamerge/recordediting.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vlm {

const QStringList &AddFields::typeNames()
{
    // Built once, on first use, from the offered types in their platform order, then shared by
    // every dialog.
    static const QStringList names = [] {
        QStringList offered;
        for (const OfferedFieldType &type : offeredFieldTypes())
            offered.append(type.name);
        return offered;
    }();
    return names;
}

bool AddFields::isSizeShown() const
{
    // Only the Text type takes a size; the comparison ignores case.
    return typeName_.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0;
}

bool AddFields::add()
{
    // add stands for "cmdOk_Click" in failure reports.
    return reportingFailures(QStringLiteral("cmdOk_Click"), [&] {
        const auto refuse = [](const QString &text) {
            modError::showMessage(modError::ErrorKind, text);
            return false;
        };
        const int type = clsValidation::getFieldTypeCode(typeName_);
        // The size text is read by its leading number, rounded half to even and clamped to the
        // 32-bit range before the cast, so "50.5" gives 50.
        const int32_t size =
            int32_t(std::clamp(roundHalfEven(leadingNumber(fieldSize_), 0), -2147483648.0, 2147483647.0));
        if (!clsValidation::isValidName(table_))
            return refuse(dbmessages::InvalidTableName);
        if (!clsValidation::isValidName(fieldName_))
            return refuse(dbmessages::InvalidFieldName);
        if (!clsField::isValidFieldType(type))
            return refuse(QStringLiteral("Invalid field type"));
        if (!clsField::isValidFieldSize(size, type))
            return refuse(QStringLiteral("Invalid field size"));
        // On failure nothing is reset, so the boxes keep their entries for another try.
        if (!source_.addField(fieldName_, type, size, table_))
            return false;
        modDatabaseDriver::addSampleRecord(source_, table_, fieldName_, type);
        if (manager_) {
            manager_->fillListWithFields(table_);
            manager_->fillGridWithAllRecords(table_);
        }
        // Reset only after success. The type returns to Text and the name box empties, which
        // disables Add until a new name is typed; the size box keeps its text.
        typeName_ = QStringLiteral("Text");
        fieldName_.clear();
        return true;
    });
}

} // namespace vlm
