// BtrCheck: the version and revision of the database engine library, asked through its BTRCALL entry.
#include "supportlib/melkit.h"

#include "platform/btrieve/btrieveapi.h"
#include "platform/win/library.h"

#include <QtEndian>

namespace {

using BtrCallEntry = decltype(&BTRCALL);

constexpr int VersionDataSize = 15; // version (int16) at 0, revision (int16) at 2, then engine details

} // namespace

int32_t BtrCheck(int32_t *Version, int32_t *Revision)
{
    int32_t version = 0;
    int32_t revision = 0;
    try {
        win::Library engine;
        if (engine.load(QStringLiteral("wbtrv32.dll"))) {
            if (const auto call = reinterpret_cast<BtrCallEntry>(engine.resolve("BTRCALL"))) {
                uint8_t positionBlock[btrieve::PositionBlockSize] = {};
                uint8_t data[VersionDataSize] = {};
                uint32_t dataLength = sizeof data;
                uint8_t key[255] = {};
                if (call(uint16_t(btrieve::BtrOp::Version), positionBlock, data, &dataLength, key, /*keyLength=*/0,
                         /*keyNumber=*/0) == 0) {
                    version = qFromLittleEndian<qint16>(data);
                    revision = qFromLittleEndian<qint16>(data + 2);
                }
            }
        }
    } catch (...) {
        version = revision = 0;
    }
    if (Version)
        *Version = version;
    if (Revision)
        *Revision = revision;
    return 0;
}
