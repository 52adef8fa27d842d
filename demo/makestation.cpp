// Builds the demo station at build time: a drive table with drive c: and a removable drive a:, the settings
// file, every folder it names, the connection settings file, and the installation archive "INST" (written by
// the test archive writer) on each of the three local media. Beside it, in "partner", the station of the
// central computer that sends the archive over the simulated ISDN line (demo/run-demo.sh starts it). Argument:
// the station folder (made anew).
#include "tests/support/connectionrecords.h"
#include "tests/support/sarwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

static bool write(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The station's records of the connection settings file, in the folder of "STADATA" that the settings file of the
// drive table `drives` names.
static bool writeConnections(const QString &drives, const QByteArray &own, const QByteArray &forPartner)
{
    qputenv("TEMLOR_DRIVES", QFile::encodeName(drives));
    qputenv("TEMLOR", "c:\\temlor.ini");
    return tarvos::test::writeConnectionRecords(own, forPartner);
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: tarvos_demo_station <folder>\n", stderr);
        return 2;
    }
    const QString station = QString::fromLocal8Bit(argv[1]);
    QDir(station).removeRecursively();
    const QString drives = station + QStringLiteral("/drives");
    const QString c = drives + QStringLiteral("/drive_c");
    const QString a = drives + QStringLiteral("/diskette");

    // SETUP.EXE of the demo: says that the set-up has started and leaves a note in its directory.
    const QByteArray setup = "#!/bin/sh\n"
                             "echo 'Tarvos-Demo: Die Einrichtung wurde gestartet.'\n"
                             "echo \"Die Einrichtung wurde gestartet in $(pwd).\" > EINRICHTUNG-GESTARTET.TXT\n";
    tarvos::test::SarWriter archive;
    archive.headerText = "Tarvos Demo-Installation";
    archive.addFile("INSTALL", "SETUP.EXE", setup);
    archive.addFile("INSTALL", "LIESMICH.TXT", "Demo-Installation von Tarvos.\r\n");
    archive.addFile("STADATA", "artikel.bt", QByteArray("Demo-Artikel ").repeated(2000));
    archive.addDirectory("", "STATEMP");
    const QByteArray inst = archive.build();

    // The customer number is the Eurofile user name of both computers; the password is the partner's.
    const QByteArray ini =
        "; Settings file of the demo station\r\n"
        "[SYSTEM]\r\nPROXY=N\r\n"
        "[dir]\r\nzubroot=c:\r\nINSTALL=c:\\TARVOS\\INSTALL\r\nSTATEMP=c:\\TARVOS\\STATEMP\r\n"
        "TRANSFER=c:\\TARVOS\\TRANSFER\r\nFERTIG=c:\\TARVOS\\FERTIG\r\nSTADATA=c:\\TARVOS\\STADATA\r\n"
        "[LINKS]\r\ndemo=c:\\temlor.ini\r\n"
        "[dir.zentrale]\r\nFERTIG=c:\\TARVOS\\FERTIG\r\nSTATEMP=c:\\TARVOS\\STATEMP\r\n"
        "[PROFILES]\r\ndemo.zentrale=Zentrale (Demo)\r\n"
        "[CURRENTPROFILE]\r\nCURRENT=demo.zentrale\r\n"
        "[PARAMETER]\r\nKUNDENNR=4711\r\n";
    bool ok = write(c + QStringLiteral("/temlor.ini"), ini) &&
              write(c + QStringLiteral("/TARVOS/TRANSFER/INST001.SAR"), inst) &&
              write(c + QStringLiteral("/TARVOS/STATEMP/INST001.SAR"), inst) &&
              write(a + QStringLiteral("/INST001.SAR"), inst) &&
              write(drives + QStringLiteral("/a.drive"), "Type=removable\nLabel=INSTALL\n");
    for (const char *folder : {"INSTALL", "FERTIG", "STADATA"})
        ok = ok && QDir().mkpath(c + QStringLiteral("/TARVOS/") + QLatin1String(folder));
    // The drive table: relative links, so that a copy of the station works wherever it lies.
    ok = ok && QFile::link(QStringLiteral("drive_c"), drives + QStringLiteral("/c:")) &&
         QFile::link(QStringLiteral("diskette"), drives + QStringLiteral("/a:"));
    ok = ok && writeConnections(drives, "OwnNumber=300", "Passwd=demo");

    // The central computer: its own drive c: with its settings file and the archive it sends.
    const QString partner = station + QStringLiteral("/partner");
    ok = ok &&
         write(partner + QStringLiteral("/drives/drive_c/temlor.ini"),
               "; Settings file of the demo's central computer\r\n"
               "[dir]\r\nTRANSFER=c:\\TRANSFER\r\n[PARAMETER]\r\nKUNDENNR=4711\r\n") &&
         write(partner + QStringLiteral("/drives/drive_c/TRANSFER/INST.SAR"), inst) &&
         QFile::link(QStringLiteral("drive_c"), partner + QStringLiteral("/drives/c:"));
    if (!ok) {
        std::fprintf(stderr, "tarvos_demo_station: cannot build %s\n", argv[1]);
        return 1;
    }
    return 0;
}
