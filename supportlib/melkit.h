// The exports of libmelkit.so, the support library that installation programs call while they set up a
// computer of the system. Plain C functions (C linkage, the platform's C calling convention); texts are
// zero-terminated Windows-1252 strings, paths are in Windows form ("c:\fonts\x.ttf") and go through the drive
// table. The functions share no state; each opens, uses and releases what it needs.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MELKIT_EXPORT __attribute__((visibility("default")))

// Reads the Macintosh full name (platform 1, name 4) of the TrueType font file `FontFile` into `Buffer`, which
// holds `MaxLen` + 1 bytes: at most `MaxLen` characters and a closing zero; the last matching name record wins,
// and names are read up to 254 bytes. 0 when the file was read through (an empty text when it has no such name),
// -1 on any error. A null `Buffer` or a negative `MaxLen` leaves the buffer untouched.
MELKIT_EXPORT int32_t _GetFontName(const char *FontFile, char *Buffer, int32_t MaxLen);

// Asks the database engine library ("wbtrv32.dll") for its version and revision; 0 and 0 when they cannot be
// had. The result is always 0.
MELKIT_EXPORT int32_t BtrCheck(int32_t *Version, int32_t *Revision);

// Calls "DllRegisterServer" / "DllUnregisterServer" of the library `LibraryFile` with its own directory as the
// current one, and returns the entry's result, or 0x80004005 when the library cannot be loaded or lacks the
// entry. The caller's current directory is the same afterwards. They change the process-wide current directory
// for the time of the call: nothing else in the process may depend on it meanwhile.
MELKIT_EXPORT int32_t RegisterDll(const char *LibraryFile);
MELKIT_EXPORT int32_t UnregisterDll(const char *LibraryFile);

#ifdef __cplusplus
}
#endif
