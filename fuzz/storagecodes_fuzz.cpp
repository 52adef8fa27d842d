// Record-buffer decoding: a field of each family (integer, 64-bit integer, decimal, date, time, number pair,
// character, text) with any storage code reads the input's bytes as its buffer. A code the family does not
// have is a programmer error; a buffer that holds no value of the field is a data error of its record set;
// anything read is written back into a buffer of the same length and reads as the same value again (a text
// after its string flags have had their say once).
//
// Input: the family, the storage code (the sixteen codes, or the byte itself), the buffer length (1..24), two
// bytes of the family's parameters (digits, decimals, time form, string flags ...), the buffer.
#include "fuzz/fuzzing.h"
#include "fuzz/storagefields.h"
#include "general/foundation/qorinfo.h"
#include "general/records/datamenge.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The field's value as text that tells every two values apart.
QString valueOf(TDatenFeld &field, int family)
{
    char text[64];
    switch (family) {
    case 0:
    case 1:
    case 5:
        return QString::number(field.GetInt64Wert());
    case 2:
        std::snprintf(text, sizeof text, "%La", field.GetFloatWert() + 0.0L); // -0 is 0
        return QString::fromLatin1(text);
    case 3:
    case 4:
        std::snprintf(text, sizeof text, "%a", double(field.GetDateTimeWert()) + 0.0);
        return QString::fromLatin1(text);
    case 6:
        return QString(field.GetCharWert());
    default:
        return field.GetStringWert();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzing::start(argc, argv);
    startMessageService();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::Reader in(data, size);
    const int family = in.u8() % 8;
    const std::uint8_t codeByte = in.u8();
    const std::uint8_t code = codeByte < 0xF0 ? std::uint8_t(1 + codeByte % 16) : codeByte;
    const int length = 1 + in.u8() % 24;
    const std::uint8_t a = in.u8();
    const std::uint8_t b = in.u8();
    const QByteArray bytes = in.bytes(std::size_t(length));
    // Exactly `length` bytes: the sanitizer sees every read past them.
    auto buffer = std::make_unique<std::uint8_t[]>(std::size_t(length));
    std::memcpy(buffer.get(), bytes.constData(), std::size_t(bytes.size()));

    auto set = std::make_unique<TDataMenge>();
    try {
        TDatenFeld *field = fuzzing::makeField(set.get(), family, code, a, b, length);
        field->BinaryGet(buffer.get(), length);
        if (set->ErrorNummer != 0)
            return 0; // a data error: the buffer holds no value of the field
        (void)field->GetStringWert();
        // A decimal number is written with 18 significant digits: one that needs more is written rounded.
        if (family == 2 && std::fabs(field->GetFloatWert()) * std::pow(10.0L, b % 12) >= 1e18L)
            return 0;
        // A number, date or character reads back as it was read. The string flags may fill an empty text
        // with zeros or cut its blanks when it is written: a text reads back as it read the second time.
        const int rounds = family == 7 ? 2 : 1;
        for (int round = 0; round < rounds; ++round) {
            const QString value = valueOf(*field, family);
            auto written = std::make_unique<std::uint8_t[]>(std::size_t(length));
            field->BinaryPut(written.get(), length);
            if (set->ErrorNummer != 0)
                fuzzing::finding("a value read cannot be written back:",
                                 value + QStringLiteral(" (error %1/%2)").arg(set->ErrorNummer).arg(set->SubStatus));
            field->BinaryGet(written.get(), length);
            if (set->ErrorNummer != 0 || (round + 1 == rounds && valueOf(*field, family) != value))
                fuzzing::finding("a value written back reads otherwise:",
                                 value + QStringLiteral(" -> ") + valueOf(*field, family));
        }
    } catch (const EQORException &) {
        GlobalInfo->Clear(); // a programmer error: the family has no such storage code or parameter
    }
    return 0;
}
