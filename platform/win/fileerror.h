// Why a file operation failed, in the user's words.
#pragma once

#include <QString>

namespace win {

// The error number of a file that is there but no regular file (a pipe, a device, a socket), where a regular
// one is wanted: above every error number of the system's (which end at 4095), so that no other reads as it.
constexpr int NotRegularFile = 4096;

// The reason for the system's error number `error` (or NotRegularFile): "kein Speicherplatz", "keine
// Berechtigung" ...
QString fileErrorReason(int error);

} // namespace win
