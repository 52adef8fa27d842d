// Create specification checks and key byte forms of the record-file engine.
#include "platform/btrieve/filespec.h"

namespace btrieve {

// Reads a little-endian 16-bit word from two bytes: bytes 34 12 give 0x1234.
static std::uint16_t word(const std::uint8_t *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// Key flags this engine keeps; anything else would change the order in ways it does not implement.
constexpr std::uint16_t SupportedKeyFlags =
    KeyDuplicates | KeyModifiable | KeyBinary | KeySegmented | KeyExtendedType | KeyCaseInsensitive;
// The longest key a caller's key buffer carries.
constexpr std::uint32_t MaxKeyLength = 255;
constexpr std::uint16_t MaxKeys = 119;

// Reads the file header fields, then walks segment records until every key is complete. Any
// failure returns before `out` is touched, so `out` changes only on Ok.
BtrStatus FileSpec::parse(const std::uint8_t *data, std::uint32_t length, FileSpec &out)
{
    if (!data || length < SpecFileSize)
        return BtrStatus::DataBufferTooShort;
    FileSpec spec;
    spec.recordLength = word(data);
    const std::uint16_t pageSize = word(data + 2);
    const std::uint16_t keyCount = word(data + 4);
    spec.flags = word(data + 10);
    if (spec.recordLength == 0)
        return BtrStatus::InvalidRecordLength;
    if (pageSize < 512 || pageSize > 4096 || pageSize % 512 != 0)
        return BtrStatus::PageSizeError;
    if (keyCount > MaxKeys)
        return BtrStatus::NumberOfKeysError;

    std::uint32_t at = SpecFileSize;
    // Each key takes one or more consecutive segment records. A segment with KeySegmented set is
    // followed by another segment of the same key, and the first one without it ends the key.
    for (std::uint16_t k = 0; k < keyCount; ++k) {
        Key key;
        std::uint16_t first = 0;
        for (;;) {
            // Checked before each segment, so a key count larger than the buffer holds gives
            // DataBufferTooShort rather than a read past the end.
            if (length < at + SpecSegmentSize)
                return BtrStatus::DataBufferTooShort;
            const std::uint8_t *s = data + at;
            at += SpecSegmentSize;
            const std::uint16_t position = word(s);
            const std::uint16_t segLength = word(s + 2);
            const std::uint16_t flags = word(s + 4);
            if (flags & ~SupportedKeyFlags)
                return BtrStatus::InconsistentKeyFlags;
            if (key.segments.empty())
                first = flags;
            else if ((flags ^ first) & (KeyDuplicates | KeyModifiable))
                return BtrStatus::InconsistentKeyFlags; // one key, one duplicate and modifiable rule
            // The binary flag picks the default type. With KeyExtendedType, byte 10 of the segment
            // record gives the type instead.
            std::uint8_t type = (flags & KeyBinary) ? TypeUnsignedBinary : TypeString;
            if (flags & KeyExtendedType)
                type = s[10];
            if (type != TypeString && type != TypeUnsignedBinary)
                return BtrStatus::ExtendedTypeError;
            if ((flags & KeyCaseInsensitive) && type != TypeString)
                return BtrStatus::InconsistentKeyFlags;
            if (segLength == 0)
                return BtrStatus::InvalidKeyLength;
            // Positions are 1-based, and the arithmetic is done in 32 bits so that a large
            // position plus length cannot wrap. With recordLength 4, position 1 and length 4 gives
            // 0+4, which fits, while position 2 and length 4 gives 5 and fails.
            if (position == 0 || std::uint32_t(position) - 1 + segLength > spec.recordLength)
                return BtrStatus::InvalidKeyPosition;
            key.length += segLength;
            if (key.length > MaxKeyLength)
                return BtrStatus::InvalidKeyLength;
            key.segments.push_back(
                {std::uint16_t(position - 1), segLength, bool(flags & KeyCaseInsensitive), type == TypeUnsignedBinary});
            if (!(flags & KeySegmented))
                break;
        }
        // Taken from the first segment, since the earlier check keeps these two flags equal on
        // every segment.
        key.duplicates = first & KeyDuplicates;
        key.modifiable = first & KeyModifiable;
        spec.keys.push_back(std::move(key));
    }
    // Keeps only the bytes actually consumed, so any trailing bytes after the last segment are
    // dropped.
    spec.bytes.assign(reinterpret_cast<const char *>(data), at);
    out = std::move(spec);
    return BtrStatus::Ok;
}

// Concatenates the segments' record bytes in key order, so `out` ends up `key.length` bytes long.
void recordKey(const Key &key, const std::uint8_t *record, std::string &out)
{
    out.clear();
    for (const Segment &s : key.segments)
        out.append(reinterpret_cast<const char *>(record + s.offset), s.length);
}

std::uint8_t upperCase(std::uint8_t c)
{
    if (c >= 'a' && c <= 'z')
        return std::uint8_t(c - 'a' + 'A');
    switch (c) {
    case 0xE4:
        return 0xC4; // ä -> Ä
    case 0xF6:
        return 0xD6; // ö -> Ö
    case 0xFC:
        return 0xDC; // ü -> Ü
    default:
        return c;
    }
}

void indexKey(const Key &key, const std::uint8_t *keyBytes, std::string &out)
{
    // Each segment fills the next `s.length` bytes of `out` from the next `s.length` input bytes.
    out.resize(key.length);
    char *o = out.data();
    for (const Segment &s : key.segments) {
        // Reversing little-endian bytes puts the most significant byte first, so memcmp order
        // matches numeric order. For example, 0x0102 stored as 02 01 becomes 01 02, which sorts
        // below 0x0201 stored as 01 02, which becomes 02 01.
        if (s.unsignedBinary) {
            for (std::uint16_t i = 0; i < s.length; ++i)
                o[i] = char(keyBytes[s.length - 1 - i]);
        } else if (s.caseInsensitive) {
            for (std::uint16_t i = 0; i < s.length; ++i)
                o[i] = char(upperCase(keyBytes[i]));
        } else {
            for (std::uint16_t i = 0; i < s.length; ++i)
                o[i] = char(keyBytes[i]);
        }
        // Both pointers move past the segment just written, so the next segment lands right after
        // it.
        o += s.length;
        keyBytes += s.length;
    }
}

} // namespace btrieve
