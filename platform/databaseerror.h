#pragma once
// Failures of the database engine, numbered as the DAO engine numbered them,
// so that callers can tell a column defined twice (3191) from a column that
// cannot be written (3164) or a condition that cannot be parsed (3075).
// The description is meant for the user and names the file, table or column.

#include "platform/error.h"

namespace vlm {

namespace DbErrorNumber {
constexpr int EngineFailure = 3000;   // any other engine failure; the engine's own text
constexpr int InvalidArgument = 3001; // a position or size out of range
constexpr int TableExists = 3010;
constexpr int UpdateWithoutEdit = 3020; // update or a value set without addNew or edit
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateValue = 3022; // a unique index or primary key refused a value
constexpr int FileNotFound = 3024;
constexpr int DiskFull = 3026;
constexpr int ReadOnly = 3027;
constexpr int DiskIo = 3040;
constexpr int InvalidPath = 3044; // the folder of a new file does not exist
constexpr int Corrupted = 3049;   // a database whose contents are damaged
constexpr int PermissionDenied = 3051;
constexpr int UnknownColumn = 3061; // a query names a column the table lacks
constexpr int SyntaxError = 3075;   // a query or condition that cannot be parsed
constexpr int TableNotFound = 3078; // a query names a table the database lacks
constexpr int InvalidName = 3125;
constexpr int TextTooLong = 3163;
constexpr int FieldNotUpdatable = 3164;
constexpr int RecordDeleted = 3167;
constexpr int TooManyFields = 3190;
constexpr int FieldDefinedTwice = 3191;
constexpr int DatabaseExists = 3204;
constexpr int Locked = 3218;
constexpr int InvalidFieldType = 3259;
constexpr int NoFieldDefined = 3264;
constexpr int ItemNotFound = 3265; // no table or column of that name
constexpr int CannotDeleteField = 3280;
constexpr int NullNotAllowed = 3314;
constexpr int NotADatabase = 3343;
constexpr int NumericOverflow = 3349;
constexpr int ObjectClosed = 3420; // the database or record set was closed
constexpr int ConversionError = 3421;
constexpr int TypeMismatch = 3464; // a condition compares a column with the wrong kind of value
} // namespace DbErrorNumber

// A failure of the engine is a failure like any other: the error reporter
// shows its number and description.
class DatabaseError : public Error {
public:
    DatabaseError(int number, const QString &description)
        : Error(number, description)
    {
    }
};

} // namespace vlm
