#pragma once
// Stand-ins for the objects that take their content from a column: a merge
// field that becomes a text without it, a barcode that unbinds itself, and
// a data source that holds the columns given.

#include "document/fieldpresence.h"
#include "document/objects/fieldlinkedobject.h"
#include "tests/document/testobjects.h"

#include <QStringList>

namespace vlm::test {

// A merge object that needs its column: without it, it becomes a text.
class FakeDBField : public TestBox, public vlm::FieldLinkedObject {
public:
    FakeDBField()
        : TestBox(QStringLiteral("database field"))
    {
    }
    QString field = QStringLiteral("Name");

    void assignObject(const vlm::DrawingObject &other) override
    {
        TestBox::assignObject(other);
        field = dynamic_cast<const FakeDBField &>(other).field;
    }
    bool isLinkedToField() const override { return true; }
    QString getLinkedFieldName() const override { return field; }
    std::optional<Replacement> unlinkField() override
    {
        auto text = std::make_shared<TestBox>(QStringLiteral("text"));
        text->box = box;
        return Replacement{ObjectType::Text, text};
    }
};

// A barcode that may take its code from a column and lives on without it.
class FakeBarcode : public TestBox, public vlm::FieldLinkedObject {
public:
    FakeBarcode()
        : TestBox(QStringLiteral("barcode"))
    {
    }
    bool linked = true;
    QString field = QStringLiteral("Code");

    void assignObject(const vlm::DrawingObject &other) override
    {
        TestBox::assignObject(other);
        const auto &o = dynamic_cast<const FakeBarcode &>(other);
        linked = o.linked;
        field = o.field;
    }
    bool isLinkedToField() const override { return linked; }
    QString getLinkedFieldName() const override { return field; }
    std::optional<Replacement> unlinkField() override
    {
        linked = false;
        field.clear();
        return std::nullopt;
    }
};

class FakeFields : public vlm::FieldPresence {
public:
    explicit FakeFields(QStringList names)
        : names_(std::move(names))
    {
    }
    bool isFieldPresent(const QString &name) const override
    {
        return names_.contains(name, Qt::CaseInsensitive);
    }

private:
    QStringList names_;
};

} // namespace vlm::test
