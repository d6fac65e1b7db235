// Nothing outside the drawing objects themselves asks an object what type
// it is: no dynamic_cast to a drawing-object class and no comparison with an
// ObjectType, except in document/objects (the objects and their factory),
// document/file (the file reader, which makes objects from their records),
// an object's own files and each type's own property editor. Everywhere
// else the object answers through the drawing-object protocol.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const QString sourceDir = QStringLiteral(VLM_SOURCE_DIR);

const QStringList programFolders = {"platform",  "vlmimg",  "common",   "printsetup", "document",
                                    "datamerge", "barcode", "printing", "editor",     "shell"};

// The dialogs that edit one type of object each, on the object itself.
const QStringList ownEditors = {"editor/propertydialogs.cpp", "barcode/frmBarcode.cpp"};

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every file of the program's folders, relative to the source tree.
QStringList programFiles()
{
    QStringList files;
    for (const QString &folder : programFolders) {
        QDirIterator walk(sourceDir + QLatin1Char('/') + folder,
                          {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.c")},
                          QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            files.append(walk.next().mid(sourceDir.size() + 1));
    }
    return files;
}

// The classes that answer the drawing-object protocol, from their headers.
QSet<QString> objectClassesIn(const QString &header)
{
    static const QRegularExpression declared(QStringLiteral(
        R"(class\s+(cls\w+)\s*(?:final\s*)?:\s*public\s+(?:vlm::)?(?:(?:DrawingObject|PictureObject|BoxShape|BoxObject)\b|(?:MergeObject|ForwardingObject)<))"));
    QSet<QString> classes;
    for (auto it = declared.globalMatch(header); it.hasNext();)
        classes.insert(it.next().captured(1));
    return classes;
}

// The lines of a file that ask an object its type, as "line: text".
QStringList typeQuestions(const QString &text, const QSet<QString> &classes)
{
    static const QRegularExpression cast(QStringLiteral(R"(dynamic_cast<\s*(?:const\s+)?(\w+)\s*[*&])"));
    static const QRegularExpression compared(
        QStringLiteral(R"([=!]=\s*ObjectType::|ObjectType::\w+\s*[=!]=|case\s+ObjectType::)"));
    QStringList found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool asks = compared.match(lines[i]).hasMatch();
        for (auto it = cast.globalMatch(lines[i]); it.hasNext() && !asks;)
            asks = classes.contains(it.next().captured(1));
        if (asks)
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed()));
    }
    return found;
}

// Whether the file may ask: the objects' own folder, the file reader, an
// object's own files (named after its class) and the type's own editor.
bool mayAsk(const QString &relative, const QSet<QString> &classes)
{
    if (relative.startsWith(QLatin1String("document/objects/"))
        || relative.startsWith(QLatin1String("document/file/")) || ownEditors.contains(relative))
        return true;
    const QString base = QFileInfo(relative).baseName();
    for (const QString &name : classes)
        if (base.startsWith(name))
            return true;
    return false;
}

TEST(ObjectTypes, QuestionsAreFoundInCastsAndComparisons)
{
    const QSet<QString> classes = objectClassesIn(QStringLiteral(
        "class clsLine : public vlm::DrawingObject {\nclass clsDBField : public vlm::MergeObject<clsText> {\n"
        "class clsPreferences : public QObject {\n"));
    EXPECT_EQ(classes, (QSet<QString>{"clsLine", "clsDBField"}));
    const QStringList found = typeQuestions(QStringLiteral("auto *a = dynamic_cast<const clsLine *>(p);\n"
                                                           "auto *b = dynamic_cast<QWidget *>(w);\n"
                                                           "if (o.getObjectType() == ObjectType::Text)\n"
                                                           "add(ObjectType::Line, line);\n"
                                                           "case ObjectType::Barcode: break;\n"
                                                           "auto &c = dynamic_cast<clsDBField &>(*d);\n"),
                                            classes);
    ASSERT_EQ(found.size(), 4) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found[0].startsWith(QLatin1String("1:")));
    EXPECT_TRUE(found[1].startsWith(QLatin1String("3:")));
    EXPECT_TRUE(found[3].startsWith(QLatin1String("6:")));
    EXPECT_TRUE(mayAsk(QStringLiteral("datamerge/clsDBField.cpp"), classes));
    EXPECT_FALSE(mayAsk(QStringLiteral("editor/canvasinput.cpp"), classes));
}

TEST(ObjectTypes, NothingElseAsksAnObjectItsType)
{
    const QStringList files = programFiles();
    QSet<QString> classes;
    for (const QString &file : files)
        if (file.endsWith(QLatin1String(".h")))
            classes.unite(objectClassesIn(read(sourceDir + QLatin1Char('/') + file)));
    for (const char *expected :
         {"clsLine", "clsText", "clsImage", "clsDBPicture", "clsDBField", "clsBarcode"})
        EXPECT_TRUE(classes.contains(QLatin1String(expected))) << expected;
    QStringList questions;
    for (const QString &file : files) {
        if (mayAsk(file, classes))
            continue;
        for (const QString &line : typeQuestions(read(sourceDir + QLatin1Char('/') + file), classes))
            questions.append(file + QLatin1Char(':') + line);
    }
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();
}

} // namespace
