// The barcode editor tells at OK what it would draw when that is another
// code than the one typed into its boxes (typedcodes.h), and warns, letting
// the user go on or back, when the symbol runs past its document or its
// modules are too narrow to scan on paper.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/codeentry.h"
#include "barcode/frmBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "common/ucSizes.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "tests/barcode/typedcodes.h"
#include "tests/barcode/zbarscan.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"
#include "tests/support/scriptedmessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace BarcodeType;

class TypedCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        document.getPageSettings().setDocumentDimensions(1, 4, 2, 300);
        vlm::test::messages().clear();
    }

    template <typename T> static T *child(const QWidget &dialog, const QString &name)
    {
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Types the code key by key into the focused box: with dashes each part
    // from its own box on, without them from the first box on.
    static void typeCode(frmBarcode &dialog, int type, const QString &code)
    {
        auto *types = child<QComboBox>(dialog, "cboBarcodeTypes");
        types->setCurrentIndex(types->findData(type));
        const vlm::CodeFrameSpec &spec = *vlm::codeFrameSpec(type);
        const QStringList parts = type == Code39 ? QStringList{code} : code.split('-');
        for (int p = 0; p < parts.size(); ++p) {
            if (p < spec.boxes.size())
                QTest::mouseClick(child<QLineEdit>(dialog, "txt" + spec.name + QString::number(p + 1)),
                                  Qt::LeftButton);
            for (const QChar c : parts[p]) {
                QWidget *focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                QTest::keyClick(focus, c.toLatin1());
            }
        }
    }

    static QString shownTexts()
    {
        QStringList texts;
        for (const vlm::MessageRequest &request : vlm::test::messages().shown())
            texts << request.text;
        return texts.join('\n');
    }

    clsDocument document;
};

TEST_F(TypedCodes, TheEditorTellsAtOkWhatItWouldDrawOfTheCodeTypedIntoItsBoxes)
{
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    for (const typedcodes::TypedCode &c : typedcodes::typedCodes()) {
        SCOPED_TRACE(c.input.toStdString());
        vlm::test::messages().clear();
        clsBarcode barcode;
        barcode.initializeObject();
        barcode.setFontSize(8);
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&barcode);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        typeCode(dialog, c.type, c.input);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);

        EXPECT_EQ(shownTexts().toStdString(), c.editorSays.toStdString());
        ASSERT_EQ(dialog.getExitStatus(), !c.editorDrawn.isNull()) << "OK waits on a code drawn as another";
        if (c.editorDrawn.isNull()) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(vlm::test::messages().shown().back().icon, vlm::MessageIcon::Error);
            continue;
        }
        barcode.recreatePicture(document.getPageSettings(), false, 0, nullptr);
        EXPECT_TRUE(barcode.getRedrawnNotice().isEmpty()) << barcode.getRedrawnNotice().toStdString();
        if (scanner) {
            EXPECT_EQ(zbartest::scan(barcode.getObjectPicture()), c.editorDrawn);
        }
    }
}

// A barcode on an address label (2.625 x 1 inches at 300 dpi: 788 x 300
// dots) at its left edge, confirmed at a width and with an answer to the
// warning.
struct Confirmed {
    bool accepted;
    QStringList shown;
};

class LabelBarcode : public TypedCodes {
protected:
    void SetUp() override
    {
        TypedCodes::SetUp();
        document.getPageSettings().setDocumentDimensions(1, 2.625, 1, 300);
    }

    Confirmed confirm(int width, std::optional<vlm::MessageAnswer> answer)
    {
        vlm::test::messages().clear();
        if (answer)
            vlm::test::messages().answer(*answer);
        clsBarcode barcode;
        barcode.initializeObject();
        barcode.setFontSize(8);
        barcode.reshapeObject(0, 40, 900, 150);
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&barcode);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        typeCode(dialog, Code39, "CODE39");
        child<ucSizes>(dialog, "ucszBarcode")->setSizes(0, width, 150, 300);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
        Confirmed confirmed{dialog.getExitStatus(), {}};
        for (const vlm::MessageRequest &request : vlm::test::messages().shown()) {
            confirmed.shown << request.text;
            EXPECT_EQ(request.icon, vlm::MessageIcon::Warning);
            EXPECT_EQ(request.buttons, vlm::MessageButtons::OkCancel);
        }
        EXPECT_EQ(dialog.isVisible(), !confirmed.accepted);
        return confirmed;
    }
};

const QString GoOnOrBack = "\r\n\r\nOK keeps the barcode as it is; Cancel goes back to change it.";

TEST_F(LabelBarcode, ASymbolThatRunsPastTheLabelIsToldAndOkGoesOnWhileCancelGoesBack)
{
    // CODE39: 13 + 6 x 13 + 12 = 103 modules; 900 \ 103 = 8 dots a module,
    // a symbol of 824 dots from 38 on, 74 dots past the label's 788.
    const QString cut = "The barcode CODE39 runs 74 pixels past the right edge of its card: the part outside "
                        "is not printed, and a cut symbol does not scan.";
    const Confirmed back = confirm(900, vlm::MessageAnswer::Cancel);
    EXPECT_FALSE(back.accepted);
    EXPECT_EQ(back.shown, QStringList{cut + GoOnOrBack});
    const Confirmed on = confirm(900, vlm::MessageAnswer::Ok);
    EXPECT_TRUE(on.accepted);
    EXPECT_EQ(on.shown, QStringList{cut + GoOnOrBack});
    // 700 dots: 6 a module, 618 from 41 on, inside the label: nothing said.
    const Confirmed inside = confirm(700, std::nullopt);
    EXPECT_TRUE(inside.accepted);
    EXPECT_TRUE(inside.shown.isEmpty());
}

TEST_F(LabelBarcode, ModulesNarrowerThanTheLeastThatScannersReadAreToldAndOkGoesOn)
{
    // 206 dots: 2 a module at 300 dpi, 0.0067 in on paper; 309 dots: 3, 0.01 in.
    const Confirmed narrow = confirm(206, vlm::MessageAnswer::Ok);
    EXPECT_TRUE(narrow.accepted);
    EXPECT_EQ(narrow.shown,
              QStringList{"A module of this barcode is 0.0067 in wide on paper (2 dots at 300 dpi), "
                          "narrower than the 0.0075 in (7.5 mil) that general scanners read: a "
                          "wider barcode has wider modules."
                          + GoOnOrBack});
    const Confirmed back = confirm(206, vlm::MessageAnswer::Cancel);
    EXPECT_FALSE(back.accepted);
    const Confirmed wide = confirm(309, std::nullopt);
    EXPECT_TRUE(wide.accepted);
    EXPECT_TRUE(wide.shown.isEmpty());
}

TEST_F(LabelBarcode, APlacedSymbolWhoseQuietZonesTheLabelsEdgeOrAnotherBarcodeCutsIsToldAndOkGoesOn)
{
    // On a label of 4 x 1 in: an EAN-13 of 4 dots a module at its left
    // edge, its bars from 28 to 408; and the one edited, placed after it.
    document.getPageSettings().setDocumentDimensions(1, 4, 1, 300);
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    const auto placed = [&](int left, const QString &code) {
        auto layer = std::make_shared<clsLayer>();
        document.getDocumentLayers().addLayer(layer);
        clsBarcode barcode;
        barcode.setCodeType(Ean13);
        barcode.setFontSize(8);
        barcode.reshapeObject(left, 40, 420, 150);
        barcode.setRawCode(code);
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Barcode, &barcode);
        layer->addObjectToLayer(1, object);
        auto &kept = dynamic_cast<clsBarcode &>(*layer->getObjects()->getObjectItem(1)->getObjectData());
        kept.recreatePicture(document.getPageSettings(), false, 0, nullptr);
        return &kept;
    };
    const auto confirmed = [&](clsBarcode &barcode, vlm::MessageAnswer answer) {
        vlm::test::messages().clear();
        vlm::test::messages().answer(answer);
        frmBarcode dialog;
        dialog.setDocumentData(&document);
        dialog.setObject(&barcode);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
        EXPECT_EQ(dialog.getExitStatus(), answer == vlm::MessageAnswer::Ok);
        return shownTexts().toStdString();
    };
    const std::string rules = ": outside its symbology's rules, it may not scan.";
    const std::string goOnOrBack = GoOnOrBack.toStdString();
    clsBarcode *first = placed(0, "4006381333931");
    EXPECT_EQ(
        confirmed(*first, vlm::MessageAnswer::Cancel),
        "The barcode 4006381333931 keeps 7 modules clear on its left up to its card's edge, where an EAN-13 "
        "keeps 11"
            + rules + goOnOrBack);
    // 33 dots between the bars: 8.2 modules where the second keeps 11, more
    // than the first's 7 on its right.
    clsBarcode *second = placed(413, "0036000291452");
    EXPECT_EQ(
        confirmed(*second, vlm::MessageAnswer::Ok),
        "The barcode 0036000291452 keeps 8.2 modules clear on its left up to the bars of 4006381333931, "
        "where an EAN-13 keeps 11"
            + rules + goOnOrBack);
    // A barcode not yet on the label goes where it is drawn: its neighbours
    // are not known at OK.
    clsBarcode fresh;
    fresh.setCodeType(Ean13);
    fresh.setFontSize(8);
    fresh.reshapeObject(413, 40, 420, 150);
    fresh.setRawCode("0036000291452");
    EXPECT_EQ(confirmed(fresh, vlm::MessageAnswer::Ok), "");
}

} // namespace
