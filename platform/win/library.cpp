/*
 * Turns a Windows library name into a Linux shared-object name and loads it with dlopen: first
 * beside the program's resolved executable, then by bare name through the loader's search path. A
 * Library holds one handle at a time, so each load first closes the one it held.
 */
#include "platform/win/library.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace win {

QString linuxLibraryName(const QString &windowsName)
{
    // Only the last path component counts, after either separator: "C:\Bin\WBTRV32.DLL" gives
    // "wbtrv32.dll", then "wbtrv32", "libwbtrv32", "libwbtrv32.so"; a name already starting with
    // "lib" gets no second prefix.
    QString base = windowsName.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1).toLower();
    if (base.endsWith(QLatin1String(".dll")))
        base.chop(4);
    if (!base.startsWith(QLatin1String("lib")))
        base.prepend(QLatin1String("lib"));
    return base + QLatin1String(".so");
}

QString programDir()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

Library::~Library()
{
    unload();
}

bool Library::loadFile(const QString &linuxPath)
{
    unload();
    // RTLD_NOW makes the load itself fail when an entry the library needs is missing, not a later
    // call.
    m_handle = dlopen(QFile::encodeName(linuxPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *err = dlerror();
        m_error = err ? QString::fromLocal8Bit(err) : QStringLiteral("cannot load %1").arg(linuxPath);
        return false;
    }
    m_fileName = linuxPath;
    m_error.clear();
    return true;
}

bool Library::load(const QString &windowsName)
{
    const QString name = linuxLibraryName(windowsName);
    const QString beside = programDir() + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside) && loadFile(beside))
        return true;
    // When the file beside the program exists but fails to load, this attempt's error replaces its
    // error.
    return loadFile(name);
}

void Library::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_fileName.clear();
}

void Library::keepLoaded()
{
    m_handle = nullptr;
    m_fileName.clear();
}

void *Library::resolve(const char *entry) const
{
    if (!m_handle)
        return nullptr;
    return dlsym(m_handle, entry);
}

} // namespace win
