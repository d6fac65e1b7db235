// The main window's keys pressed in a document window: each reaches its
// own entry, and no other binding (the document window's own menu among
// them) shares it.

#include "shell/actionregistry.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/programobjects.h"

#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QShortcutEvent>
#include <QTest>

namespace vlm::test {
namespace {

// Records every shortcut that reaches an action, with whether the key was
// bound more than once, and keeps the command from running.
class ShortcutRecorder final : public QObject {
public:
    struct Hit {
        QString entry;
        bool ambiguous;
    };
    ShortcutRecorder() { qApp->installEventFilter(this); }
    ~ShortcutRecorder() override { qApp->removeEventFilter(this); }
    std::vector<Hit> hits;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut || !qobject_cast<QAction *>(watched))
            return false;
        hits.push_back({watched->objectName(), static_cast<QShortcutEvent *>(event)->isAmbiguous()});
        return true;
    }
};

class DocumentShortcuts : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        registerProgramObjectsFor(fakes);
    }
};

TEST_F(DocumentShortcuts, EveryKeyOfTheMenusReachesItsEntryFromADocumentWindow)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
    ASSERT_NE(doc, nullptr);
    QApplication::setActiveWindow(&w);
    const struct {
        const char *entry;
        const char *keys;
    } table[] = {
        {"FileNew", "Ctrl+N"},
        {"FileOpen", "Ctrl+O"},
        {"FileSave", "Ctrl+S"},
        {"EditUndo", "Ctrl+Z"},
        {"EditRedo", "Ctrl+Y; Ctrl+Shift+Z"},
        {"EditCut", "Ctrl+X"},
        {"EditCopy", "Ctrl+C"},
        {"EditPaste", "Ctrl+V"},
        {"EditSelectAll", "Ctrl+A"},
        {"EditClearAll", "Ctrl+E"},
        {"EditDrawMode", "Ctrl+M"},
        {"EditBF", "Ctrl+K"},
        {"EditSB", "Ctrl+J"},
        {"RulerPropertiesWindow", "F4"},
        {"GridPropertiesWindow", "F5"},
        {"mnuShowHintWindow", "Ctrl+H"},
        {"ObjectsSelectionTool", "Ctrl+Q"},
        {"ObjectsAreaTool", "Ctrl+R"},
        {"LayerPrevious", "Ctrl+B"},
        {"LayerNext", "Ctrl+F"},
        {"LayerWindow", "Ctrl+L"},
        {"LayerPreview", "Ctrl+U"},
        {"mnuHighlightActiveLayer", "Ctrl+I"},
        {"mnuDatabaseSettings", "Ctrl+D"},
        {"PrintPageSettings", "Ctrl+G"},
        {"PrintPreview", "Ctrl+W"},
        {"PrintPrinterSettings", "Ctrl+P"},
        {"PrintBulkPrintOptions", "Ctrl+T"},
        {"HelpVellumo", "F1"},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.keys);
        QAction *action = w.actionRegistry().action(QLatin1String(row.entry));
        ASSERT_NE(action, nullptr) << row.entry;
        // An entry with a second key shows the first in its menu.
        const QList<QKeySequence> keys = QKeySequence::listFromString(QLatin1String(row.keys));
        EXPECT_EQ(action->shortcuts(), keys);
        // Whether the entry is on is the command states' business; here
        // only where the key goes counts.
        action->setEnabled(true);
        for (const QKeySequence &sequence : keys) {
            doc->picDoc()->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), doc->picDoc());
            const QKeyCombination key = sequence[0];
            ShortcutRecorder recorder;
            // Pressed several times: a key bound twice reaches neither
            // binding on some of the presses.
            for (int press = 0; press < 3; ++press)
                QTest::keyClick(doc->picDoc(), key.key(), key.keyboardModifiers());
            ASSERT_EQ(recorder.hits.size(), 3u) << sequence.toString().toStdString();
            for (const ShortcutRecorder::Hit &hit : recorder.hits) {
                EXPECT_EQ(hit.entry, QLatin1String(row.entry));
                EXPECT_FALSE(hit.ambiguous);
            }
        }
    }
}

TEST_F(DocumentShortcuts, TheZoomKeysStepTheZoomListFromADocumentWindow)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
    ASSERT_NE(doc, nullptr);
    QApplication::setActiveWindow(&w);
    auto *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZooming"));
    ASSERT_NE(zoom, nullptr);
    ASSERT_GT(zoom->count(), 2);
    zoom->setCurrentIndex(1);
    doc->picDoc()->setFocus();
    QTest::keyClick(doc->picDoc(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(zoom->currentIndex(), 2);
    doc->picDoc()->setFocus();
    QTest::keyClick(doc->picDoc(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom->currentIndex(), 1);

    // Every key that types "+" with Ctrl: Shift and "=" of a US keyboard,
    // "=" alone, and the keypad's "+".
    const std::pair<Qt::Key, Qt::KeyboardModifiers> plusKeys[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Equal, Qt::ControlModifier},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
    };
    for (const auto &[key, modifiers] : plusKeys) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        zoom->setCurrentIndex(0);
        doc->picDoc()->setFocus();
        QTest::keyClick(doc->picDoc(), key, modifiers);
        EXPECT_EQ(zoom->currentIndex(), 1);
    }
    // Shift with "-" types "_": no zoom key.
    doc->picDoc()->setFocus();
    QTest::keyClick(doc->picDoc(), Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(zoom->currentIndex(), 1);
}

} // namespace
} // namespace vlm::test
