#pragma once
// The checks and conversions of names and texts that the database dialogs
// make before anything reaches the engine.

#include <QString>

class clsValidation {
public:
    // A table or column name: not empty, not one blank, and made only of
    // the digits, the letters A to Z and a to z, blanks and underscores.
    static bool isValidName(const QString &tableName);
    // Every single quote doubled, as a text inside a condition needs it.
    static QString convertToValidString(const QString &text);
    // True when the text holds no vertical bar "|".
    static bool isValidDatabaseString(const QString &text);
    // The type's name ("Integer" ... "Float"); "Unsupported" for any code
    // the program does not handle.
    static QString convertFieldTypeToString(int vbFieldTypes);
    // Every pair of single quotes made one.
    static QString convertToNormalString(const QString &text);
    // The type code of a name that the add-field dialog offers, without
    // regard to case: "text" 10, "long" 4, "double" 7, "currency" 5,
    // "date" 8, "picture" 11; 0 for any other name.
    static int getFieldTypeCode(const QString &fieldTypeName);
};
