// TrueType name tables through _GetFontName: the input's file lies in "c:\Fonts", the buffer holds exactly
// MaxLen + 1 bytes (the address sanitizer sees a write past it); a file read through leaves a closing zero
// within them.
//
// Input: two bytes that give MaxLen (-1 .. 398; a null buffer where the second byte's top bit is set), then
// the file.
#include "fuzz/fuzzing.h"
#include "supportlib/melkit.h"
#include "tests/support/testenv.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::Reader in(data, size);
    const std::uint16_t given = in.u16();
    const std::int32_t maxLen = std::int32_t(given % 400) - 1;
    const bool noBuffer = given & 0x8000;
    testenv::writeFile(testenv::driveC() + QStringLiteral("/Fonts/f.ttf"), in.rest());

    const std::size_t room = maxLen >= 0 ? std::size_t(maxLen) + 1 : 0;
    auto buffer = std::make_unique<char[]>(room);
    std::memset(buffer.get(), 'x', room);
    const std::int32_t result = _GetFontName("c:\\Fonts\\f.ttf", noBuffer ? nullptr : buffer.get(), maxLen);
    if (result != 0 && result != -1)
        fuzzing::finding("a result other than 0 and -1:", QString::number(result));
    if (!noBuffer && room > 0 && std::memchr(buffer.get(), 0, room) == nullptr)
        fuzzing::finding("the buffer holds no closing zero");
    return 0;
}
