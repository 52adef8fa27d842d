// Windows-form paths through the drive table: whatever the path, its Linux form lies below the root of the
// drive it names (or of its UNC share), holds no "." or ".." and maps back to the same Linux path through
// its Windows form (nothing is trimmed on the way). The drives hold folders and files in mixed case, so that
// names are matched without regard to case on the way.
//
// Input: the path in Windows-1252.
#include "fuzz/fuzzing.h"
#include "platform/win/codec.h"
#include "platform/win/winpath.h"
#include "tests/support/testenv.h"

#include <QDir>

namespace {

bool below(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The Linux folder that a path must not leave: its share for a UNC path, else its drive's root.
QString rootOf(const QString &path, const QString &linuxPath)
{
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // The share is the second folder below "unc"; the mapping found its name without regard to case.
        const QString unc = win::driveTableDir() + QStringLiteral("/unc/");
        const QStringList parts = linuxPath.mid(unc.size()).split(QLatin1Char('/'));
        if (!linuxPath.startsWith(unc) || parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
            fuzzing::finding("a UNC path left the shares:", path + QStringLiteral(" -> ") + linuxPath);
        return unc + parts[0] + QLatin1Char('/') + parts[1];
    }
    const QChar letter = path.size() >= 2 && path[1] == QLatin1Char(':') ? path[0] : QLatin1Char('c');
    const std::optional<QString> root = win::driveRoot(letter);
    if (!root)
        fuzzing::finding("a path of a drive without a root was mapped:", path);
    return *root;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    const QString c = testenv::driveC();
    const QString d = fuzzing::root() + QStringLiteral("/laufwerk_d");
    for (const QString &file : {c + QStringLiteral("/TEMLOR.INI"), c + QStringLiteral("/Stadata/Kunden.DAT"),
                                c + QStringLiteral("/stadata2/x"), d + QStringLiteral("/Daten/Unter/Datei.TXT"),
                                d + QStringLiteral("/ÄRGER/ä"), d + QStringLiteral("/a.b.c"),
                                win::driveTableDir() + QStringLiteral("/unc/Server/Freigabe/Ordner/Datei")})
        testenv::writeFile(file, "x");
    testenv::mapDrive(QLatin1Char('d'), d);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = win::fromWin1252(QByteArrayView(data, qsizetype(size)));
    const QString name = win::extractFileName(path);
    if (win::extractFilePath(path) + name != path || !win::extractFileExt(path).isEmpty() != name.contains('.'))
        fuzzing::finding("a path does not split into its folder and name:", path);
    if (win::excludeTrailingBackslash(win::includeTrailingBackslash(path)).endsWith(QLatin1Char('\\')))
        fuzzing::finding("a trailing backslash stays:", path);

    const std::optional<QString> linuxPath = win::toLinuxPath(path);
    if (!linuxPath)
        return 0;
    if (QDir::cleanPath(*linuxPath) != *linuxPath)
        fuzzing::finding("a mapped path is not clean:", path + QStringLiteral(" -> ") + *linuxPath);
    if (!below(*linuxPath, rootOf(path, *linuxPath)))
        fuzzing::finding("a path left its drive:", path + QStringLiteral(" -> ") + *linuxPath);
    const std::optional<QString> back = win::toWindowsPath(*linuxPath);
    if (back && win::toLinuxPath(*back) != linuxPath)
        fuzzing::finding("a path does not map back:",
                         path + QStringLiteral(" -> ") + *linuxPath + QStringLiteral(" -> ") + *back);
    return 0;
}
