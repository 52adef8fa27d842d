// The local exchange shared by the processes of one machine: a Unix-domain socket at the path of
// $TARVOS_CAPI_EXCHANGE. The first process that finds no exchange there becomes its host: it serves the socket
// from a thread of its own, with one Exchange for every process; all processes, the host included, reach it
// through the socket. Each thread of a process talks over a connection of its own, so a thread blocked in
// CAPI_WAIT_FOR_SIGNAL holds up no other. When the last connection of a process closes (the process ended),
// its registrations are released as if it had called CAPI_RELEASE.
#pragma once

#include "platform/capi/line.h"

namespace capisim {

// The environment variable that names the socket.
constexpr const char *ExchangeEnvironment = "TARVOS_CAPI_EXCHANGE";
// The environment variable whose digits become the number of every registration of the process.
constexpr const char *NumberEnvironment = "TARVOS_CAPI_NUMBER";

// The line to the exchange at `socketPath` (one object per path, alive until the process ends).
Line &remoteLine(const std::string &socketPath);

} // namespace capisim
