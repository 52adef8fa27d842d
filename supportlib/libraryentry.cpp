// RegisterDll and UnregisterDll: call the self-registration entry of a COM server library with the library's
// own directory as the current directory, and put the caller's current directory back afterwards.
//
// The library is loaded by its full path after the change of directory, so a change of directory that fails
// can never load another library of the same name. When the entry throws, the directory is restored and the
// exception passes to the caller, but the library stays loaded: its code and type information are still
// needed while the exception unwinds.
#include "supportlib/melkit.h"

#include "platform/win/codec.h"
#include "platform/win/library.h"
#include "platform/win/winpath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

constexpr int32_t ResultFail = int32_t(0x80004005); // the Windows result code E_FAIL

using LibraryEntry = int32_t (*)();

std::optional<std::string> currentDirectory()
{
    std::string dir(4096, '\0');
    while (!getcwd(dir.data(), dir.size())) {
        if (errno != ERANGE)
            return std::nullopt;
        dir.resize(dir.size() * 2);
    }
    dir.resize(dir.find('\0'));
    return dir;
}

// Puts the remembered current directory back when it goes out of scope, also while an exception passes.
class CurrentDirectoryRestorer
{
public:
    explicit CurrentDirectoryRestorer(std::string dir) : m_dir(std::move(dir)) {}
    ~CurrentDirectoryRestorer() { (void)chdir(m_dir.c_str()); }
    CurrentDirectoryRestorer(const CurrentDirectoryRestorer &) = delete;
    CurrentDirectoryRestorer &operator=(const CurrentDirectoryRestorer &) = delete;

private:
    std::string m_dir;
};

// The Linux file of the library at `windowsPath`: the file as named when it exists, else, for a Windows
// library name ("x.dll"), the file the library-name rule gives in the same directory ("libx.so").
std::optional<QString> libraryFile(const QString &windowsPath)
{
    const std::optional<QString> exact = win::toLinuxPath(windowsPath);
    if (!exact || QFileInfo(*exact).isFile())
        return exact;
    const QString name = win::extractFileName(windowsPath);
    if (!name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return exact;
    return win::toLinuxPath(win::extractFilePath(windowsPath) + win::linuxLibraryName(name));
}

int32_t CallLibraryEntry(const char *LibraryFile, const char *entryName)
{
    int32_t result = ResultFail;
    if (!LibraryFile)
        return result;
    const std::optional<std::string> callerDirectory = currentDirectory();
    if (!callerDirectory)
        return result; // a directory that cannot be remembered cannot be restored either
    const CurrentDirectoryRestorer restorer(*callerDirectory);

    const QString windowsPath = win::fromWin1252(LibraryFile);
    auto library = std::make_unique<win::Library>();
    if (win::extractFilePath(windowsPath).isEmpty()) {
        library->load(windowsPath); // a bare name: beside the program, then the library path
    } else if (const std::optional<QString> file = libraryFile(windowsPath)) {
        (void)chdir(QFile::encodeName(QFileInfo(*file).path()).constData());
        library->loadFile(*file);
    }
    if (!library->isLoaded())
        return result;
    const auto entry = reinterpret_cast<LibraryEntry>(library->resolve(entryName));
    if (!entry)
        return result;
    try {
        result = entry();
    } catch (...) {
        library->keepLoaded(); // the exception still lives in its code
        throw;
    }
    return result; // the library is freed first, then the directory restored
}

} // namespace

int32_t RegisterDll(const char *LibraryFile)
{
    return CallLibraryEntry(LibraryFile, "DllRegisterServer");
}

int32_t UnregisterDll(const char *LibraryFile)
{
    return CallLibraryEntry(LibraryFile, "DllUnregisterServer");
}
