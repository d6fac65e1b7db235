#pragma once
// The private scheduler (privatecups.h) that every test of this binary
// prints through, with its three queues that print into files: "Edge"
// without unprintable borders, "Office" with the generic PostScript driver's
// 12 points on every side and A4 as its default paper, and "Uneven", the
// Generic PDF printer of cups-filters as shipped, whose borders differ side
// to side. Also the sheet that the tests print.

#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/boxshape.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/frmVLDoc.h"
#include "printsetup/clsPrintContext.h"
#include "tests/cups/privatecups.h"

#include <gtest/gtest.h>

#include <memory>

namespace cupstest {

// The scheduler of the whole run, started before Qt's print support loads
// (no test touches a printer before the environment is up).
class CupsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        cups = std::make_unique<PrivateCups>();
        whyNot = PrivateCups::whyNot();
        if (whyNot.isEmpty() && !startWithQueues())
            whyNot = cups->lastError();
    }
    void TearDown() override { cups.reset(); }

    // Starts the scheduler and sets the three queues up (their settings stay
    // in its folder over a restart).
    bool startWithQueues()
    {
        if (!cups->start())
            return false;
        if (queuesMade)
            return true;
        QFile ppd(cups->path(QStringLiteral("edge.ppd")));
        if (!ppd.open(QIODevice::WriteOnly) || ppd.write(edgeToEdgePpd()) < 0)
            return false;
        ppd.close();
        for (const CommandResult &made :
             {cups->addQueue(QStringLiteral("Edge"), ppd.fileName()),
              cups->addQueue(QStringLiteral("Office"), QStringLiteral("drv:///sample.drv/generic.ppd"),
                             {QStringLiteral("PageSize=A4")}),
              cups->addQueue(QStringLiteral("Uneven"), unevenPpd())}) {
            if (!made.ok) {
                cups->setLastError(made.output);
                return false;
            }
        }
        queuesMade = true;
        return true;
    }

    // Skips the test where no private scheduler can run, fails it where one
    // must (CI runs as root on the project's own machine), and starts the
    // scheduler again when a test left it ended; then every queue takes and
    // prints jobs into an empty file, "Edge" is the scheduler's default and
    // the user has none.
    void prepare()
    {
        if (!whyNot.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "no private CUPS: " << whyNot.toStdString();
            GTEST_SKIP() << "no private CUPS: " << whyNot.toStdString();
        }
        if (!cups->isRunning()) {
            ASSERT_TRUE(startWithQueues()) << cups->lastError().toStdString();
        }
        for (const QString &queue : Queues) {
            ASSERT_TRUE(cups->accept(queue).ok);
            ASSERT_TRUE(cups->enable(queue).ok);
            QFile::remove(cups->outputOf(queue));
        }
        ASSERT_TRUE(cups->setServerDefault(QStringLiteral("Edge")).ok);
        cups->forgetUserDefault();
    }

    static inline const QStringList Queues = {"Edge", "Office", "Uneven"};

    std::unique_ptr<PrivateCups> cups;
    QString whyNot;
    bool queuesMade = false;
};

inline CupsEnvironment *const environment =
    static_cast<CupsEnvironment *>(::testing::AddGlobalTestEnvironment(new CupsEnvironment));

// The window's document becomes an Avery 5160 sheet on Letter (three
// columns of ten address labels, the first 0.15625 and 0.5 inch from the
// paper's corner) whose design is a black box, one copy.
inline frmVLDoc *addressSheet(frmVLDoc *window)
{
    if (!window)
        return nullptr;
    clsPageSettings page = window->getPageSettings();
    page.setPaperSizeNumber(1, true);
    page.setDocumentDimensions(1, 2.625, 1, 300);
    page.setLabelCategory(QStringLiteral("Avery"));
    page.setLabelProduct(QStringLiteral("5160"));
    page.setCropMarks(CropMarks::None);
    window->assignPageSettings(&page);
    auto box = std::make_shared<clsObject>();
    box->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
    box->reshapeObject(0, 0, 787, 300);
    auto &shape = dynamic_cast<vlm::BoxShape &>(*box->getObjectData());
    shape.getShapeProperties().setFillStyle(0);
    shape.getShapeProperties().setFillColor(vlm::Black);
    window->getDocLayers().getCurrentLayer()->getObjects()->addObject(box);
    window->getPrintContext().setReplicas(1);
    return window;
}

} // namespace cupstest
