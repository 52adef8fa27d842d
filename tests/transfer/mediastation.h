// A small station for the media tests: the message service with a presenter that records what would be
// shown (and may act when a message comes up), drives declared in the drive table, archive files with times.
#pragma once

#include "general/foundation/qorinfo.h"
#include "platform/win/drivedeclaration.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/support/qtprint.h"
#include "tests/support/testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace tarvos::test {

class ActingPresenter : public ScriptedPresenter
{
public:
    // Called before a message of the group and number is answered.
    std::function<void(const MessageRequest &)> onMessage;
    int showMessage(const MessageRequest &request) override
    {
        if (onMessage)
            onMessage(request);
        return ScriptedPresenter::showMessage(request);
    }
};

class MediaStation : public ::testing::Test
{
protected:
    void SetUp() override { startMessageService(); }
    void TearDown() override
    {
        GlobalInfo->Clear();
        stopMessageService();
    }

    // Drive `letter` served by the folder `name` below the station's root (see testenv::Station::declareDrive).
    static QString drive(QChar letter, const QString &name, const char *type, bool withDisk = true)
    {
        return testenv::station().declareDrive(letter, name, type, withDisk);
    }

    // Writes `contents` to `path` (Linux) with the modification time `secondsAgo` seconds ago.
    static void file(const QString &path, const QByteArray &contents, int secondsAgo = 100)
    {
        ASSERT_TRUE(testenv::writeFile(path, contents));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    }

    ActingPresenter presenter;
};

} // namespace tarvos::test
