// A very long text value in the Records tab and the record dialog: the grid
// shows the start of it, the form holds its start only and leaves it as it
// is stored, and both take time that grows no faster than the value.

#include "tests/datamerge/managerfixture.h"

#include "tests/support/growth.h"

#include <cstdio>

using namespace vlm;
using namespace vlm::test;

namespace {

class LargeValues : public ManagerTest {
protected:
    // A master made elsewhere: a text column without a length, whose second
    // record holds `characters` characters.
    QString bodyOf(int characters) const
    {
        QString body;
        body.reserve(characters);
        for (int i = 0; body.size() < characters; ++i)
            body += QStringLiteral("Line %1 of the long note. ").arg(i);
        body.truncate(characters);
        return body;
    }
    void associateNotes(const QString &body)
    {
        const QString path = file(QStringLiteral("notes%1.db").arg(body.size()));
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, "CREATE TABLE Notes (Title TEXT(50), Body TEXT)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        insertRows(path, {{"Notes",
                           {{"Title", FieldType::Text, 50}, {"Body", FieldType::Text, 0}},
                           {{"short", "abc"}, {"long", body}, {"after", "x"}}}});
        ASSERT_TRUE(source->associateDatabase(path));
        source->setAssociatedTable("Notes");
        open();
    }
    QVariant stored(const QString &column)
    {
        auto records = source->getDatabaseObject()->openRecordset(Query{"Notes"});
        records->setAbsolutePosition(1);
        return records->value(column);
    }
};

TEST_F(LargeValues, TheGridAndTheFormShowTheStartAndKeepTheWhole)
{
    struct Size {
        int characters;
        double seconds = 0;
    };
    // Doubling from 12.5 MB, past what the processor's caches hold.
    constexpr int Largest = 100 * 1024 * 1024;
    std::vector<Size> sizes{{Largest / 8}, {Largest / 4}, {Largest / 2}, {Largest}};
    for (Size &size : sizes) {
        SCOPED_TRACE(size.characters);
        const QString body = bodyOf(size.characters);
        associateNotes(body);
        int edits = 0;
        // Showing the records, then Edit Record on the long one with its
        // title changed, as a user does.
        size.seconds = bestSeconds(
            [&] {
                manager.fillGridWithAllRecords("Notes");
                manager.chooseRow(1);
                dialogs.edits.push_back({{0, QStringLiteral("long, edited %1").arg(++edits)}});
                manager.editRecord();
            },
            3);
        ASSERT_EQ(manager.view().gridRows.size(), 3);
        const QString cell = manager.view().gridRows.at(1).cells.at(1);
        EXPECT_EQ(cell, body.left(1000) + QChar(0x2026));
        EXPECT_EQ(manager.view().gridRows.at(0).cells, (QStringList{"short", "abc"}));
        ASSERT_FALSE(dialogs.editedRows.empty());
        EXPECT_EQ(dialogs.editedRows.back().at(1), body.left(RecordForm::BoxCharacters));
        EXPECT_EQ(stored("Title").toString(), QStringLiteral("long, edited %1").arg(edits));
        EXPECT_TRUE(stored("Body").toString() == body) << "the long value is no longer as it was";
        EXPECT_TRUE(shown().empty());
        dialogs.editedRows.clear();
    }
    std::printf("%12s %10s %8s\n", "characters", "seconds", "ratio");
    for (size_t i = 0; i < sizes.size(); ++i)
        std::printf("%12d %10.4f %8s\n", sizes[i].characters, sizes[i].seconds,
                    i == 0
                        ? ""
                        : QByteArray::number(sizes[i].seconds / std::max(1e-3, sizes[i - 1].seconds), 'f', 1)
                              .constData());
    // Linear work takes eight times as long on eight times the value, work
    // that grows with its square sixty-four times; allowed three times the
    // linear figure, for what a busy machine adds to single steps.
    EXPECT_LT(sizes.back().seconds / std::max(1e-3, sizes.front().seconds), 24.0) << "eight times the value";
    EXPECT_LT(sizes.back().seconds, 2.0);
}

// The form on a record whose boxes the user leaves alone writes nothing
// back: a long text that its box cannot hold stays as stored.
TEST_F(LargeValues, BoxesLeftAloneStayAsStored)
{
    const QString body = bodyOf(RecordForm::BoxCharacters + 10);
    associateNotes(body);
    auto records = source->getRecords("Notes", {}, {}, 2);
    RecordForm form(nullptr);
    form.initializeEdit(*source, "Notes", *records, 1);
    ASSERT_EQ(form.rows().size(), 2);
    EXPECT_TRUE(form.rows().at(0).editable());
    EXPECT_FALSE(form.rows().at(1).editable());
    EXPECT_EQ(form.rows().at(1).text.size(), RecordForm::BoxCharacters);
    form.setText(0, "renamed");
    EXPECT_EQ(form.save(), RecordForm::Outcome::Closes);
    EXPECT_EQ(stored("Title").toString(), "renamed");
    EXPECT_TRUE(stored("Body").toString() == body);
}

} // namespace
