// Loading a shared library by the name the system knows it by on Windows, and resolving its entries.
// "WBTRV32.DLL" becomes "libwbtrv32.so" (lower case, "lib" prefix, ".so" for ".dll"); it is looked for beside
// the program first, then in the usual library paths. A missing library or entry is a normal outcome that the
// caller reports; nothing here throws.
#pragma once

#include <QString>

namespace win {

QString linuxLibraryName(const QString &windowsName);

// The folder of the running program (from /proc/self/exe), without trailing slash.
QString programDir();

class Library
{
public:
    Library() = default;
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // By Windows name: beside the program, then the library search path.
    bool load(const QString &windowsName);
    // By Linux file path, as given.
    bool loadFile(const QString &linuxPath);
    void unload();
    // Leaves the library in the process for good: this object forgets it, and neither unload() nor the
    // destructor frees it. For code of the library that may still run, such as an exception it threw.
    void keepLoaded();

    bool isLoaded() const { return m_handle != nullptr; }
    void *resolve(const char *entry) const;
    QString errorString() const { return m_error; }
    QString fileName() const { return m_fileName; }

private:
    void *m_handle = nullptr;
    QString m_error;
    QString m_fileName;
};

} // namespace win
