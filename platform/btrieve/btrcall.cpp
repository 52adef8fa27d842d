// The C entries of the engine library. They serialise calls, take the lock bias off the operation and make
// sure no exception leaves the library.
#include "platform/btrieve/btrieveapi.h"

#include "platform/btrieve/engine.h"

#include <mutex>

namespace {

std::int16_t dispatch(std::uint16_t operation, void *positionBlock, void *dataBuffer, std::uint32_t *dataLength,
                      void *keyBuffer, std::uint8_t keyLength, std::uint8_t keyNumber)
{
    static std::mutex mutex;
    if (operation >= btrieve::LockBiasUnit && operation < btrieve::LockBiasMax + btrieve::LockBiasUnit)
        operation %= btrieve::LockBiasUnit;
    btrieve::Call call;
    call.operation = operation;
    call.positionBlock = static_cast<std::uint8_t *>(positionBlock);
    call.data = static_cast<std::uint8_t *>(dataBuffer);
    call.dataLength = dataLength;
    call.key = static_cast<std::uint8_t *>(keyBuffer);
    call.keyLength = keyLength;
    call.keyNumber = keyNumber;
    try {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::int16_t(btrieve::Engine::instance().call(call));
    } catch (...) {
        return std::int16_t(btrieve::BtrStatus::IoError); // out of memory or worse: the call did nothing
    }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int16_t BTRCALLID(std::uint16_t operation, void *positionBlock,
                                                              void *dataBuffer, std::uint32_t *dataLength,
                                                              void *keyBuffer, std::uint8_t keyLength,
                                                              std::uint8_t keyNumber, void *clientId)
{
    return dispatch(operation, positionBlock, dataBuffer, dataLength, keyBuffer, keyLength, keyNumber);
}

__attribute__((visibility("default"))) std::int16_t BTRCALL(std::uint16_t operation, void *positionBlock,
                                                            void *dataBuffer, std::uint32_t *dataLength,
                                                            void *keyBuffer, std::uint8_t keyLength,
                                                            std::uint8_t keyNumber)
{
    return dispatch(operation, positionBlock, dataBuffer, dataLength, keyBuffer, keyLength, keyNumber);
}

} // extern "C"
