// What the restore benchmarks share: the files they restore, the archives Info-ZIP's zip makes of them, unzip as
// the peer, and writing a target to its disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace benchfiles {

// Ends the benchmark with a message.
[[noreturn]] void fail(const char *what, const QString &detail = QString());

// Text-like records with repeats, mixed with stretches of noise: compresses to roughly a third.
QByteArray mixedFile(int size, quint32 seed);

// One file: its folder (relative, "/" separated, such as "KLEIN" or "KLEIN/D0001"), name and contents.
struct SmallFile
{
    QByteArray directory;
    QByteArray name;
    QByteArray contents;
};

// `count` files of 1-8 KB in the folder "KLEIN", or `perFolder` to a folder below it.
std::vector<SmallFile> makeSmallFiles(int count, int perFolder);

// Each file written as it is, its folder made once (without writing the disk).
void plainWrites(const std::vector<SmallFile> &files, const QString &into);

// The files as a ZIP made by Info-ZIP's zip at compression `level`, from a tree written as it is below `work`.
void zipTool(const std::vector<SmallFile> &files, const QString &work, const QString &zipPath, int level = 6);

// The files as a ZIP for the restore, made by Python's zipfile at compression `level`: every member carries the
// file-system code `fileSystem` (and the root as its directory) in its extra field, as the restore needs.
void pythonZip(const std::vector<SmallFile> &files, const QString &work, const QString &zipPath,
               const QByteArray &fileSystem, int level = 6);

// Writes the file system that holds `dir` to its disk, as the restore does before it reports success.
void syncTarget(const QString &dir);

// `unzip -o -q`, followed by writing its target to disk.
void runUnzip(const QString &zipPath, const QString &into);

// The most files of a ZIP without ZIP64.
constexpr int ZipLimit = 0xFFFE;

// An archive that costs the restore the most memory: what it is, a file name for it, and its builder, which
// adds the files `also` (in the file-system code "zub", as every file of the set), after its own or before them.
struct MemorySet
{
    const char *name;
    QString file;
    std::function<QByteArray(const std::vector<SmallFile> &also)> build;
    bool inInstall = false; // its folders are made right in INSTALL, the installation folder
};

// The archive of no files, then the archives the formats allow that cost the restore the most memory: a ZIP of
// 65,534 members (the most without ZIP64) with names of 513 bytes (the longest the restore takes), all in one
// folder and each in a folder of its own; the own format with 300,000 files of 32-character names (the longest
// its name field holds) in one folder, with 300,000 entries of folders in one folder, their paths as long as
// its directory field holds, and with 150,000 files each in a folder of a folder of long names (300,000 folders
// the run makes, half of them holding one); a ZIP of 65,500 small files in one folder and 33 files of 3 MB.
// Then 300,000 folders of 239-byte names right in INSTALL, each an entry of its whole path (no name), as the own
// format allows, the files `also` last; and the folders made ahead of a file that waits for its worker: the same
// with the files first; with each folder an entry of its name in INSTALL (32 bytes, what the name field holds);
// and a ZIP of the files, then folder members of 239-byte names in INSTALL, as many as it holds.
std::vector<MemorySet> memorySets();

// The cores this process may use.
int usableCores();

} // namespace benchfiles
