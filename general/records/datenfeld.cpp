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

static const QString DtaClass = QStringLiteral("DTACLASS");

namespace records {

static bool isControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

QString trimRightControls(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isControlOrBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString trimLeftControls(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isControlOrBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

unsigned char byteOf(QChar c)
{
    return win::unicodeToWin1252(c.unicode());
}

int compareBytes(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int d = int(byteOf(a[i])) - int(byteOf(b[i]));
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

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

TDatenFeld::TDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp, std::uint8_t SpeicherArt)
    : DataMenge(AOwner), FeldName(FeldName), Domaene(Domaene), FeldBez(FeldBez), FeldTyp(FeldTyp), Muss(Muss),
      Aenderbar(Aenderbar), SpeicherArt(SpeicherArt)
{
    try {
        DataMenge->Felder()->Add(this);
    } catch (...) {
        // The destructor does not run for a constructor that fails: leave no dangling entry behind.
        DataMenge->Felder()->remove(this);
        throw;
    }
}

TDatenFeld::~TDatenFeld()
{
    if (!DataMenge)
        return;
    if (m_inFieldList && DataMenge->Felder())
        DataMenge->Felder()->remove(this);
    if (KeyNummern != 0 && DataMenge->KeyFelder())
        DataMenge->KeyFelder()->remove(this);
}

int TDatenFeld::GetIndex() const
{
    return DataMenge->Felder()->IndexOf(this);
}

void TDatenFeld::SetKeySegs(TKeyNummern Keys, const std::vector<std::uint8_t> &Segs)
{
    KeyNummern = Keys;
    KeySegs = Segs;
    DataMenge->KeyFelder()->Add(this);
}

int TDatenFeld::GetKeySeg(int KeyNr) const
{
    if (KeyNr < 0 || KeyNr > 31 || !(KeyNummern & (TKeyNummern(1) << KeyNr)))
        return -1;
    const int below = std::popcount(KeyNummern & ((TKeyNummern(1) << KeyNr) - 1));
    if (std::size_t(below) >= KeySegs.size())
        return -1; // fewer segment positions than member keys: the key is not usable
    return KeySegs[std::size_t(below)];
}

QString TDatenFeld::GetNamePath() const
{
    QString path = FeldName;
    for (const TDataMenge *set = DataMenge; set && set->Parent; set = set->Parent)
        path = set->Name + u'.' + path;
    return path;
}

// ---- validation ------------------------------------------------------------------------------

void TDatenFeld::storeValidation(std::uint8_t mode, bool failed)
{
    if (mode == 1 || mode == 2)
        UngueltigSchreiben = failed ? 1 : 0;
    else
        Ungueltig = failed ? 1 : 0;
}

bool TDatenFeld::StandardValidate(std::uint8_t mode, bool &Weiter)
{
    const bool changed = WertGeaendert();
    if (mode == 1 && !changed) {
        UngueltigSchreiben = 2;
        Weiter = false;
        return true;
    }
    bool failed = false;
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
    Weiter = !failed && !empty;
    return !failed;
}

void TDatenFeld::validationError(int number, int subStatus, const FormatArgs &moreParams)
{
    FormatArgs params{FeldBez};
    params.insert(params.end(), moreParams.begin(), moreParams.end());
    DataMenge->ErrorSet(number, 11010, subStatus, params);
}

std::uint8_t TDatenFeld::dataError(int number, int subStatus, int status)
{
    DataMenge->ErrorSet(number, status, subStatus, {FeldBez});
    return TDatenFeld::StatusDataError;
}

std::uint8_t TDatenFeld::recordFault(Fault fault)
{
    return fault ? dataError(fault.number, fault.subStatus) : TDatenFeld::StatusOk;
}

// ---- programmer-error defaults --------------------------------------------------------------------

void TDatenFeld::notImplemented(const char *operation) const
{
    GlobalInfo->CheckRaiseParams(ClassName() + u'.' + QLatin1String(operation), {QString::fromLatin1(operation)},
                                 nullptr, nullptr, 1000, DtaClass);
    throw EQORException(GlobalInfo); // not reached: CheckRaiseParams raises with a message pending
}

void TDatenFeld::programmerError(const char *operation, int number) const
{
    GlobalInfo->CheckRaiseParams(ClassName() + u'.' + QLatin1String(operation), {FeldBez}, nullptr, nullptr, number,
                                 DtaClass);
    throw EQORException(GlobalInfo);
}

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

// ---- digit text and packed decimal ----------------------------------------------------------------

// The exception convention of the conversion routines: context "TDatenFeld.<routine>".
template <typename F> static std::uint8_t routine(const char *name, F &&body)
{
    try {
        return body();
    } catch (...) {
        GlobalInfo->HandleException(QStringLiteral("TDatenFeld.") + QLatin1String(name), std::current_exception(),
                                    /*reraise=*/true);
    }
    return TDatenFeld::StatusDataError;
}

std::uint8_t TDatenFeld::ArrcharToDigitString(const std::uint8_t *buffer, int n, int signType, std::string &digits,
                                              bool &negative)
{
    return routine("ArrcharToDigitString",
                   [&] { return recordFault(storage::arrcharToDigitString(buffer, n, signType, digits, negative)); });
}

std::uint8_t TDatenFeld::DigitStringToArrchar(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                              int signType)
{
    return routine("DigitStringToArrchar",
                   [&] { return recordFault(storage::digitStringToArrchar(digits, negative, buffer, n, signType)); });
}

std::uint8_t TDatenFeld::Comp3ToDigitString(const std::uint8_t *buffer, int n, bool isSigned, std::string &digits,
                                            bool &negative)
{
    return routine("Comp3ToDigitString",
                   [&] { return recordFault(storage::comp3ToDigitString(buffer, n, isSigned, digits, negative)); });
}

std::uint8_t TDatenFeld::DigitStringToComp3(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                            bool isSigned)
{
    return routine("DigitStringToComp3",
                   [&] { return recordFault(storage::digitStringToComp3(digits, negative, buffer, n, isSigned)); });
}

std::uint8_t TDatenFeld::ArrcharToInteger(const std::uint8_t *buffer, int n, int signType, std::int32_t &value)
{
    return routine("ArrcharToInteger", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (ArrcharToDigitString(buffer, n, signType, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToInt32(digits, negative, value))
            return dataError(652, 7);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::ArrcharToInt64(const std::uint8_t *buffer, int n, int signType, std::int64_t &value)
{
    return routine("ArrcharToInt64", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (ArrcharToDigitString(buffer, n, signType, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToInt64(digits, negative, value))
            return dataError(652, 6);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::ArrcharToFloat(const std::uint8_t *buffer, int n, int signType, int nachkomma,
                                        long double &value)
{
    return routine("ArrcharToFloat", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (ArrcharToDigitString(buffer, n, signType, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToFloat(digits, negative, nachkomma, value))
            return dataError(651, 5);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToArrchar(std::int32_t value, std::uint8_t *buffer, int n, int signType)
{
    return routine("IntegerToArrchar",
                   [&] { return DigitStringToArrchar(storage::absDigits(value), value < 0, buffer, n, signType); });
}

std::uint8_t TDatenFeld::Int64ToArrchar(std::int64_t value, std::uint8_t *buffer, int n, int signType)
{
    return routine("Int64ToArrchar",
                   [&] { return DigitStringToArrchar(storage::absDigits(value), value < 0, buffer, n, signType); });
}

std::uint8_t TDatenFeld::FloatToArrchar(long double value, int nachkomma, std::uint8_t *buffer, int n, int signType)
{
    return routine("FloatToArrchar", [&]() -> std::uint8_t {
        const std::optional<std::string> digits = storage::floatDigits(value, nachkomma);
        if (!digits)
            return dataError(655, 19);
        return DigitStringToArrchar(*digits, value < 0, buffer, n, signType);
    });
}

std::uint8_t TDatenFeld::Comp3ToInteger(const std::uint8_t *buffer, int n, bool isSigned, std::int32_t &value)
{
    return routine("Comp3ToInteger", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (Comp3ToDigitString(buffer, n, isSigned, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToInt32(digits, negative, value))
            return dataError(652, 14);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Comp3ToInt64(const std::uint8_t *buffer, int n, bool isSigned, std::int64_t &value)
{
    return routine("Comp3ToInt64", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (Comp3ToDigitString(buffer, n, isSigned, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToInt64(digits, negative, value))
            return dataError(652, 13);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Comp3ToFloat(const std::uint8_t *buffer, int n, bool isSigned, int nachkomma,
                                      long double &value)
{
    return routine("Comp3ToFloat", [&]() -> std::uint8_t {
        value = 0;
        std::string digits;
        bool negative = false;
        if (Comp3ToDigitString(buffer, n, isSigned, digits, negative) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        if (!storage::digitsToFloat(digits, negative, nachkomma, value))
            return dataError(651, 12);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToComp3(std::int32_t value, std::uint8_t *buffer, int n, bool isSigned)
{
    return routine("IntegerToComp3",
                   [&] { return DigitStringToComp3(storage::absDigits(value), value < 0, buffer, n, isSigned); });
}

std::uint8_t TDatenFeld::Int64ToComp3(std::int64_t value, std::uint8_t *buffer, int n, bool isSigned)
{
    return routine("Int64ToComp3",
                   [&] { return DigitStringToComp3(storage::absDigits(value), value < 0, buffer, n, isSigned); });
}

std::uint8_t TDatenFeld::FloatToComp3(long double value, int nachkomma, std::uint8_t *buffer, int n, bool isSigned)
{
    return routine("FloatToComp3", [&]() -> std::uint8_t {
        const std::optional<std::string> digits = storage::floatDigits(value, nachkomma);
        if (!digits)
            return dataError(655, 20);
        return DigitStringToComp3(*digits, value < 0, buffer, n, isSigned);
    });
}

// ---- fixed-width integers -------------------------------------------------------------------------

// Reads a little-endian (or, reversed, big-endian) integer of `width` bytes after the length check.
static std::int64_t readInteger(const std::uint8_t *buffer, int width, bool bigEndian, bool isSigned)
{
    std::uint8_t copy[8];
    std::copy(buffer, buffer + width, copy);
    if (bigEndian)
        ReverseBytes(copy, std::size_t(width));
    return storage::readLittleEndian(copy, width, isSigned);
}

static void writeInteger(std::int64_t value, std::uint8_t *buffer, int width, bool bigEndian)
{
    storage::writeLittleEndian(value, buffer, width);
    if (bigEndian)
        ReverseBytes(buffer, std::size_t(width));
}

std::uint8_t TDatenFeld::ByteToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return routine("ByteToInteger", [&]() -> std::uint8_t {
        value = 0;
        if (n != 1)
            return dataError(656, 45);
        value = buffer[0];
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToByte(std::int32_t value, std::uint8_t *buffer, int n)
{
    return routine("IntegerToByte", [&]() -> std::uint8_t {
        if (n != 1)
            return dataError(656, 35);
        if (value < 0 || value > 255) {
            buffer[0] = 0;
            return dataError(657, 36);
        }
        buffer[0] = std::uint8_t(value);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::SmallintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return routine("SmallintToInteger", [&]() -> std::uint8_t {
        value = 0;
        if (n != 2)
            return dataError(656, 45);
        value = std::int32_t(readInteger(buffer, 2, false, true));
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::SmallComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return routine("SmallComp4ToInteger", [&]() -> std::uint8_t {
        value = 0;
        if (n != 2)
            return dataError(656, 45);
        value = std::int32_t(readInteger(buffer, 2, true, true));
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToSmallint(std::int32_t value, std::uint8_t *buffer, int n)
{
    return routine("IntegerToSmallint", [&]() -> std::uint8_t {
        if (n != 2)
            return dataError(656, 35);
        if (value < -32768 || value > 32767) {
            writeInteger(0, buffer, 2, false);
            return dataError(657, 36);
        }
        writeInteger(value, buffer, 2, false);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToSmallComp4(std::int32_t value, std::uint8_t *buffer, int n)
{
    return routine("IntegerToSmallComp4", [&]() -> std::uint8_t {
        const std::uint8_t status = IntegerToSmallint(value, buffer, n);
        if (n == 2)
            ReverseBytes(buffer, 2);
        return status;
    });
}

std::uint8_t TDatenFeld::LongintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return routine("LongintToInteger", [&]() -> std::uint8_t {
        value = 0;
        if (n != 4)
            return dataError(656, 42);
        value = std::int32_t(readInteger(buffer, 4, false, true));
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::LongComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value)
{
    return routine("LongComp4ToInteger", [&]() -> std::uint8_t {
        value = 0;
        if (n != 4)
            return dataError(656, 42);
        value = std::int32_t(readInteger(buffer, 4, true, true));
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToLongint(std::int32_t value, std::uint8_t *buffer, int n)
{
    return routine("IntegerToLongint", [&]() -> std::uint8_t {
        if (n != 4)
            return dataError(656, 34);
        writeInteger(value, buffer, 4, false);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntegerToLongComp4(std::int32_t value, std::uint8_t *buffer, int n)
{
    return routine("IntegerToLongComp4", [&]() -> std::uint8_t {
        if (n != 4)
            return dataError(656, 34);
        writeInteger(value, buffer, 4, true);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Integer64ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value)
{
    return routine("Integer64ToInt64", [&]() -> std::uint8_t {
        value = 0;
        if (n != 8)
            return dataError(656, 32);
        value = readInteger(buffer, 8, false, true);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Int64Comp4ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value)
{
    return routine("Int64Comp4ToInt64", [&]() -> std::uint8_t {
        value = 0;
        if (n != 8)
            return dataError(656, 32);
        value = readInteger(buffer, 8, true, true);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Int64ToInteger64(std::int64_t value, std::uint8_t *buffer, int n)
{
    return routine("Int64ToInteger64", [&]() -> std::uint8_t {
        if (n != 8)
            return dataError(656, 31);
        writeInteger(value, buffer, 8, false);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::Int64ToInt64Comp4t(std::int64_t value, std::uint8_t *buffer, int n)
{
    return routine("Int64ToInt64Comp4t", [&]() -> std::uint8_t {
        if (n != 8)
            return dataError(656, 31);
        writeInteger(value, buffer, 8, true);
        return TDatenFeld::StatusOk;
    });
}

// ---- decimal numbers in fixed-width codes -----------------------------------------------------------

// Decoding: the integer divided by 10^nachkomma.
template <typename Int>
static std::uint8_t scaledIn(std::uint8_t status, Int integer, int nachkomma, long double &value)
{
    value = status == TDatenFeld::StatusOk ? (long double)integer / Power10(nachkomma) : 0;
    return status;
}

std::uint8_t TDatenFeld::SmallintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int32_t i = 0;
    const std::uint8_t status = SmallintToInteger(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

std::uint8_t TDatenFeld::SmallComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int32_t i = 0;
    const std::uint8_t status = SmallComp4ToInteger(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

std::uint8_t TDatenFeld::LongintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int32_t i = 0;
    const std::uint8_t status = LongintToInteger(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

std::uint8_t TDatenFeld::LongComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int32_t i = 0;
    const std::uint8_t status = LongComp4ToInteger(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

std::uint8_t TDatenFeld::Int64ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int64_t i = 0;
    const std::uint8_t status = Integer64ToInt64(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

std::uint8_t TDatenFeld::Int64Comp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value)
{
    std::int64_t i = 0;
    const std::uint8_t status = Int64Comp4ToInt64(buffer, n, i);
    return scaledIn(status, i, nachkomma, value);
}

// Encoding: value * 10^nachkomma rounded half to even, then the integer routine of the code.
std::uint8_t TDatenFeld::FloatToSmallint(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 29);
    if (i < -32768 || i > 32767)
        return dataError(655, 30);
    return IntegerToSmallint(std::int32_t(i), buffer, n);
}

std::uint8_t TDatenFeld::FloatToSmallComp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 27);
    if (i < -32768 || i > 32767)
        return dataError(655, 28);
    return IntegerToSmallComp4(std::int32_t(i), buffer, n);
}

std::uint8_t TDatenFeld::FloatToLongint(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 25);
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        return dataError(655, 26);
    return IntegerToLongint(std::int32_t(i), buffer, n);
}

std::uint8_t TDatenFeld::FloatToLongComp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 23);
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        return dataError(655, 24);
    return IntegerToLongComp4(std::int32_t(i), buffer, n);
}

std::uint8_t TDatenFeld::FloatToInt64(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 21);
    return Int64ToInteger64(i, buffer, n);
}

std::uint8_t TDatenFeld::FloatToInt64Comp4(long double value, int nachkomma, std::uint8_t *buffer, int n)
{
    std::int64_t i = 0;
    if (!storage::scaleRoundHalfEven(value, nachkomma, i))
        return dataError(655, 22);
    return Int64ToInt64Comp4t(i, buffer, n);
}

// ---- dates and times ---------------------------------------------------------------------------

// The stored number of a date: 0 for the empty date, else yyyymmdd, inverted as 100000000 - yyyymmdd.
static std::int32_t dateNumber(TDateTime value, TDateTime leerDatum, bool invers)
{
    if (value == leerDatum)
        return 0;
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    const std::int32_t number = year * 10000 + month * 100 + day;
    return invers ? 100000000 - number : number;
}

// The date of a stored number; writes `value` only where the rules say so.
static Fault dateFromNumber(std::int32_t number, TDateTime leerDatum, bool invers, TDateTime &value)
{
    if (number == 0) {
        value = leerDatum;
        return {};
    }
    std::int64_t n = number;
    if (invers) {
        n = 100000000 - n;
        if (n > std::numeric_limits<std::int32_t>::max())
            return {658, 401};
    }
    if (n == 0) {
        value = 0;
        return {};
    }
    if (n < 0 || n > 99999999)
        return {658, 402};
    TDateTime date = 0;
    if (!TryEncodeDate(int(n / 10000), int(n % 10000 / 100), int(n % 100), date)) {
        value = 0;
        return {658, 41};
    }
    value = date;
    return {};
}

// The stored number of a time of day by ZeitArt.
static std::int32_t timeNumber(TDateTime value, int zeitArt)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    const std::int32_t t = hour * 1000000 + minute * 10000 + second * 100 + msec / 10;
    switch (zeitArt) {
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

static Fault timeFromNumber(std::int32_t number, int zeitArt, TDateTime &value)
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
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max()) {
        value = 0;
        return {660, 431};
    }
    if (t == 0) {
        value = 0;
        return {};
    }
    if (t < 0 || t > 99999999)
        return {660, 432};
    TDateTime time = 0;
    if (!TryEncodeTime(int(t / 1000000), int(t % 1000000 / 10000), int(t % 10000 / 100), int(t % 100 * 10), time)) {
        value = 0;
        return {660, 44};
    }
    value = time;
    return {};
}

std::uint8_t TDatenFeld::DateToLongint(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return routine("DateToLongint", [&] { return IntegerToLongint(dateNumber(value, leerDatum, invers), buffer, n); });
}

std::uint8_t TDatenFeld::DateToLongComp4(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return routine("DateToLongComp4",
                   [&] { return IntegerToLongComp4(dateNumber(value, leerDatum, invers), buffer, n); });
}

std::uint8_t TDatenFeld::DateToArrchar(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return routine("DateToArrchar", [&] {
        return IntegerToArrchar(dateNumber(value, leerDatum, invers), buffer, n, storage::SignNone);
    });
}

std::uint8_t TDatenFeld::DateToComp3(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n)
{
    return routine("DateToComp3",
                   [&] { return IntegerToComp3(dateNumber(value, leerDatum, invers), buffer, n, false); });
}

std::uint8_t TDatenFeld::LongintToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                       TDateTime &value)
{
    return routine("LongintToDate", [&]() -> std::uint8_t {
        std::int32_t number = 0;
        if (LongintToInteger(buffer, n, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(dateFromNumber(number, leerDatum, invers, value));
    });
}

std::uint8_t TDatenFeld::LongComp4ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                         TDateTime &value)
{
    return routine("LongComp4ToDate", [&]() -> std::uint8_t {
        std::int32_t number = 0;
        if (LongComp4ToInteger(buffer, n, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(dateFromNumber(number, leerDatum, invers, value));
    });
}

std::uint8_t TDatenFeld::ArrcharToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                       TDateTime &value)
{
    return routine("ArrcharToDate", [&]() -> std::uint8_t {
        value = 0;
        std::int32_t number = 0;
        if (ArrcharToInteger(buffer, n, storage::SignNone, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(dateFromNumber(number, leerDatum, invers, value));
    });
}

std::uint8_t TDatenFeld::Comp3ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers,
                                     TDateTime &value)
{
    return routine("Comp3ToDate", [&]() -> std::uint8_t {
        std::int32_t number = 0;
        if (Comp3ToInteger(buffer, n, false, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(dateFromNumber(number, leerDatum, invers, value));
    });
}

std::uint8_t TDatenFeld::TimeToLongint(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return routine("TimeToLongint", [&] { return IntegerToLongint(timeNumber(value, zeitArt), buffer, n); });
}

std::uint8_t TDatenFeld::TimeToLongComp4(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return routine("TimeToLongComp4", [&] { return IntegerToLongComp4(timeNumber(value, zeitArt), buffer, n); });
}

std::uint8_t TDatenFeld::TimeToArrchar(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return routine("TimeToArrchar",
                   [&] { return IntegerToArrchar(timeNumber(value, zeitArt), buffer, n, storage::SignNone); });
}

std::uint8_t TDatenFeld::TimeToComp3(TDateTime value, int zeitArt, std::uint8_t *buffer, int n)
{
    return routine("TimeToComp3", [&] { return IntegerToComp3(timeNumber(value, zeitArt), buffer, n, false); });
}

std::uint8_t TDatenFeld::LongintToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return routine("LongintToTime", [&]() -> std::uint8_t {
        std::int32_t number = 0;
        if (LongintToInteger(buffer, n, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(timeFromNumber(number, zeitArt, value));
    });
}

std::uint8_t TDatenFeld::LongComp4ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return routine("LongComp4ToTime", [&]() -> std::uint8_t {
        value = 0;
        std::int32_t number = 0;
        if (LongComp4ToInteger(buffer, n, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(timeFromNumber(number, zeitArt, value));
    });
}

std::uint8_t TDatenFeld::ArrcharToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return routine("ArrcharToTime", [&]() -> std::uint8_t {
        value = 0;
        std::int32_t number = 0;
        if (ArrcharToInteger(buffer, n, storage::SignNone, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(timeFromNumber(number, zeitArt, value));
    });
}

std::uint8_t TDatenFeld::Comp3ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value)
{
    return routine("Comp3ToTime", [&]() -> std::uint8_t {
        value = 0;
        std::int32_t number = 0;
        if (Comp3ToInteger(buffer, n, false, number) != TDatenFeld::StatusOk)
            return TDatenFeld::StatusDataError;
        return recordFault(timeFromNumber(number, zeitArt, value));
    });
}

// ---- integer pairs ------------------------------------------------------------------------------

static void readPair(const std::uint8_t *buffer, bool bigEndian, std::int32_t &first, std::int32_t &second)
{
    first = std::int32_t(readInteger(buffer, 2, bigEndian, true));
    second = std::int32_t(readInteger(buffer + 2, 4, bigEndian, true));
}

std::uint8_t TDatenFeld::IntegerPairToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first,
                                              std::int32_t &second)
{
    return routine("IntegerPairToIntPair", [&]() -> std::uint8_t {
        first = second = 0;
        if (n != 6)
            return dataError(656, 33);
        readPair(buffer, false, first, second);
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::IntPairComp4ToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first,
                                               std::int32_t &second)
{
    return routine("IntPairComp4ToIntPair", [&]() -> std::uint8_t {
        first = second = 0;
        if (n != 6)
            return dataError(656, 37);
        readPair(buffer, true, first, second);
        return TDatenFeld::StatusOk;
    });
}

// A first number outside 16 bits is written as 0; the second is written in any case.
static Fault writePair(std::int32_t first, std::int32_t second, std::uint8_t *buffer, bool bigEndian)
{
    Fault fault;
    if (first < -32768 || first > 32767) {
        first = 0;
        fault = {657, 36};
    }
    writeInteger(first, buffer, 2, bigEndian);
    writeInteger(second, buffer + 2, 4, bigEndian);
    return fault;
}

std::uint8_t TDatenFeld::IntPairToIntegerPair(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n)
{
    return routine("IntPairToIntegerPair", [&]() -> std::uint8_t {
        if (n != 6)
            return dataError(656, 38);
        return recordFault(writePair(first, second, buffer, false));
    });
}

std::uint8_t TDatenFeld::IntPairToIntPairComp4(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n)
{
    return routine("IntPairToIntPairComp4", [&]() -> std::uint8_t {
        if (n != 6)
            return dataError(656, 39);
        return recordFault(writePair(first, second, buffer, true));
    });
}

// ---- characters ---------------------------------------------------------------------------------

static bool allDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::uint8_t TDatenFeld::StringToArrchar(const QString &s, std::uint8_t *buffer, std::uint8_t flags, int n)
{
    return routine("StringToArrchar", [&]() -> std::uint8_t {
        QString t = (flags & sfRoh) ? s : records::trimRightControls(s);
        if (t.size() > n)
            return dataError(654, 48);
        if (flags & sfNullenAuffuellen) {
            for (qsizetype i = 0; i < t.size() && t.at(i) == u' '; ++i)
                t[i] = u'0';
        }
        if ((flags & sfZiffern) && !allDigits(t))
            return dataError(650, 49);
        if ((flags & sfRechtsbuendig) && t.size() < n) {
            const QChar fill = (flags & (sfZiffern | sfNullenAuffuellen)) ? u'0' : u' ';
            t.prepend(QString(n - t.size(), fill));
        }
        const QByteArray bytes = win::toWin1252(t);
        std::copy(bytes.cbegin(), bytes.cend(), buffer);
        std::fill(buffer + bytes.size(), buffer + n, std::uint8_t((flags & sfZiffern) ? '0' : ' '));
        return TDatenFeld::StatusOk;
    });
}

std::uint8_t TDatenFeld::ArrcharToString(const std::uint8_t *buffer, int n, std::uint8_t flags, QString &value)
{
    return routine("ArrcharToString", [&]() -> std::uint8_t {
        value.clear();
        int length = n;
        if (!(flags & sfRoh)) {
            while (length > 0 && (buffer[length - 1] == ' ' || buffer[length - 1] == 0))
                --length;
        }
        if (length <= 0)
            return TDatenFeld::StatusOk;
        value = win::fromWin1252(QByteArrayView(buffer, length));
        if ((flags & sfZiffern) && !allDigits(value))
            return dataError(650, 8);
        if (flags & sfNullenWeg) {
            for (qsizetype i = 0; i < value.size() && value.at(i) == u'0'; ++i)
                value[i] = u' ';
        }
        if ((flags & sfLinksTrimmen) && !(flags & sfRoh))
            value = records::trimLeftControls(value);
        return TDatenFeld::StatusOk;
    });
}
