#pragma once
// The texts and boxes that the database dialogs share.

#include "platform/messages.h"

#include <QString>

namespace vlm::dbmessages {

inline const QString InvalidTableName =
    QStringLiteral("Table names can only consist of alphanumerals,\r\nspaces or underscore (_), and it can "
                   "not\r\nstart with a space.");
inline const QString InvalidFieldName =
    QStringLiteral("Field names can only consist of alphanumerals,\r\nspaces or underscore (_), and it can "
                   "not\r\nstart with a space.");

// A box titled "Error" with the error icon.
void showErrorBox(const QString &text);
// A question with Yes and No, titled with the product name; true for Yes.
bool askYesNo(const QString &text, MessageIcon icon = MessageIcon::Question);

} // namespace vlm::dbmessages
