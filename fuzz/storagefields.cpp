// The fields of the storage-code target.
#include "fuzz/storagefields.h"

#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/intpairdatenfeld.h"
#include "general/records/stringdatenfeld.h"

#include <iterator>
#include <limits>

namespace fuzzing {

// Every field made here shares this name and caption. Each caller puts a single field in its own
// record set.
static const QString Name = QStringLiteral("F");
static const QString Caption = QStringLiteral("Feld");
// The string flags of a text: each alone, and the combinations the record definitions use (a field that
// turns leading zeros into blanks when it reads also turns them back when it writes).
static const std::uint8_t StringFlags[] = {0,
                                           sfZiffern,
                                           sfNullenWeg,
                                           sfNullenAuffuellen,
                                           sfLinksTrimmen,
                                           sfRechtsbuendig,
                                           sfRoh,
                                           sfNullenAuffuellen | sfRechtsbuendig,
                                           sfZiffern | sfNullenWeg | sfNullenAuffuellen | sfLinksTrimmen |
                                               sfRechtsbuendig};

// The family chooses the class: 0 to 6 each have one, and 7 or any higher family makes a text. The
// fuzzer's bytes a and b are reduced into each class's range: a % 12, a % 20 (twice, with b % 12),
// a & 1, a % 5, a % 11, and for a text a % 3 and b modulo the nine StringFlags entries. length
// reaches only the text.
TDatenFeld *makeField(TDataMenge *set, int family, std::uint8_t code, std::uint8_t a, std::uint8_t b, int length)
{
    switch (family) {
    case 0:
        // The bounds are the type's own limits, so the range rejects nothing a storage code can
        // hold. The decimal and date fields below get fixed bounds, and the time field gets none.
        return new TIntegerDatenFeld(set, Name, Caption, {}, false, true, code, 0, 0, a % 12,
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    case 1:
        return new TInt64DatenFeld(set, Name, Caption, {}, false, true, code, 0, 0, a % 20,
                                   std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    case 2:
        return new TFloatDatenFeld(set, Name, Caption, {}, false, true, code, 0, 0, a % 20, b % 12, -1e30L, 1e30L);
    case 3:
        return new TDatumDatenFeld(set, Name, Caption, {}, false, true, code, a & 1, 0, 0, -1000000, 1000000);
    case 4:
        return new TZeitDatenFeld(set, Name, Caption, {}, false, true, code, a % 5, 0, 0);
    case 5:
        return new TIntPairDatenFeld(set, Name, Caption, {}, false, true, code, a % 11);
    case 6:
        // The character field gets blanks for both characters and is given neither the code, a, b
        // nor the length.
        return new TCharDatenFeld(set, Name, Caption, {}, false, true, QLatin1Char(' '), QLatin1Char(' '), {});
    default:
        return new TStringDatenFeld(set, Name, Caption, {}, false, true, TQORFeldTyp(a % 3),
                                    StringFlags[b % std::size(StringFlags)], {}, {}, length, 0);
    }
}

} // namespace fuzzing
