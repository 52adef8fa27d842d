// The test interface of the simulated CAPI driver, reached in the copy of the library that the CAPI access
// layer loaded (the driver's state lives there).
#pragma once

#include "tests/support/testenv.h"
#include "transfer/isdn/dllutil.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace capitest {

// An entry of the driver's test interface ("capisim_..."); the library must be loaded already.
template <typename F> F simulator(const char *name)
{
    void *lib = dlopen(QFile::encodeName(FindDll(QStringLiteral("CAPI2032.DLL"))).constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(lib, nullptr) << "the driver library is not loaded";
    F entry = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    if (lib)
        dlclose(lib);
    return entry;
}

inline void setNumber(unsigned applId, const char *number)
{
    simulator<unsigned (*)(unsigned, const char *)>("capisim_set_number")(applId, number);
}

// The decoded trace of every message so far, one a line.
inline std::string trace()
{
    const auto read = simulator<unsigned (*)(char *, unsigned)>("capisim_trace");
    std::string text(read(nullptr, 0) + 1, '\0');
    text.resize(read(text.data(), unsigned(text.size())));
    return text;
}

// Holds the wait thread of applId in the driver once it has taken the next message command/subcommand.
inline void hold(unsigned applId, unsigned command, unsigned subcommand)
{
    simulator<void (*)(unsigned, unsigned, unsigned)>("capisim_hold")(applId, command, subcommand);
}
// Whether a thread is held within `ms`.
inline bool held(unsigned ms = 5000)
{
    return simulator<int (*)(unsigned)>("capisim_held")(ms) != 0;
}
inline void releaseHeld()
{
    simulator<void (*)()>("capisim_release_held")();
}
// The driver refuses the next request `command` of applId with `info` (0: takes it and loses it).
inline void refuseRequest(unsigned applId, unsigned command, unsigned info)
{
    simulator<void (*)(unsigned, unsigned, unsigned)>("capisim_refuse_request")(applId, command, info);
}

using testenv::waitUntil;

inline QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random());
    return bytes;
}

} // namespace capitest
