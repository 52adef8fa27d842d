// The station of the end-to-end runs of the real tarvos binary: drive "c:" with the settings file and the "zub"
// tree (INSTALL, STATEMP, TRANSFER), an installation archive with a SETUP.EXE that leaves a marker, and the
// steps every run shares.
#pragma once

#include "tests/setup/tarvosrun.h"
#include "tests/support/qtprint.h"
#include "tests/support/sarwriter.h"
#include "tests/support/startwatch.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tarvos::test {

// SETUP.EXE of the station: writes a marker with the directory it runs in (whole, by rename).
inline const QByteArray SetupScript = "#!/bin/sh\n{ echo gestartet; pwd; } > \"$HOME/setup-marker.part\"\n"
                                      "mv \"$HOME/setup-marker.part\" \"$HOME/setup-marker\"\n";

class TarvosStation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c = testenv::driveC();
        writeSettings(QByteArray());
        QDir().mkpath(c + QStringLiteral("/zub/INSTALL"));
        QDir().mkpath(c + QStringLiteral("/zub/STATEMP"));
    }

    // The settings file: the directories of the "zub" tree, then `more` sections.
    static void writeSettings(const QByteArray &more)
    {
        testenv::station().writeSettings("[dir]\r\nINSTALL=c:\\zub\\INSTALL\r\nSTATEMP=c:\\zub\\STATEMP\r\n"
                                         "TRANSFER=c:\\zub\\TRANSFER\r\n" +
                                         more);
    }

    static SarWriter archive()
    {
        SarWriter w;
        w.addFile("INSTALL", "SETUP.EXE", SetupScript);
        w.addFile("INSTALL\\PROGRAMM", "tarvex.dat", QByteArray("Programmdaten ").repeated(4000));
        w.addFile("STADATA", "artikel.bt", QByteArray("Artikel ").repeated(6000));
        return w;
    }

    // The files below `dir` of the "zub" root (all of it by default), with their sizes (the tree without its
    // folders).
    QStringList tree(const QString &dir = QString()) const
    {
        const QString root = c + QStringLiteral("/zub");
        QStringList files = testenv::tree(dir.isEmpty() ? root : root + QLatin1Char('/') + dir);
        files.removeIf([](const QString &entry) { return entry.endsWith(QLatin1Char('/')); });
        if (!dir.isEmpty()) {
            for (QString &file : files)
                file.prepend(dir + QLatin1Char('/'));
        }
        return files;
    }
    const QStringList installedTree = {QStringLiteral("INSTALL/PROGRAMM/tarvex.dat 56000"),
                                       QStringLiteral("INSTALL/SETUP.EXE ") + QString::number(SetupScript.size()),
                                       QStringLiteral("STADATA/artikel.bt 48000")};

    // The marker of SETUP.EXE, which runs detached: empty when it does not come within `waitMs`.
    static QString marker(int waitMs = 30000)
    {
        const QString path = testenv::root() + QStringLiteral("/home/setup-marker");
        testenv::waitForFile(path, waitMs);
        return QString::fromUtf8(testenv::readFile(path));
    }

    // A SETUP.EXE that writes the station's settings file as soon as it starts, as the system's own set-up may:
    // it appends a section, or (`rewrite`) writes the file anew beside it and renames that over it. It keeps the
    // file as it found it and as it left it, then leaves its marker. It says nothing: the program's output, which
    // it shares, may be closed by then.
    QByteArray settingsWritingSetup(bool rewrite) const
    {
        const QByteArray write =
            rewrite
                ? "{ cat \"$ini\"; printf '[SETUP]\\r\\nDone=1\\r\\n'; } > \"$ini.neu\" && mv \"$ini.neu\" \"$ini\"\n"
                : "printf '[SETUP]\\r\\nDone=1\\r\\n' >> \"$ini\"\n";
        return "#!/bin/sh\nexec >/dev/null 2>&1\nini='" + QFile::encodeName(c) +
               "/temlor.ini'\ncp \"$ini\" \"$HOME/settings-at-start\"\n" + write +
               "cp \"$ini\" \"$HOME/settings-after-setup\"\n" + SetupScript.mid(10);
    }

    // Watches, from before the program starts, the start of SETUP.EXE and the writes in drive c:, where the
    // settings file lies.
    StartWatch watchTheStart() const { return StartWatch(c + QStringLiteral("/zub/INSTALL"), c); }

    // After a run of `program` that started such a SETUP.EXE, watched by `watch`: the settings file holds its
    // section and the program's geometry of `windows`, which was there when it started; the program wrote nothing
    // in drive c: after the start, however soon after it. Where the kernel refuses the watch, that last check
    // alone is skipped, with the reason.
    void expectSettingsHandedOver(const QStringList &windows, StartWatch &watch, pid_t program) const
    {
        ASSERT_FALSE(marker().isEmpty());
        const QString home = testenv::root() + QStringLiteral("/home/");
        const QByteArray atStart = testenv::readFile(home + QStringLiteral("settings-at-start"));
        const QByteArray settings = testenv::readFile(c + QStringLiteral("/temlor.ini"));
        EXPECT_EQ(settings, testenv::readFile(home + QStringLiteral("settings-after-setup")));
        EXPECT_TRUE(settings.endsWith("[SETUP]\r\nDone=1\r\n")) << settings.toStdString();
        const auto geometry = [](const QByteArray &file) {
            const qsizetype from = file.indexOf("[WINDOW]\r\n");
            const qsizetype end = from < 0 ? -1 : file.indexOf("\r\n[", from);
            return from < 0 ? QByteArray() : file.mid(from, end < 0 ? -1 : end + 2 - from);
        };
        EXPECT_EQ(geometry(settings), geometry(atStart));
        for (const QString &window : windows) {
            for (const char *suffix : {"_Maximized=0\r\n", "_Left=", "_Top="})
                EXPECT_TRUE(geometry(atStart).contains(window.toLatin1() + suffix))
                    << window.toStdString() << suffix << "\n"
                    << atStart.toStdString();
        }
        if (!watch.refused().isEmpty())
            GTEST_SKIP() << "the settings file was checked, but not whether the program wrote after SETUP.EXE "
                            "started: "
                         << watch.refused().toStdString();
        const StartWatch::Writes writes = watch.writesAfterStart(program);
        EXPECT_EQ(writes.failure, QString());
        EXPECT_TRUE(writes.started) << "the start of SETUP.EXE was not seen";
        EXPECT_EQ(writes.files, QStringList()) << "written by the program after SETUP.EXE started";
    }

    static QString shot(const QString &name)
    {
        return testenv::artifactDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    }

    // The button of a medium in the menu of the first page, in registration order.
    static QString menuButton(const QString &code)
    {
        const QStringList codes = {QStringLiteral("WMEDIUM"), QStringLiteral("NMEDIUM"), QStringLiteral("TRANSFER"),
                                   QStringLiteral("CAPI")};
        return QStringLiteral("ButtonMenu_") + QString::number(codes.indexOf(code));
    }

    // Chooses the medium on the first page and waits for the parameter page; both pages are photographed.
    static void chooseMedium(TarvosRun &run, const QString &code, const QString &title)
    {
        ASSERT_FALSE(run.waitFor(QStringLiteral("shown frmTarvexMedium")).isEmpty());
        ASSERT_TRUE(run.command(QStringLiteral("shot frmTarvexMedium ") + shot(code + QStringLiteral("-1-medium"))));
        ASSERT_TRUE(run.command(QStringLiteral("click ") + menuButton(code)));
        ASSERT_EQ(run.waitFor(QStringLiteral("shown frmTarvexMParm")),
                  QStringLiteral("shown frmTarvexMParm Einrichten - ") + title);
    }

    // Chooses the transfer-directory medium and types the station's transfer folder into its field.
    static void enterTransferFolder(TarvosRun &run)
    {
        ASSERT_NO_FATAL_FAILURE(chooseMedium(run, QStringLiteral("TRANSFER"), QStringLiteral("Verzeichnis auswählen")));
        ASSERT_TRUE(run.command(QStringLiteral("click edtTransferDir")));
        ASSERT_TRUE(run.command(QStringLiteral("type c:\\transfer")));
    }

    QString c;
};

} // namespace tarvos::test
