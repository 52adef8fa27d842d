// The typed field base: lists, key membership, standard validation, the programmer-error defaults and
// the conversion routines between values and record-buffer encodings.
#include "general/records/datenfeld.h"

#include "general/foundation/datetime.h"
#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "platform/win/codec.h"

#include <bit>
#include <limits>

using storage::Fault;

namespace records {

// Provides the shared machinery behind every typed field: text helpers, the field's place in its
// record set's field and key lists, key-segment lookup, standard validation, and conversions
// between field values and record-buffer bytes. A field registers itself with its owning
// TDataMenge on construction and removes itself on destruction, so DataMenge must outlive it. Each
// public conversion hands one lambda to convert(), which turns the returned Fault into a status
// byte and reports it through DataMenge->ErrorSet. The lambdas pick their encoding by passing a
// code descriptor (DigitText, Packed, FixedWidth or PairCode), and overloading selects the
// matching read or write helper. Getters and setters that a subclass does not override raise a
// programmer error through GlobalInfo and never return normally.
static bool isControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

// Drops every trailing character with code 32 or lower, so tabs, NULs and line breaks go along
// with spaces: "AB \t" becomes "AB", and text that is all blanks becomes empty.
QString trimRightControls(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isControlOrBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

// Mirror of trimRightControls for the start of the text, e.g. "\t 12" becomes "12".
QString trimLeftControls(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isControlOrBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

// Maps a character to its Windows-1252 byte, so comparisons follow the byte order stored in
// records rather than UTF-16 order.
unsigned char byteOf(QChar c)
{
    return win::unicodeToWin1252(c.unicode());
}

// Orders two strings by their Windows-1252 bytes. The result is the difference of the first
// differing bytes, so callers may only test its sign, not expect -1 or 1.
int compareBytes(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int d = int(byteOf(a[i])) - int(byteOf(b[i]));
        if (d != 0)
            return d;
    }
    // Equal common prefix: the shorter string sorts first, e.g. "AB" before "ABC".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Fits text to an exact width: "ABC" at 5 with '*' gives "ABC**", "ABCDEF" at 4 gives "ABCD", and
// a width of zero or less gives an empty string.
QString padOrCut(const QString &text, int length, QChar fill)
{
    if (length <= 0)
        return QString();
    if (text.size() >= length)
        return text.left(length);
    return text + QString(length - text.size(), fill);
}

} // namespace records

// ---- construction, lists, keys -----------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TDatenFeld::TDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp, std::uint8_t SpeicherArt)
    : DataMenge(AOwner), FeldName(FeldName), Domaene(Domaene), FeldBez(FeldBez), FeldTyp(FeldTyp), Muss(Muss),
      Aenderbar(Aenderbar), SpeicherArt(SpeicherArt)
{
    // AOwner is dereferenced here without a check, so a field always needs an owning record set.
    // Registration in the owner's field list is what GetIndex and the destructor rely on.
    try {
        DataMenge->Felder()->Add(this);
    } catch (...) {
        // The destructor does not run for a constructor that fails: leave no dangling entry behind.
        DataMenge->Felder()->remove(this);
        // The caller still sees the original exception after the field list has been cleaned up.
        throw;
    }
}
#pragma GCC diagnostic pop

TDatenFeld::~TDatenFeld()
{
    // A field without an owner was never registered, so there is nothing to remove.
    if (!DataMenge)
        return;
    if (m_inFieldList && DataMenge->Felder())
        DataMenge->Felder()->remove(this);
    // Only SetKeySegs adds a field to the key list, and it also sets KeyNummern, so a zero mask
    // means the field was never added.
    if (KeyNummern != 0 && DataMenge->KeyFelder())
        DataMenge->KeyFelder()->remove(this);
}

int TDatenFeld::GetIndex() const
{
    return DataMenge->Felder()->IndexOf(this);
}

// Keys is a bit mask of the keys the field belongs to, and Segs gives one segment position per
// member key in ascending key order, which is the order GetKeySeg indexes.
void TDatenFeld::SetKeySegs(TKeyNummern Keys, const std::vector<std::uint8_t> &Segs)
{
    KeyNummern = Keys;
    KeySegs = Segs;
    DataMenge->KeyFelder()->Add(this);
}

int TDatenFeld::GetKeySeg(int KeyNr) const
{
    // Keys outside 0..31, and keys the field is not part of, have no segment.
    if (KeyNr < 0 || KeyNr > 31 || !(KeyNummern & (TKeyNummern(1) << KeyNr)))
        return -1;
    // The index into KeySegs is the number of member keys below KeyNr. With KeyNummern 0b1011
    // (keys 0, 1 and 3) and KeyNr 3, the bits below are 0b011, so below is 2 and the result is
    // KeySegs[2].
    const int below = std::popcount(KeyNummern & ((TKeyNummern(1) << KeyNr) - 1));
    if (std::size_t(below) >= KeySegs.size())
        return -1; // fewer segment positions than member keys: the key is not usable
    return KeySegs[std::size_t(below)];
}

QString TDatenFeld::GetNamePath() const
{
    // Prefixes the name of each record set that has a parent, so the root set's name is left out.
    // A field "Betrag" in set "Pos" whose parent is the root gives "Pos.Betrag".
    QString path = FeldName;
    for (const TDataMenge *set = DataMenge; set && set->Parent; set = set->Parent)
        path = set->Name + u'.' + path;
    return path;
}

// ---- validation ------------------------------------------------------------------------------

void TDatenFeld::storeValidation(std::uint8_t mode, bool failed)
{
    // Modes 1 and 2 record the result in the write flag UngueltigSchreiben, and every other mode
    // records it in Ungueltig, so the two validations never overwrite each other.
    if (mode == 1 || mode == 2)
        UngueltigSchreiben = failed ? 1 : 0;
    else
        Ungueltig = failed ? 1 : 0;
}

// Runs the checks every field shares and returns whether they passed. Weiter tells the caller
// whether type-specific checks should follow.
bool TDatenFeld::StandardValidate(std::uint8_t mode, bool &Weiter)
{
    const bool changed = WertGeaendert();
    // In mode 1 an unchanged value needs no check. The write flag gets the distinct value 2
    // instead of 0 or 1, and no further checks run.
    if (mode == 1 && !changed) {
        UngueltigSchreiben = 2;
        Weiter = false;
        return true;
    }
    bool failed = false;
    // There is no early return, so a field that is both read-only and empty yet required reports
    // both errors (662 and 663) through ErrorSet.
    if (mode == 1 && !Aenderbar) {
        validationError(662, 46);
        failed = true;
    }
    const bool empty = IstLeerWert();
    if (Muss && empty) {
        validationError(663, 47);
        failed = true;
    }
    storeValidation(mode, failed);
    // Further checks run only for a value that passed and is not empty, because an empty optional
    // value has nothing more to check.
    Weiter = !failed && !empty;
    return !failed;
}

void TDatenFeld::validationError(int number, int subStatus, const FormatArgs &moreParams)
{
    // The field's label always comes first among the message parameters, and the caller's extra
    // parameters follow it. Status 11010 is fixed for every validation error.
    FormatArgs params{FeldBez};
    params.insert(params.end(), moreParams.begin(), moreParams.end());
    DataMenge->ErrorSet(number, 11010, subStatus, params);
}

std::uint8_t TDatenFeld::dataError(int number, int subStatus, int status)
{
    // Unlike validationError, the caller chooses the status, and the label is the only parameter.
    // The return value lets conversion steps give back the error status in one expression.
    DataMenge->ErrorSet(number, status, subStatus, {FeldBez});
    return TDatenFeld::StatusDataError;
}

std::uint8_t TDatenFeld::recordFault(Fault fault)
{
    // A Fault that tests true carries an error number and sub-status and is reported. An empty
    // Fault yields StatusOk without touching the record set.
    return fault ? dataError(fault.number, fault.subStatus) : TDatenFeld::StatusOk;
}

// ---- programmer-error defaults --------------------------------------------------------------------

void TDatenFeld::notImplemented(const char *operation) const
{
    // The message key is the class name plus the operation, and the operation is also the one
    // message parameter.
    GlobalInfo->CheckRaiseParams(ClassName() + u'.' + QLatin1String(operation), {QString::fromLatin1(operation)},
                                 nullptr, nullptr, 1000, DtaClass);
    throw EQORException(GlobalInfo); // not reached: CheckRaiseParams raises with a message pending
}

void TDatenFeld::programmerError(const char *operation, int number) const
{
    // Like notImplemented, but the caller gives the message number and the field's label is the
    // parameter.
    GlobalInfo->CheckRaiseParams(ClassName() + u'.' + QLatin1String(operation), {FeldBez}, nullptr, nullptr, number,
                                 DtaClass);
    throw EQORException(GlobalInfo);
}

// These defaults have no return statement because notImplemented always ends by throwing. A
// subclass overrides only the accessors its type supports, and calling any other one raises error
// 1000.
QChar TDatenFeld::GetCharWert()
{
    notImplemented("GetCharWert");
}
TDateTime TDatenFeld::GetDateTimeWert()
{
    notImplemented("GetDateTimeWert");
}
long double TDatenFeld::GetFloatWert()
{
    notImplemented("GetFloatWert");
}
std::int64_t TDatenFeld::GetInt64Wert()
{
    notImplemented("GetInt64Wert");
}
std::int32_t TDatenFeld::GetIntegerWert()
{
    notImplemented("GetIntegerWert");
}
QString TDatenFeld::GetStringWert()
{
    notImplemented("GetStringWert");
}
void TDatenFeld::SetCharWert(QChar)
{
    notImplemented("SetCharWert");
}
void TDatenFeld::SetDateTimeWert(TDateTime)
{
    notImplemented("SetDateTimeWert");
}
void TDatenFeld::SetFloatWert(long double)
{
    notImplemented("SetFloatWert");
}
void TDatenFeld::SetInt64Wert(std::int64_t)
{
    notImplemented("SetInt64Wert");
}
void TDatenFeld::SetIntegerWert(std::int32_t)
{
    notImplemented("SetIntegerWert");
}
void TDatenFeld::SetStringWert(const QString &)
{
    notImplemented("SetStringWert");
}
void TDatenFeld::BinaryKeyPut(std::uint8_t, std::uint8_t *, int)
{
    notImplemented("BinaryKeyPut");
}

// ---- conversion routines ------------------------------------------------------------------------
//
// Each routine is one step that answers the data error it found; convert() records that error in the
// record set and gives the routine its exception context. The steps are built from the places below: digit
// text with a sign type, packed decimal, the fixed-width integers, the integer pairs.

template <typename Step> std::uint8_t TDatenFeld::convert(const char *routine, Step &&step)
{
    // A Fault from the step is reported through recordFault. Any exception is passed to
    // GlobalInfo->HandleException with reraise set and the routine name as context.
    try {
        return recordFault(step());
    } catch (...) {
        GlobalInfo->HandleException(QStringLiteral("TDatenFeld.") + QLatin1String(routine), std::current_exception(),
                                    /*reraise=*/true);
    }
    // Reached only if HandleException returns instead of rethrowing; the caller then still sees a
    // data error.
    return TDatenFeld::StatusDataError;
}

namespace {

// Digit text (codes 1..5 as sign types 0..4) and packed decimal (13 unsigned, 14 signed).
struct DigitText
{
    // The sign type passed on to the storage digit-text routines.
    int signType;
};
struct Packed
{
    // Whether the packed value has a sign.
    bool isSigned;
};

// A fixed-width integer code: width, byte order, the sub-statuses of a wrong length (656) when reading and
// writing, the range it writes (657 outside), and for decimal numbers the sub-statuses of a value that does
// not scale and of a scaled value outside the range (655).
struct FixedWidth
{
    int width;
    bool bigEndian;
    int readSub;
    int writeSub;
    std::int64_t lowest;
    std::int64_t highest;
    // 0 where the code is not used for decimal numbers or where that error cannot occur.
    int unscalableSub;
    int outOfRangeSub;
};

// The 32- and 64-bit limits as int64, so every FixedWidth range can be written in one field type.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

// A lowest value of 0 is what makes numberIn read the byte unsigned, so 0xFF reads as 255. Byte is
// used only by integer routines, so its decimal sub-statuses stay 0.
constexpr FixedWidth Byte{1, false, 45, 35, 0, 255, 0, 0};
constexpr FixedWidth Smallint{2, false, 45, 35, -32768, 32767, 29, 30};
constexpr FixedWidth SmallComp4{2, true, 45, 35, -32768, 32767, 27, 28};
constexpr FixedWidth Longint{4, false, 42, 34, Int32Min, Int32Max, 25, 26};
constexpr FixedWidth LongComp4{4, true, 42, 34, Int32Min, Int32Max, 23, 24};
// The range is the whole int64 range, which any scaled int64 already fits, so no out-of-range
// sub-status is needed.
constexpr FixedWidth Integer64{8, false, 32, 31, Int64Min, Int64Max, 21, 0};
constexpr FixedWidth Int64Comp4{8, true, 32, 31, Int64Min, Int64Max, 22, 0};

// Codes 15 and 16: a 16-bit then a 32-bit number; the sub-statuses of a wrong length when reading and writing.
struct PairCode
{
    bool bigEndian;
    int readSub;
    int writeSub;
};
// Little-endian pair first, then the byte-reversed form.
constexpr PairCode IntPair{false, 33, 38};
constexpr PairCode IntPairComp4{true, 37, 39};

Fault digitsIn(DigitText code, const std::uint8_t *buffer, int n, std::string &digits, bool &negative)
{
    // Overloading on the code type lets a single template serve both digit text and packed
    // decimal.
    return storage::arrcharToDigitString(buffer, n, code.signType, digits, negative);
}
Fault digitsIn(Packed code, const std::uint8_t *buffer, int n, std::string &digits, bool &negative)
{
    return storage::comp3ToDigitString(buffer, n, code.isSigned, digits, negative);
}
Fault digitsOut(DigitText code, const std::string &digits, bool negative, std::uint8_t *buffer, int n)
{
    return storage::digitStringToArrchar(digits, negative, buffer, n, code.signType);
}
Fault digitsOut(Packed code, const std::string &digits, bool negative, std::uint8_t *buffer, int n)
{
    return storage::digitStringToComp3(digits, negative, buffer, n, code.isSigned);
}

// The data error of digits that do not convert into a T, by the code they were read from.
template <typename T> Fault notConverted(DigitText)
{
    // Picks the error by target type and code: an int32 from digit text gives 652/7, the same from
    // packed decimal gives 652/14, and a long double gives 651.
    if constexpr (std::is_same_v<T, std::int32_t>)
        return {652, 7};
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return {652, 6};
    else
        return {651, 5};
}
template <typename T> Fault notConverted(Packed)
{
    if constexpr (std::is_same_v<T, std::int32_t>)
        return {652, 14};
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return {652, 13};
    else
        return {651, 12};
}
// The data error of a decimal number that needs an exponent.
Fault notFormatted(DigitText)
{
    // Raised when floatDigits cannot give plain digits for the value.
    return {655, 19};
}
Fault notFormatted(Packed)
{
    return {655, 20};
}

// The decimals argument is ignored for integer targets and used only for the long double overload.
bool fromDigits(const std::string &digits, bool negative, int, std::int32_t &value)
{
    return storage::digitsToInt32(digits, negative, value);
}
bool fromDigits(const std::string &digits, bool negative, int, std::int64_t &value)
{
    return storage::digitsToInt64(digits, negative, value);
}
bool fromDigits(const std::string &digits, bool negative, int decimals, long double &value)
{
    return storage::digitsToFloat(digits, negative, decimals, value);
}

// A number from digit text or packed decimal; 0 unless it converts.
template <typename Code, typename T>
Fault numberIn(Code code, const std::uint8_t *buffer, int n, T &value, int decimals = 0)
{
    // Cleared first, so every failure path leaves 0 in the caller's variable.
    value = 0;
    std::string digits;
    bool negative = false;
    if (const Fault fault = digitsIn(code, buffer, n, digits, negative))
        return fault;
    // Digits that parse but do not fit T, e.g. eleven digits read into an int32, give the
    // notConverted error for that type and code.
    return fromDigits(digits, negative, decimals, value) ? Fault{} : notConverted<T>(code);
}

// An integer into digit text or packed decimal.
template <typename Code> Fault numberOut(Code code, std::int64_t value, std::uint8_t *buffer, int n)
{
    // The four-argument call picks this overload, so an int32 value is widened here. The
    // magnitude's digits and the sign go to the encoder separately: -42 becomes "42" with negative
    // set.
    return digitsOut(code, storage::absDigits(value), value < 0, buffer, n);
}

// A decimal number into digit text or packed decimal, rounded to `decimals` places.
template <typename Code> Fault numberOut(Code code, long double value, std::uint8_t *buffer, int n, int decimals)
{
    // The decimal count fixes the digits after the implied decimal point. If floatDigits gives
    // nothing, nothing is written.
    const std::optional<std::string> digits = storage::floatDigits(value, decimals);
    if (!digits)
        return notFormatted(code);
    return digitsOut(code, *digits, value < 0, buffer, n);
}

// Reads a little-endian (or, reversed, big-endian) integer of `width` bytes after the length check.
std::int64_t readInteger(const std::uint8_t *buffer, int width, bool bigEndian, bool isSigned)
{
    // The bytes are reversed in a local copy, so the record buffer is never changed when reading.
    // The width must be 8 or less.
    std::uint8_t copy[8];
    std::copy(buffer, buffer + width, copy);
    if (bigEndian)
        ReverseBytes(copy, std::size_t(width));
    // Big-endian 0x01 0x02 is reversed to 0x02 0x01 and read little-endian as 0x0102, which is
    // 258.
    return storage::readLittleEndian(copy, width, isSigned);
}

void writeInteger(std::int64_t value, std::uint8_t *buffer, int width, bool bigEndian)
{
    // Written little-endian first, then reversed in place for big-endian codes.
    storage::writeLittleEndian(value, buffer, width);
    if (bigEndian)
        ReverseBytes(buffer, std::size_t(width));
}

// A fixed-width integer (a byte read unsigned, the others signed); 0 unless the length fits.
template <typename T> Fault numberIn(const FixedWidth &code, const std::uint8_t *buffer, int n, T &value)
{
    // A wrong length gives 656 with the code's read sub-status and leaves value at 0.
    value = 0;
    if (n != code.width)
        return {656, code.readSub};
    // Signedness comes from the range: only Byte has a lowest value of 0. So 0xFF 0xFF reads as
    // 255 for a Byte but as -1 for a Smallint.
    value = T(readInteger(buffer, code.width, code.bigEndian, code.lowest < 0));
    return {};
}

// A decimal number from a fixed-width integer divided by 10^decimals; 0 unless the length fits.
Fault numberIn(const FixedWidth &code, const std::uint8_t *buffer, int n, long double &value, int decimals)
{
    std::int64_t integer = 0;
    const Fault fault = numberIn(code, buffer, n, integer);
    // The stored integer is divided by the scale: 12345 in a Longint with 2 decimals reads as
    // 123.45.
    value = fault ? 0 : (long double)integer / Power10(decimals);
    return fault;
}

// A fixed-width integer; a value outside the code's range writes 0.
Fault numberOut(const FixedWidth &code, std::int64_t value, std::uint8_t *buffer, int n)
{
    // A wrong length writes nothing. A value outside the range writes 0 and reports 657/36, so
    // IntegerToByte(300) leaves a 0 byte.
    if (n != code.width)
        return {656, code.writeSub};
    if (value < code.lowest || value > code.highest) {
        writeInteger(0, buffer, code.width, code.bigEndian);
        return {657, 36};
    }
    writeInteger(value, buffer, code.width, code.bigEndian);
    return {};
}

// A decimal number times 10^decimals, rounded half to even, as a fixed-width integer; nothing is written
// when it does not scale or lies outside the code's range.
Fault numberOut(const FixedWidth &code, long double value, std::uint8_t *buffer, int n, int decimals)
{
    // Rounds half to even after scaling, so 2.5 with 0 decimals gives 2 and 3.5 gives 4.
    std::int64_t integer = 0;
    if (!storage::scaleRoundHalfEven(value, decimals, integer))
        return {655, code.unscalableSub};
    // Neither range error writes anything, unlike the integer overload, which writes 0.
    if (integer < code.lowest || integer > code.highest)
        return {655, code.outOfRangeSub};
    // The length is checked only here, after scaling and range. A value that does not scale
    // therefore reports 655 even when the length is wrong too.
    return numberOut(code, integer, buffer, n);
}

// The stored number of a date: 0 for the empty date, else yyyymmdd, inverted as 100000000 - yyyymmdd.
std::int32_t dateNumber(TDateTime value, TDateTime leerDatum, bool invers)
{
    // The field's empty date is stored as 0, not as its own yyyymmdd.
    if (value == leerDatum)
        return 0;
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    // A yyyymmdd of 12340506 is stored inverted as 100000000 - 12340506 = 87659494.
    const std::int32_t number = year * 10000 + month * 100 + day;
    return invers ? 100000000 - number : number;
}

// The date of a stored number; writes `value` only where the rules say so.
Fault dateFromNumber(std::int32_t number, TDateTime leerDatum, bool invers, TDateTime &value)
{
    // A stored 0 always means the empty date, whether or not the number is inverted.
    if (number == 0) {
        value = leerDatum;
        return {};
    }
    std::int64_t n = number;
    if (invers) {
        // A large negative stored number inverts to more than the int32 maximum. That gives
        // 658/401 and leaves value unchanged.
        n = 100000000 - n;
        if (n > std::numeric_limits<std::int32_t>::max())
            return {658, 401};
    }
    // An inverted stored 100000000 becomes 0 and gives the date value 0, not the empty date.
    if (n == 0) {
        value = 0;
        return {};
    }
    // Negative or more than eight digits gives 658/402 and leaves value unchanged.
    if (n < 0 || n > 99999999)
        return {658, 402};
    TDateTime date = 0;
    // 87659494 inverted gives 12340506, which splits into year 1234, month 5, day 6. A month of 13
    // fails here and sets value to 0 with 658/41.
    if (!TryEncodeDate(int(n / 10000), int(n % 10000 / 100), int(n % 100), date)) {
        value = 0;
        return {658, 41};
    }
    value = date;
    return {};
}

// The stored number of a time of day by ZeitArt.
std::int32_t timeNumber(TDateTime value, int zeitArt)
{
    // The time is packed as hhmmss plus hundredths, so milliseconds lose their last digit.
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    // 13:45:30.250 gives 13*1000000 + 45*10000 + 30*100 + 25 = 13453025.
    const std::int32_t t = hour * 1000000 + minute * 10000 + second * 100 + msec / 10;
    switch (zeitArt) {
    // Art 1 inverts to 86546975, art 2 drops the hundredths (134530), art 3 inverts that (865470),
    // and any other art stores 13453025 unchanged.
    case 1:
        return 100000000 - t;
    case 2:
        return t / 100;
    case 3:
        return 1000000 - t / 100;
    default:
        return t;
    }
}

// Undoes timeNumber. Art 3 stored 865470 gives (1000000 - 865470) * 100 = 13453000, which is
// 13:45:30.000, so arts 2 and 3 lose the hundredths.
Fault timeFromNumber(std::int32_t number, int zeitArt, TDateTime &value)
{
    std::int64_t t = number;
    switch (zeitArt) {
    case 1:
        t = 100000000 - t;
        break;
    case 2:
        t = t * 100;
        break;
    case 3:
        t = (1000000 - t) * 100;
        break;
    default:
        break;
    }
    // t is int64 so the multiplication by 100 cannot overflow. A result outside int32 gives
    // 660/431 and clears value.
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) {
        value = 0;
        return {660, 431};
    }
    // Zero after undoing the art means midnight, returned as value 0 without error.
    if (t == 0) {
        value = 0;
        return {};
    }
    // Out of range gives 660/432 and, unlike the other failures, leaves value unchanged.
    if (t < 0 || t > 99999999)
        return {660, 432};
    TDateTime time = 0;
    // Hundredths are turned back into milliseconds by times 10. An hour of 25 or minute of 60
    // fails and clears value with 660/44.
    if (!TryEncodeTime(int(t / 1000000), int(t % 1000000 / 10000), int(t % 10000 / 100), int(t % 100 * 10), time)) {
        value = 0;
        return {660, 44};
    }
    value = time;
    return {};
}

// A date or a time from the number stored in `code`; `value` is written only where the rules say so.
template <typename Code>
Fault dateIn(Code code, const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers, TDateTime &value)
{
    // The number goes into a local variable, so a length or read fault returns before value is
    // touched and the caller's value stays.
    std::int32_t number = 0;
    if (const Fault fault = numberIn(code, buffer, n, number))
        return fault;
    return dateFromNumber(number, leerDatum, invers, value);
}
template <typename Code> Fault timeIn(Code code, const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    std::int32_t number = 0;
    if (const Fault fault = numberIn(code, buffer, n, number))
        return fault;
    return timeFromNumber(number, zeitArt, value);
}

// Codes 15 and 16; a wrong length gives (0, 0).
Fault pairIn(const PairCode &code, const std::uint8_t *buffer, int n, std::int32_t &first, std::int32_t &second)
{
    // The 6 bytes are a 2-byte then a 4-byte signed integer, each byte-reversed on its own for the
    // big-endian code.
    first = second = 0;
    if (n != 6)
        return {656, code.readSub};
    first = std::int32_t(readInteger(buffer, 2, code.bigEndian, true));
    second = std::int32_t(readInteger(buffer + 2, 4, code.bigEndian, true));
    return {};
}

// A first number outside 16 bits is written as 0; the second is written in any case.
Fault pairOut(const PairCode &code, std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n)
{
    // A wrong length writes nothing.
    if (n != 6)
        return {656, code.writeSub};
    Fault fault;
    if (first < -32768 || first > 32767) {
        first = 0;
        fault = {657, 36};
    }
    // A first number of 40000 is written as 0 with 657/36, and the second is still written, so the
    // buffer is always complete.
    writeInteger(first, buffer, 2, code.bigEndian);
    writeInteger(second, buffer + 2, 4, code.bigEndian);
    return fault;
}

// Only ASCII 0 to 9 count, and empty text passes.
bool allDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

// ---- digit text and packed decimal

std::uint8_t TDatenFeld::ArrcharToDigitString(const std::uint8_t *buffer, int n, int signType, std::string &digits,
                                              bool &negative)
{
    // These four pass buffers straight to the storage digit routines and only add error reporting
    // and exception context.
    return convert("ArrcharToDigitString", [&] { return digitsIn(DigitText{signType}, buffer, n, digits, negative); });
}
std::uint8_t TDatenFeld::DigitStringToArrchar(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                              int signType)
{
    return convert("DigitStringToArrchar", [&] { return digitsOut(DigitText{signType}, digits, negative, buffer, n); });
}
std::uint8_t TDatenFeld::Comp3ToDigitString(const std::uint8_t *buffer, int n, bool isSigned, std::string &digits,
                                            bool &negative)
{
    return convert("Comp3ToDigitString", [&] { return digitsIn(Packed{isSigned}, buffer, n, digits, negative); });
}
std::uint8_t TDatenFeld::DigitStringToComp3(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                            bool isSigned)
{
    return convert("DigitStringToComp3", [&] { return digitsOut(Packed{isSigned}, digits, negative, buffer, n); });
}

// Digit-text reads: value is 0 after any fault, and nachkomma sets the implied decimal places of
// the float variant.
std::uint8_t TDatenFeld::ArrcharToInteger(const std::uint8_t *buffer, int n, int signType, std::int32_t &value)
{
    return convert("ArrcharToInteger", [&] { return numberIn(DigitText{signType}, buffer, n, value); });
}
std::uint8_t TDatenFeld::ArrcharToInt64(const std::uint8_t *buffer, int n, int signType, std::int64_t &value)
{
    return convert("ArrcharToInt64", [&] { return numberIn(DigitText{signType}, buffer, n, value); });
}
std::uint8_t TDatenFeld::ArrcharToFloat(const std::uint8_t *buffer, int n, int signType, int nachkomma,
                                        long double &value)
{
    return convert("ArrcharToFloat", [&] { return numberIn(DigitText{signType}, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::IntegerToArrchar(std::int32_t value, std::uint8_t *buffer, int n, int signType)
{
    return convert("IntegerToArrchar", [&] { return numberOut(DigitText{signType}, value, buffer, n); });
}
std::uint8_t TDatenFeld::Int64ToArrchar(std::int64_t value, std::uint8_t *buffer, int n, int signType)
{
    return convert("Int64ToArrchar", [&] { return numberOut(DigitText{signType}, value, buffer, n); });
}
std::uint8_t TDatenFeld::FloatToArrchar(long double value, int nachkomma, std::uint8_t *buffer, int n, int signType)
{
    return convert("FloatToArrchar", [&] { return numberOut(DigitText{signType}, value, buffer, n, nachkomma); });
}

// Packed-decimal reads and writes follow the same pattern as the digit-text ones, with isSigned in
// place of a sign type.
std::uint8_t TDatenFeld::Comp3ToInteger(const std::uint8_t *buffer, int n, bool isSigned, std::int32_t &value)
{
    return convert("Comp3ToInteger", [&] { return numberIn(Packed{isSigned}, buffer, n, value); });
}
std::uint8_t TDatenFeld::Comp3ToInt64(const std::uint8_t *buffer, int n, bool isSigned, std::int64_t &value)
{
    return convert("Comp3ToInt64", [&] { return numberIn(Packed{isSigned}, buffer, n, value); });
}
std::uint8_t TDatenFeld::Comp3ToFloat(const std::uint8_t *buffer, int n, bool isSigned, int nachkomma,
                                      long double &value)
{
    return convert("Comp3ToFloat", [&] { return numberIn(Packed{isSigned}, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::IntegerToComp3(std::int32_t value, std::uint8_t *buffer, int n, bool isSigned)
{
    return convert("IntegerToComp3", [&] { return numberOut(Packed{isSigned}, value, buffer, n); });
}
std::uint8_t TDatenFeld::Int64ToComp3(std::int64_t value, std::uint8_t *buffer, int n, bool isSigned)
{
    return convert("Int64ToComp3", [&] { return numberOut(Packed{isSigned}, value, buffer, n); });
}
std::uint8_t TDatenFeld::FloatToComp3(long double value, int nachkomma, std::uint8_t *buffer, int n, bool isSigned)
{
    return convert("FloatToComp3", [&] { return numberOut(Packed{isSigned}, value, buffer, n, nachkomma); });
}

// ---- fixed-width integers

std::uint8_t TDatenFeld::ByteToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    // Every fixed-width read clears value on a wrong length. Every write checks the length and
    // range first and writes 0 for an integer out of range.
    return convert("ByteToInteger", [&] { return numberIn(Byte, buffer, n, value); });
}
std::uint8_t TDatenFeld::IntegerToByte(std::int32_t value, std::uint8_t *buffer, int n)
{
    return convert("IntegerToByte", [&] { return numberOut(Byte, value, buffer, n); });
}
std::uint8_t TDatenFeld::SmallintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return convert("SmallintToInteger", [&] { return numberIn(Smallint, buffer, n, value); });
}
std::uint8_t TDatenFeld::IntegerToSmallint(std::int32_t value, std::uint8_t *buffer, int n)
{
    return convert("IntegerToSmallint", [&] { return numberOut(Smallint, value, buffer, n); });
}
std::uint8_t TDatenFeld::SmallComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return convert("SmallComp4ToInteger", [&] { return numberIn(SmallComp4, buffer, n, value); });
}
std::uint8_t TDatenFeld::IntegerToSmallComp4(std::int32_t value, std::uint8_t *buffer, int n)
{
    return convert("IntegerToSmallComp4", [&] { return numberOut(SmallComp4, value, buffer, n); });
}
std::uint8_t TDatenFeld::LongintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return convert("LongintToInteger", [&] { return numberIn(Longint, buffer, n, value); });
}
std::uint8_t TDatenFeld::IntegerToLongint(std::int32_t value, std::uint8_t *buffer, int n)
{
    return convert("IntegerToLongint", [&] { return numberOut(Longint, value, buffer, n); });
}
std::uint8_t TDatenFeld::LongComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return convert("LongComp4ToInteger", [&] { return numberIn(LongComp4, buffer, n, value); });
}
std::uint8_t TDatenFeld::IntegerToLongComp4(std::int32_t value, std::uint8_t *buffer, int n)
{
    return convert("IntegerToLongComp4", [&] { return numberOut(LongComp4, value, buffer, n); });
}
std::uint8_t TDatenFeld::Integer64ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value)
{
    return convert("Integer64ToInt64", [&] { return numberIn(Integer64, buffer, n, value); });
}
std::uint8_t TDatenFeld::Int64ToInteger64(std::int64_t value, std::uint8_t *buffer, int n)
{
    return convert("Int64ToInteger64", [&] { return numberOut(Integer64, value, buffer, n); });
}
std::uint8_t TDatenFeld::Int64Comp4ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value)
{
    return convert("Int64Comp4ToInt64", [&] { return numberIn(Int64Comp4, buffer, n, value); });
}
std::uint8_t TDatenFeld::Int64ToInt64Comp4t(std::int64_t value, std::uint8_t *buffer, int n)
{
    return convert("Int64ToInt64Comp4t", [&] { return numberOut(Int64Comp4, value, buffer, n); });
}

// ---- decimal numbers in fixed-width codes

std::uint8_t TDatenFeld::SmallintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    // Decimal numbers stored as scaled integers: reads divide by 10^nachkomma and writes multiply
    // and round half to even. An out-of-range write leaves the buffer untouched.
    return convert("SmallintToFloat", [&] { return numberIn(Smallint, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToSmallint(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToSmallint", [&] { return numberOut(Smallint, value, buffer, n, nachkomma); });
}
std::uint8_t TDatenFeld::SmallComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    return convert("SmallComp4ToFloat", [&] { return numberIn(SmallComp4, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToSmallComp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToSmallComp4", [&] { return numberOut(SmallComp4, value, buffer, n, nachkomma); });
}
std::uint8_t TDatenFeld::LongintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    return convert("LongintToFloat", [&] { return numberIn(Longint, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToLongint(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToLongint", [&] { return numberOut(Longint, value, buffer, n, nachkomma); });
}
std::uint8_t TDatenFeld::LongComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    return convert("LongComp4ToFloat", [&] { return numberIn(LongComp4, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToLongComp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToLongComp4", [&] { return numberOut(LongComp4, value, buffer, n, nachkomma); });
}
std::uint8_t TDatenFeld::Int64ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    return convert("Int64ToFloat", [&] { return numberIn(Integer64, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToInt64(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToInt64", [&] { return numberOut(Integer64, value, buffer, n, nachkomma); });
}
std::uint8_t TDatenFeld::Int64Comp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    return convert("Int64Comp4ToFloat", [&] { return numberIn(Int64Comp4, buffer, n, value, nachkomma); });
}
std::uint8_t TDatenFeld::FloatToInt64Comp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    return convert("FloatToInt64Comp4", [&] { return numberOut(Int64Comp4, value, buffer, n, nachkomma); });
}

// ---- dates and times: the stored number in codes 1, 9, 10 and 13. Reading code 9 or 10 as a date, or code 9
// as a time, keeps the field's value where the number is not read; the others clear it first.

std::uint8_t TDatenFeld::DateToArrchar(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    // Dates are written as unsigned digit text, Longint, LongComp4 or unsigned packed decimal of
    // yyyymmdd, optionally inverted.
    return convert("DateToArrchar", [&] {
        return numberOut(DigitText{storage::SignNone}, dateNumber(value, leerDatum, invers), buffer, n);
    });
}
std::uint8_t TDatenFeld::DateToLongint(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return convert("DateToLongint",
                   [&] { return numberOut(Longint, dateNumber(value, leerDatum, invers), buffer, n); });
}
std::uint8_t TDatenFeld::DateToLongComp4(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return convert("DateToLongComp4",
                   [&] { return numberOut(LongComp4, dateNumber(value, leerDatum, invers), buffer, n); });
}
std::uint8_t TDatenFeld::DateToComp3(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return convert("DateToComp3",
                   [&] { return numberOut(Packed{false}, dateNumber(value, leerDatum, invers), buffer, n); });
}
std::uint8_t TDatenFeld::ArrcharToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                       TDateTime &value)
{
    return convert("ArrcharToDate", [&] {
        // Cleared before the read, so a digit-text read fault leaves 0 rather than the caller's
        // earlier value.
        value = 0;
        return dateIn(DigitText{storage::SignNone}, buffer, n, leerDatum, invers, value);
    });
}
std::uint8_t TDatenFeld::LongintToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                       TDateTime &value)
{
    // Not cleared, so on a length fault or an out-of-range number value keeps what the caller
    // passed.
    return convert("LongintToDate", [&] { return dateIn(Longint, buffer, n, leerDatum, invers, value); });
}
std::uint8_t TDatenFeld::LongComp4ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                         TDateTime &value)
{
    return convert("LongComp4ToDate", [&] { return dateIn(LongComp4, buffer, n, leerDatum, invers, value); });
}
std::uint8_t TDatenFeld::Comp3ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                     TDateTime &value)
{
    return convert("Comp3ToDate", [&] { return dateIn(Packed{false}, buffer, n, leerDatum, invers, value); });
}

std::uint8_t TDatenFeld::TimeToArrchar(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    // ZeitArt picks the stored form, as in timeNumber.
    return convert("TimeToArrchar",
                   [&] { return numberOut(DigitText{storage::SignNone}, timeNumber(value, zeitArt), buffer, n); });
}
std::uint8_t TDatenFeld::TimeToLongint(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return convert("TimeToLongint", [&] { return numberOut(Longint, timeNumber(value, zeitArt), buffer, n); });
}
std::uint8_t TDatenFeld::TimeToLongComp4(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return convert("TimeToLongComp4", [&] { return numberOut(LongComp4, timeNumber(value, zeitArt), buffer, n); });
}
std::uint8_t TDatenFeld::TimeToComp3(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return convert("TimeToComp3", [&] { return numberOut(Packed{false}, timeNumber(value, zeitArt), buffer, n); });
}
std::uint8_t TDatenFeld::ArrcharToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return convert("ArrcharToTime", [&] {
        value = 0;
        return timeIn(DigitText{storage::SignNone}, buffer, n, zeitArt, value);
    });
}
std::uint8_t TDatenFeld::LongintToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return convert("LongintToTime", [&] { return timeIn(Longint, buffer, n, zeitArt, value); });
}
std::uint8_t TDatenFeld::LongComp4ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return convert("LongComp4ToTime", [&] {
        // Cleared first, unlike LongintToTime, so a read fault leaves 0.
        value = 0;
        return timeIn(LongComp4, buffer, n, zeitArt, value);
    });
}
std::uint8_t TDatenFeld::Comp3ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return convert("Comp3ToTime", [&] {
        value = 0;
        return timeIn(Packed{false}, buffer, n, zeitArt, value);
    });
}

// ---- integer pairs

std::uint8_t TDatenFeld::IntegerPairToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first,
                                              std::int32_t &second)
{
    // Both numbers are 0 after a wrong length.
    return convert("IntegerPairToIntPair", [&] { return pairIn(IntPair, buffer, n, first, second); });
}
std::uint8_t TDatenFeld::IntPairToIntegerPair(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n)
{
    // The first number must fit 16 bits, and the second is written as a 32-bit integer in either
    // code.
    return convert("IntPairToIntegerPair", [&] { return pairOut(IntPair, first, second, buffer, n); });
}
std::uint8_t TDatenFeld::IntPairComp4ToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first,
                                               std::int32_t &second)
{
    return convert("IntPairComp4ToIntPair", [&] { return pairIn(IntPairComp4, buffer, n, first, second); });
}
std::uint8_t TDatenFeld::IntPairToIntPairComp4(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n)
{
    return convert("IntPairToIntPairComp4", [&] { return pairOut(IntPairComp4, first, second, buffer, n); });
}

// ---- characters

std::uint8_t TDatenFeld::StringToArrchar(const QString &s, std::uint8_t *buffer, std::uint8_t flags, int n)
{
    return convert("StringToArrchar", [&]() -> Fault {
        // Unless the raw flag is set, trailing blanks and control characters are dropped before
        // the length check, so "AB  " fits a width of 2.
        QString t = (flags & sfRoh) ? s : records::trimRightControls(s);
        // Text too long for the buffer is rejected before any byte is written.
        if (t.size() > n)
            return {654, 48};
        // Leading spaces become zeros up to the first other character: "  12" becomes "0012".
        if (flags & sfNullenAuffuellen) {
            for (qsizetype i = 0; i < t.size() && t.at(i) == u' '; ++i)
                t[i] = u'0';
        }
        if ((flags & sfZiffern) && !allDigits(t))
            return {650, 49};
        // With right alignment, digit or zero-fill text is padded with '0' and other text with
        // spaces: "12" at width 5 gives "00012".
        if ((flags & sfRechtsbuendig) && t.size() < n) {
            const QChar fill = (flags & (sfZiffern | sfNullenAuffuellen)) ? u'0' : u' ';
            t.prepend(QString(n - t.size(), fill));
        }
        const QByteArray bytes = win::toWin1252(t);
        std::copy(bytes.cbegin(), bytes.cend(), buffer);
        // The rest of the buffer is filled after the text, with '0' for digit text. Without right
        // alignment, "12" as digits at width 5 therefore becomes "12000".
        std::fill(buffer + bytes.size(), buffer + n, std::uint8_t((flags & sfZiffern) ? '0' : ' '));
        return {};
    });
}

std::uint8_t TDatenFeld::ArrcharToString(const std::uint8_t *buffer, int n, std::uint8_t flags, QString &value)
{
    return convert("ArrcharToString", [&]() -> Fault {
        // The caller's string is cleared first, so every early return leaves it empty.
        value.clear();
        int length = n;
        if (!(flags & sfRoh)) {
            // Trailing spaces and NUL bytes are dropped unless the raw flag is set. A buffer of
            // only blanks gives empty text without error.
            while (length > 0 && (buffer[length - 1] == ' ' || buffer[length - 1] == 0))
                --length;
        }
        if (length <= 0)
            return {};
        value = win::fromWin1252(QByteArrayView(buffer, length));
        // A non-digit gives 650/8, but value keeps the decoded text.
        if ((flags & sfZiffern) && !allDigits(value))
            return {650, 8};
        // Leading zeros become spaces: "0012" becomes "  12", and combined with left trimming it
        // becomes "12".
        if (flags & sfNullenWeg) {
            for (qsizetype i = 0; i < value.size() && value.at(i) == u'0'; ++i)
                value[i] = u' ';
        }
        if ((flags & sfLinksTrimmen) && !(flags & sfRoh))
            value = records::trimLeftControls(value);
        return {};
    });
}
