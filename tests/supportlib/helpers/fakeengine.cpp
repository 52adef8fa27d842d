// A stand-in database engine library for the support library's tests. GOOD answers the Version operation with
// version 6, revision 15 (and status 99 when called with other arguments than BtrCheck must pass); FAILING
// answers it with status 20; NOENTRY has no BTRCALL at all.
#include <cstdint>
#include <cstring>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

#if defined(FAKE_ENGINE_NOENTRY)
FAKE_EXPORT int16_t BTRCALLID(uint16_t, void *, void *, uint32_t *, void *, uint8_t, int8_t, void *)
{
    return 1;
}
#else
FAKE_EXPORT int16_t BTRCALL(uint16_t operation, void *positionBlock, void *data, uint32_t *dataLength, void *key,
                            uint8_t keyLength, uint8_t keyNumber)
{
#if defined(FAKE_ENGINE_FAILING)
    return 20;
#else
    if (operation != 26 || !positionBlock || !data || !dataLength || *dataLength != 15 || !key || keyLength != 0 ||
        keyNumber != 0)
        return 99;
    const unsigned char answer[15] = {6, 0, 15, 0, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(data, answer, sizeof answer);
    *dataLength = sizeof answer;
    return 0;
#endif
}
#endif
