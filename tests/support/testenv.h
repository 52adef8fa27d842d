// The private environment every test process runs in: its own HOME, XDG folders, settings file and drive
// table below one temporary folder, removed when the process ends. Nothing a test does touches the real home,
// and tests may run in parallel.
#pragma once

#include <QString>

namespace testenv {

// Creates the temporary folder and points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, TEMLOR_DRIVES and TEMLOR
// ("c:\temlor.ini") into it. Called once by the test main before anything else runs.
void isolate();

// The temporary folder of this process.
QString root();

// The Linux folder that serves as drive "c:" (created on first call).
QString driveC();

// Points drive letter `letter` ("d") at `linuxDir`, replacing an earlier entry.
void mapDrive(QChar letter, const QString &linuxDir);

// Writes `contents` to the Linux file `path`, creating its folders. Returns false on failure.
bool writeFile(const QString &path, const QByteArray &contents);
QByteArray readFile(const QString &path);

// Folder for screenshots and other artefacts a person should look at ($TARVOS_TEST_ARTIFACTS or the root).
QString artifactDir();

} // namespace testenv
