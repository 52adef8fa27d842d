// Why a file operation failed, in the user's words.
#pragma once

#include <QString>

namespace win {

// The reason for the system's error number `error`: "kein Speicherplatz", "keine Berechtigung" ...
QString fileErrorReason(int error);

} // namespace win
