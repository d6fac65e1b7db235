#pragma once
// Changes to the columns and records of a data source's working copy that
// the database manager and its dialogs make through modDatabaseDriver:
// adding a column, deleting a record, the sample record of a new column,
// and pictures stored into binary columns.

#include <QString>

#include <cstdint>

class clsDatabase;

namespace vlm {
class Database;
class Recordset;
} // namespace vlm

namespace modDatabaseDriver {

// Adds a column to a table. A name the table already has gives the error
// message "Cannot define field more than once"; a type that
// vlm::isNewColumnType refuses and every other failure go to the error reporter
// as "addDBField". True once the column is there.
bool addDBField(vlm::Database *database, const QString &table, const QString &column, int fieldType,
                int32_t fieldSize);

// Deletes the record at a 0-based position of the set and closes the set.
// A failure shows the engine's description in an error box and answers False.
bool deleteRecordAt(vlm::Recordset &records, int32_t position);

// Adds one record to the table in which only the column is filled: 0 for
// a number, 2001-01-01 for a date, "ABC" for a text, Null for any other
// kind (vlm::fieldKind). A failure shows the data source's last error
// message.
void addSampleRecord(clsDatabase &databaseSettings, const QString &table, const QString &column,
                     int fieldType);

// Stores the bytes of a picture file into a binary column of the record
// being added or edited. An empty path or one that names nothing stores a
// 100 x 100 picture in the transparent key colour, as a bitmap file holds
// it. An empty file gives the error message path + " empty or not found."
// and False; a file that cannot be read, a folder, no regular file (a FIFO,
// a device) or a file larger than a picture can be is refused before it is
// read, told with the reason, and gives False, and so does a value the
// column refuses (without a message).
bool appendPictureFile(const QString &path, vlm::Recordset &records, int column);

} // namespace modDatabaseDriver
