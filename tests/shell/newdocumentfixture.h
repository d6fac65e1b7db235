#pragma once
// The new-document dialog over a loaded main window in a throw-away program
// folder, with the program's objects registered, and helpers that drive the
// dialog through its controls.

#include "barcode/modBarcode.h"
#include "tests/support/programobjects.h"
#include "common/ucSizes.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/display.h"
#include "shell/newdoc/frmNewWindow.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/scriptedmessages.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace vlm::test {

class NewDocumentFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Display::setBitsPerPixel(24);
        test::registerProgramObjectsFor(fakes);
        modBarcode::initializeBarcodeTables(); // as the program's start-up does
        loadedWindow();
        messages().clear();
        dialog = std::make_unique<frmNewWindow>(window.get());
    }
    void TearDown() override
    {
        dialog.reset();
        MainWindowFixture::TearDown();
        Display::setBitsPerPixel(savedDepth);
    }

    template <typename T> T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void chooseTab(int tab) { child<QTabWidget>("sstDocuments")->setCurrentIndex(tab); }
    // Chooses an entry of a list as the user does.
    void choose(const char *list, int index)
    {
        auto *combo = child<QComboBox>(list);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList messageTexts()
    {
        QStringList texts;
        for (const MessageRequest &request : messages().shown())
            texts.append(request.text);
        return texts;
    }
    static int windowCount() { return int(modDocumentManagement::documentWindows().size()); }

    std::unique_ptr<frmNewWindow> dialog;
    const int savedDepth = Display::bitsPerPixel();
};

} // namespace vlm::test
