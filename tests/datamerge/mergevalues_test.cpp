// The values merge objects take from the current record: the field as it
// stands and the text a merge field shows for it.

#include "tests/datamerge/mergefixture.h"

#include "datamerge/recordvalues.h"

#include <QDateTime>
#include <QLocale>

namespace mergetest {
namespace {

// Adds a Values table with one record holding a value of each field type; the cases read its
// columns in two locales.
class MergeValues : public MergeTest {
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        database->createTable(QStringLiteral("Values"),
                              {{QStringLiteral("Short"), vlm::FieldType::Integer, 2},
                               {QStringLiteral("Count"), vlm::FieldType::Long, 4},
                               {QStringLiteral("Big"), vlm::FieldType::BigInt, 8},
                               {QStringLiteral("Price"), vlm::FieldType::Currency, 8},
                               {QStringLiteral("Ratio"), vlm::FieldType::Double, 8},
                               {QStringLiteral("Day"), vlm::FieldType::Date, 8},
                               {QStringLiteral("Moment"), vlm::FieldType::Date, 8},
                               {QStringLiteral("Title"), vlm::FieldType::Text, 50},
                               {QStringLiteral("Bytes"), vlm::FieldType::LongBinary, 0}});
        const std::unique_ptr<vlm::Recordset> set =
            database->openRecordset(vlm::Query{QStringLiteral("Values")});
        set->addNew();
        set->setValue(QStringLiteral("Short"), -12);
        set->setValue(QStringLiteral("Count"), 2000000);
        // More than a 32-bit integer holds, so the BigInt text must not be cut short.
        set->setValue(QStringLiteral("Big"), qlonglong(9000000000LL));
        set->setValue(QStringLiteral("Price"), 12.5);
        set->setValue(QStringLiteral("Ratio"), 0.125);
        // Midnight: the Day cases expect the date alone. Moment, with a time, expects the date
        // followed by the time.
        set->setValue(QStringLiteral("Day"), QDateTime(QDate(2001, 1, 31), QTime(0, 0), Qt::UTC));
        set->setValue(QStringLiteral("Moment"), QDateTime(QDate(2001, 1, 31), QTime(13, 5, 9), Qt::UTC));
        // Backslash, braces and angle brackets must come through as text, unchanged.
        set->setValue(QStringLiteral("Title"), QStringLiteral("C:\\temp {x} <y>"));
        // A byte array in a Text-like lookup: byte 0xE9 must show as U+00E9.
        set->setValue(QStringLiteral("Bytes"), QByteArray("Caf\xe9"));
        set->update();
        // Opened after update, so the set stands on the single record.
        values = database->openRecordset(vlm::Query{QStringLiteral("Values")});
    }
    void TearDown() override
    {
        // The cases change the default locale, so it is restored before the fixture is torn down.
        QLocale::setDefault(saved);
        values.reset();
        MergeTest::TearDown();
    }

    // Constructed with the fixture, so it holds the default locale from before any case changed
    // it.
    QLocale saved;
    std::unique_ptr<vlm::Recordset> values;
};

TEST_F(MergeValues, ValuesShowInTheUsersFormats)
{
    struct Case {
        const char *locale;
        const char *column;
        QString text;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QDate day(2001, 1, 31);
    const Case cases[] = {
        {"en", "Short", QStringLiteral("-12")},
        {"en", "count", QStringLiteral("2000000")}, // any case of the name
        {"en", "Big", QStringLiteral("9000000000")},
        {"en", "Price", QStringLiteral("12.5")},
        {"de", "Price", QStringLiteral("12,5")},
        {"de", "Ratio", QStringLiteral("0,125")},
        {"en", "Day", english.toString(day, QLocale::ShortFormat)},
        {"de", "Day", german.toString(day, QLocale::ShortFormat)},
        {"en", "Moment", english.toString(day, QLocale::ShortFormat) + QStringLiteral(" 1:05:09 PM")},
        {"de", "Moment", german.toString(day, QLocale::ShortFormat) + QStringLiteral(" 13:05:09")},
        {"en", "Title", QStringLiteral("C:\\temp {x} <y>")},
        {"en", "Bytes", QStringLiteral("Caf\u00e9")},
        {"en", "", QString()}, // no column: nothing to look up, an empty text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.column);
        // Numbers and dates must follow the default locale: German gives comma decimals and a
        // 24-hour clock, English a 12-hour clock with PM.
        QLocale::setDefault(QByteArray(c.locale) == "de" ? german : english);
        EXPECT_EQ(modDatabaseDriver::getMergeFieldValue(values.get(), c.column), c.text);
    }
}

TEST_F(MergeValues, NullIsEmptyAndAFailedLookupIsTheToken)
{
    addCard({{"Name", "only a name"}});
    vlm::Recordset &cards = openCards();
    // A Null column shows as empty text. getRecordField, by contrast, returns a value holding an
    // invalid QVariant, which is not the same as nullopt.
    EXPECT_EQ(modDatabaseDriver::getMergeFieldValue(&cards, QStringLiteral("City")), QString());
    const std::optional<QVariant> city = modDatabaseDriver::getRecordField(&cards, QStringLiteral("City"));
    ASSERT_TRUE(city.has_value());
    EXPECT_FALSE(city->isValid());
    EXPECT_EQ(modDatabaseDriver::getRecordField(&cards, QStringLiteral("name")),
              QVariant(QStringLiteral("only a name")));

    struct Case {
        const char *name;
        const vlm::Recordset *records;
        QString column;
        bool atEnd;
        QString shown;
    };
    // A missing column or record shows the column name in angle brackets. With no record set there
    // is nothing to show at all, and getRecordField gives nullopt in every case.
    const Case cases[] = {
        {"no such column", &cards, QStringLiteral("Country"), false, QStringLiteral("<Country>")},
        {"no current record", &cards, QStringLiteral("Name"), true, QStringLiteral("<Name>")},
        {"no record set", nullptr, QStringLiteral("Name"), false, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the only card each time, since the at-end case leaves the set past it.
        cards.moveFirst();
        if (c.atEnd)
            cards.moveNext();
        EXPECT_EQ(modDatabaseDriver::getMergeFieldValue(c.records, c.column), c.shown);
        EXPECT_EQ(modDatabaseDriver::getRecordField(c.records, c.column), std::nullopt);
    }
    // An empty column name is a failed lookup as well.
    EXPECT_EQ(modDatabaseDriver::getRecordField(&cards, QString()), std::nullopt);
}

} // namespace
} // namespace mergetest
