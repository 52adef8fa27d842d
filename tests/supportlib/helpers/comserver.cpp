// Stand-in COM server libraries for the support library's tests. SERVER's entries append "<entry> <current
// directory>" to the file named by $MELKIT_TEST_LOG and return 0x1234 (register) or 0x4321 (unregister);
// THROWING's register entry throws; NONE has neither entry.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

#define COM_EXPORT extern "C" __attribute__((visibility("default")))

#if defined(COM_SERVER)
static void logCall(const char *entry)
{
    char dir[4096];
    const char *log = std::getenv("MELKIT_TEST_LOG");
    if (!log || !getcwd(dir, sizeof dir))
        return;
    if (FILE *f = std::fopen(log, "a")) {
        std::fprintf(f, "%s %s\n", entry, dir);
        std::fclose(f);
    }
}

COM_EXPORT int32_t DllRegisterServer()
{
    logCall("register");
    return 0x1234;
}

COM_EXPORT int32_t DllUnregisterServer()
{
    logCall("unregister");
    return 0x4321;
}
#elif defined(COM_THROWING)
COM_EXPORT int32_t DllRegisterServer()
{
    throw std::runtime_error("registration failed");
}
#else
COM_EXPORT int32_t DllCanUnloadNow()
{
    return 0;
}
#endif
