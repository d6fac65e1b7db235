// Web and mail addresses handed to the desktop's opener, xdg-open, found on
// the PATH: a stand-in of it in a throw-away folder opens, fails, or keeps
// running as a browser does; without one the user is told at once.

#include "platform/services.h"
#include "platform/webaddress.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test sees a PATH holding only a fresh temporary folder, so an xdg-open exists only if
// opener() wrote one. TearDown puts the previous PATH back.
class WebAddress : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(folder.path()));
        // The scripted message log is shared, so it is cleared here to make shown() hold only this
        // test's messages.
        vlm::test::messages().clear();
    }
    void TearDown() override { qputenv("PATH", path); }

    // An xdg-open of the folder running the shell's body.
    void opener(const QString &body)
    {
        QFile script(folder.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        script.close();
        // The owner's execute bit is needed for the PATH lookup to run the script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }

    QTemporaryDir folder;
    QByteArray path;
};

TEST_F(WebAddress, WithoutAnOpenerTheUserIsToldAtOnce)
{
    // With no opener on the PATH, the call answers false and shows its message before returning.
    EXPECT_FALSE(vlm::openWebAddress(QStringLiteral("https://www.corvane.example/")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);
    // The message uses \r\n line breaks.
    EXPECT_TRUE(shown()[0].text.startsWith("No web browser could be started to open\r\n\r\n"
                                           "https://www.corvane.example/\r\n"))
        << shown()[0].text.toStdString();

    EXPECT_FALSE(vlm::openWebAddress(QStringLiteral("mailto:support@corvane.example")));
    ASSERT_EQ(shown().size(), 2u);
    // For a mailto address, the message names a mail program and shows the address without its
    // scheme.
    EXPECT_TRUE(shown()[1].text.startsWith("No mail program could be started to open\r\n\r\n"
                                           "support@corvane.example\r\n"))
        << shown()[1].text.toStdString();
}

TEST_F(WebAddress, AnOpenerThatFindsNoBrowserIsToldWhenItEnds)
{
    opener(QStringLiteral("echo 'no method available' >&2; exit 3"));
    // The start succeeded, so the call answers true. The failure (exit 3) is reported later, once
    // the script ends, which is why the test waits up to 10 seconds for a message.
    EXPECT_TRUE(vlm::openWebAddress(QStringLiteral("https://www.corvane.example/addons/")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown().empty(); }, 10000));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.contains("https://www.corvane.example/addons/"));
}

TEST_F(WebAddress, AnOpenerThatOpensOrKeepsRunningIsNotReported)
{
    const QString opened = folder.filePath(QStringLiteral("opened"));
    opener(QStringLiteral("printf '%s' \"$1\" > '") + opened + QStringLiteral("'"));
    EXPECT_TRUE(vlm::openWebAddress(QStringLiteral("https://www.corvane.example/?a=1&b=2")));
    // The file can exist before printf has written to it, so the contents are awaited separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 10000));
    QFile file(opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file.open(QIODevice::ReadOnly) && file.size() > 0; }, 5000));
    // The address reaches the script as one argument, with & and ? unchanged.
    EXPECT_EQ(file.readAll(), "https://www.corvane.example/?a=1&b=2");

    // A browser started in the opener's place, still running when the
    // watch gives up on it, counts as opened.
    opener(QStringLiteral("sleep 4"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(vlm::openWebAddress(QStringLiteral("https://www.corvane.example/")));
    // The script sleeps 4 seconds, so 3 seconds under 4000 ms shows openWebAddress did not wait
    // for it to end. No message appears while it is still running.
    QTest::qWait(3000);
    EXPECT_LT(waited.elapsed(), 4000) << "the program waited for the browser";
    EXPECT_TRUE(shown().empty()) << shown()[0].text.toStdString();
}

TEST_F(WebAddress, AnInstalledOpenerThatFailsIsReported)
{
    vlm::test::FakeServices fakes;
    // An installed webAddressOpener replaces the PATH lookup, and its false answer is reported
    // with notOpenedMessage's text.
    fakes.install(vlm::services::webAddressOpener, [](const QString &) { return false; });
    EXPECT_FALSE(vlm::openWebAddress(QStringLiteral("https://www.corvane.example/")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, vlm::notOpenedMessage(QStringLiteral("https://www.corvane.example/")));
}

} // namespace
