// TDatenFeld: the abstract typed field of a record. It keeps one column's value in memory, knows how the
// value is encoded in the fixed-width record buffer (its storage code), how input controls show it (its
// display kind), whether it is required or changeable, which keys it is a segment of, and how it
// validates and filters its value. The typed families derive from it.
//
// Ownership and lists: a field is created with its record set as owner and enters the record set's
// field list at once; a key-segment field enters the key list too when SetKeySegs stores its key
// membership. The record set frees its fields. A field that is destroyed in any other way (a constructor
// that fails after the field joined its lists) takes itself out of both lists, so no list ever holds a
// dangling field.
//
// Construction pattern (every family and every record definition follows it): C++ constructors never
// reach overrides of the class being built, so a constructor only stores and joins lists, and calls no
// virtual operation of its own object. Where a family must check an argument before the field joins its
// record set, it checks it in the argument list of the base constructor (TStringDatenFeld's display kind).
// Work that needs the finished object's overrides belongs to the record set's construction step
// (TDataMenge::constructionStep, run by the most derived class; datamenge.h describes it).
//
// Errors: data errors (conversions 650..660, validation 662..671) are never raised; they land in the
// record set's error state (first error wins) and the operation returns status 1. Programmer errors
// (group "DTACLASS") raise EQORException at once through the message service.
//
// Values: text is QString and becomes Windows-1252 bytes (one byte per character) only at the buffer.
// The extended type of decimal fields is long double; date and time values are TDateTime (days since
// 30 December 1899 with the time as fraction).
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/format.h"
#include "general/foundation/qorfeldtyp.h"
#include "general/records/storagecodes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TDataMenge;

// A field's answer to its filter (one byte).
enum TFilterValidateResult : std::uint8_t {
    fvSmaller = 0,  // below the filter
    fvGreater = 1,  // above the filter
    fvNotOk = 2,    // outside, neither below nor above
    fvOk = 3,       // passes
    fvUniqueOk = 4, // passes, and the filter admits exactly one value
};

// Set of key numbers 0..31: bit k stands for key k.
using TKeyNummern = std::uint32_t;

// String flags: conversion switches between the value and the record buffer.
enum : std::uint8_t {
    sfZiffern = 0x01,          // only "0"-"9"; the rest of the field filled with "0" instead of blanks
    sfNullenWeg = 0x02,        // reading: leading "0" become blanks
    sfNullenAuffuellen = 0x04, // writing: leading blanks become "0"
    sfLinksTrimmen = 0x08,     // reading: leading blanks and control characters removed (not with sfRoh)
    sfRechtsbuendig = 0x10,    // writing: right-aligned, padded with "0" (with 0x01 or 0x04) or blanks
    sfRoh = 0x20,              // the value is not trimmed; reading takes all n bytes
};

class TDatenFeld
{
public:
    TDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene, bool Muss,
               bool Aenderbar, TQORFeldTyp FeldTyp, std::uint8_t SpeicherArt);
    virtual ~TDatenFeld();
    TDatenFeld(const TDatenFeld &) = delete;
    TDatenFeld &operator=(const TDatenFeld &) = delete;

    // Statuses of the conversion routines, BinaryGet and BinaryPut.
    static constexpr std::uint8_t StatusOk = 0;
    static constexpr std::uint8_t StatusDataError = 1;

    // The class name as messages show it ("TIntegerDatenFeld").
    virtual QString ClassName() const { return QStringLiteral("TDatenFeld"); }

    // Value accessors; the base raises programmer error 1000 with the operation's name.
    virtual QChar GetCharWert();
    virtual TDateTime GetDateTimeWert();
    virtual long double GetFloatWert();
    virtual std::int64_t GetInt64Wert();
    virtual std::int32_t GetIntegerWert();
    virtual QString GetStringWert();
    virtual void SetCharWert(QChar c);
    virtual void SetDateTimeWert(TDateTime d);
    virtual void SetFloatWert(long double x);
    virtual void SetInt64Wert(std::int64_t v);
    virtual void SetIntegerWert(std::int32_t v);
    virtual void SetStringWert(const QString &s);

    virtual QString GetFilterString() = 0;
    virtual QString GetFilterStringMin() = 0;
    virtual QString GetFilterStringMax() = 0;
    virtual void SetFilterString(const QString &s) = 0;
    virtual void SetFilterStringMin(const QString &s) = 0;
    virtual void SetFilterStringMax(const QString &s) = 0;
    virtual bool KeyWertGesetzt() { return false; }
    virtual bool FilterAktiv() = 0;
    virtual bool IstLeerWert() = 0;
    virtual bool WertGeaendert() = 0;
    virtual TFilterValidateResult FilterValidate() = 0;
    // Mode 1 validates for an update, 2 for an insert, any other value is a general check.
    virtual bool Validate(std::uint8_t mode) = 0;
    virtual void WertNachKeyWert() {}
    virtual void WertNachLetztenWert() = 0;
    virtual void Restore() = 0;
    virtual void KeyWertClear() {}
    virtual void FilterClear() = 0;
    virtual void Clear() = 0;
    virtual void WertLeeren() = 0;
    virtual void BinaryPut(std::uint8_t *buffer, int length) = 0;
    virtual void BinaryGet(const std::uint8_t *buffer, int length) = 0;
    // Mode 0 writes the key value, 1 the filter's lower bound, 2 its upper bound. The base raises
    // programmer error 1000; the key-segment variants implement it.
    virtual void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length);

    // Position in the record set's field list, from 0.
    int GetIndex() const;
    // Stores the key membership (one segment position per member key, ascending key number) and enters
    // the field into the record set's key list.
    void SetKeySegs(TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    // Segment position in key KeyNr, -1 when the field is no segment of it.
    int GetKeySeg(int KeyNr) const;
    bool IsKeySegment() const { return KeyNummern != 0; }
    // FeldName, preceded by "<Name>." of the owning record set and of every further enclosing record set
    // as long as the one in hand has a parent. The record sets' internal names are used (not their
    // captions), the same names that the field list's name table and the messages use.
    QString GetNamePath() const;
    // The common first step of every Validate: changeable (662) and required (663) checks. Weiter
    // tells whether the family's own checks are to run (not for an unchanged value in mode 1, a failed
    // check, or an empty value).
    bool StandardValidate(std::uint8_t mode, bool &Weiter);

    // Conversion routines of the record buffer. Each returns StatusOk, or StatusDataError after recording
    // the data error (status 11000, the caption as parameter) in the record set; a failed encoding leaves
    // the buffer unwritten unless noted, a failed decoding leaves 0 in its output unless noted.
    // Digit text (storage codes 1..5 as sign types 0..4).
    std::uint8_t ArrcharToDigitString(const std::uint8_t *buffer, int n, int signType, std::string &digits,
                                      bool &negative);
    std::uint8_t DigitStringToArrchar(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                      int signType);
    std::uint8_t Comp3ToDigitString(const std::uint8_t *buffer, int n, bool isSigned, std::string &digits,
                                    bool &negative);
    std::uint8_t DigitStringToComp3(const std::string &digits, bool negative, std::uint8_t *buffer, int n,
                                    bool isSigned);
    std::uint8_t ArrcharToInteger(const std::uint8_t *buffer, int n, int signType, std::int32_t &value);
    std::uint8_t ArrcharToInt64(const std::uint8_t *buffer, int n, int signType, std::int64_t &value);
    std::uint8_t ArrcharToFloat(const std::uint8_t *buffer, int n, int signType, int nachkomma, long double &value);
    std::uint8_t ArrcharToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers, TDateTime &value);
    std::uint8_t ArrcharToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value);
    std::uint8_t IntegerToArrchar(std::int32_t value, std::uint8_t *buffer, int n, int signType);
    std::uint8_t Int64ToArrchar(std::int64_t value, std::uint8_t *buffer, int n, int signType);
    std::uint8_t FloatToArrchar(long double value, int nachkomma, std::uint8_t *buffer, int n, int signType);
    std::uint8_t DateToArrchar(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n);
    std::uint8_t TimeToArrchar(TDateTime value, int zeitArt, std::uint8_t *buffer, int n);
    // Packed decimal (codes 13 unsigned, 14 signed).
    std::uint8_t Comp3ToInteger(const std::uint8_t *buffer, int n, bool isSigned, std::int32_t &value);
    std::uint8_t Comp3ToInt64(const std::uint8_t *buffer, int n, bool isSigned, std::int64_t &value);
    std::uint8_t Comp3ToFloat(const std::uint8_t *buffer, int n, bool isSigned, int nachkomma, long double &value);
    // Dates and times in packed decimal are always unsigned. Comp3ToDate leaves `value` where the date
    // rules say so.
    std::uint8_t Comp3ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers, TDateTime &value);
    std::uint8_t Comp3ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value);
    std::uint8_t IntegerToComp3(std::int32_t value, std::uint8_t *buffer, int n, bool isSigned);
    std::uint8_t Int64ToComp3(std::int64_t value, std::uint8_t *buffer, int n, bool isSigned);
    std::uint8_t FloatToComp3(long double value, int nachkomma, std::uint8_t *buffer, int n, bool isSigned);
    std::uint8_t DateToComp3(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n);
    std::uint8_t TimeToComp3(TDateTime value, int zeitArt, std::uint8_t *buffer, int n);
    // Code 6.
    std::uint8_t ByteToInteger(const std::uint8_t *buffer, int n, std::int32_t &value);
    // Writes 0 and records 657 for a value outside 0..255.
    std::uint8_t IntegerToByte(std::int32_t value, std::uint8_t *buffer, int n);
    // Codes 7 and 8.
    std::uint8_t SmallintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value);
    // Writes 0 and records 657 for a value outside the 16-bit range.
    std::uint8_t IntegerToSmallint(std::int32_t value, std::uint8_t *buffer, int n);
    std::uint8_t SmallComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value);
    std::uint8_t IntegerToSmallComp4(std::int32_t value, std::uint8_t *buffer, int n);
    std::uint8_t SmallintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToSmallint(long double value, int nachkomma, std::uint8_t *buffer, int n);
    std::uint8_t SmallComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToSmallComp4(long double value, int nachkomma, std::uint8_t *buffer, int n);
    // Codes 9 and 10. LongintToDate and LongComp4ToDate, LongintToTime leave `value` where the date and
    // time rules say so.
    std::uint8_t LongintToInteger(const std::uint8_t *buffer, int n, std::int32_t &value);
    std::uint8_t IntegerToLongint(std::int32_t value, std::uint8_t *buffer, int n);
    std::uint8_t LongComp4ToInteger(const std::uint8_t *buffer, int n, std::int32_t &value);
    std::uint8_t IntegerToLongComp4(std::int32_t value, std::uint8_t *buffer, int n);
    std::uint8_t LongintToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToLongint(long double value, int nachkomma, std::uint8_t *buffer, int n);
    std::uint8_t LongComp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToLongComp4(long double value, int nachkomma, std::uint8_t *buffer, int n);
    std::uint8_t LongintToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers, TDateTime &value);
    std::uint8_t DateToLongint(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n);
    std::uint8_t LongComp4ToDate(const std::uint8_t *buffer, int n, TDateTime leerDatum, bool invers, TDateTime &value);
    std::uint8_t DateToLongComp4(TDateTime value, TDateTime leerDatum, bool invers, std::uint8_t *buffer, int n);
    std::uint8_t LongintToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value);
    std::uint8_t TimeToLongint(TDateTime value, int zeitArt, std::uint8_t *buffer, int n);
    std::uint8_t LongComp4ToTime(const std::uint8_t *buffer, int n, int zeitArt, TDateTime &value);
    std::uint8_t TimeToLongComp4(TDateTime value, int zeitArt, std::uint8_t *buffer, int n);
    // Codes 11 and 12.
    std::uint8_t Integer64ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value);
    std::uint8_t Int64ToInteger64(std::int64_t value, std::uint8_t *buffer, int n);
    std::uint8_t Int64Comp4ToInt64(const std::uint8_t *buffer, int n, std::int64_t &value);
    std::uint8_t Int64ToInt64Comp4t(std::int64_t value, std::uint8_t *buffer, int n);
    std::uint8_t Int64ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToInt64(long double value, int nachkomma, std::uint8_t *buffer, int n);
    std::uint8_t Int64Comp4ToFloat(const std::uint8_t *buffer, int n, int nachkomma, long double &value);
    std::uint8_t FloatToInt64Comp4(long double value, int nachkomma, std::uint8_t *buffer, int n);
    // Codes 15 and 16: a 16-bit then a 32-bit number. A wrong length sets both numbers to 0 (decoding) or
    // writes nothing (encoding); a first number outside 16 bits is written as 0 and recorded as 657,
    // the second is written in any case.
    std::uint8_t IntegerPairToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first, std::int32_t &second);
    std::uint8_t IntPairToIntegerPair(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n);
    std::uint8_t IntPairComp4ToIntPair(const std::uint8_t *buffer, int n, std::int32_t &first, std::int32_t &second);
    std::uint8_t IntPairToIntPairComp4(std::int32_t first, std::int32_t second, std::uint8_t *buffer, int n);
    // Characters of a string field (the string flags are those of TStringDatenFeld).
    std::uint8_t StringToArrchar(const QString &s, std::uint8_t *buffer, std::uint8_t flags, int n);
    std::uint8_t ArrcharToString(const std::uint8_t *buffer, int n, std::uint8_t flags, QString &value);

    // Attributes, in the order of the record model.
    TDataMenge *DataMenge; // the owning record set, not owned
    QString FeldName;      // identifier within the record set; lookups by name use it
    QString Domaene;       // data-dictionary domain, often empty
    QString FeldBez;       // caption: first parameter of every message about the field
    TQORFeldTyp FeldTyp;
    bool Muss;                           // required: an empty value fails validation
    bool Aenderbar;                      // changeable: when false a changed value fails update validation
    std::uint8_t SpeicherArt;            // storage code
    TKeyNummern KeyNummern = 0;          // keys the field is a segment of
    std::vector<std::uint8_t> KeySegs;   // segment position per member key, ascending key number
    std::uint8_t Ungueltig = 0;          // last validation in a general mode: 1 failed, 0 passed
    std::uint8_t UngueltigSchreiben = 0; // last validation in mode 1 or 2: 1 failed, 0 passed, 2 skipped
    std::uint8_t GetStatus = 0;          // last BinaryGet: 0 success, 1 data error recorded
    std::uint8_t PutStatus = 0;          // last BinaryPut: 0 success, 1 data error recorded

protected:
    // Records data error `number` (status `status`) with the caption as only parameter; returns
    // StatusDataError.
    std::uint8_t dataError(int number, int subStatus, int status = 11000);
    // Records a validation error (status 11010) with the caption and the given further parameters.
    void validationError(int number, int subStatus, const FormatArgs &moreParams = {});
    // Raises programmer error 1000 ("DTACLASS") for an operation the class does not implement.
    [[noreturn]] void notImplemented(const char *operation) const;
    // Raises programmer error `number` ("DTACLASS") with the caption as parameter.
    [[noreturn]] void programmerError(const char *operation, int number) const;
    // Stores the result of a validation in the flag of its mode.
    void storeValidation(std::uint8_t mode, bool failed);
    // Runs `body` under the exception convention with the context "<class>.<operation>".
    template <typename F> auto guarded(const char *operation, F &&body) const;

private:
    std::uint8_t recordFault(storage::Fault fault);
    // Runs one conversion routine: `step` answers the data error it found, which goes to the record set;
    // an exception passes on with the context "TDatenFeld.<routine>".
    template <typename Step> std::uint8_t convert(const char *routine, Step &&step);
    friend class TDatenFelder;
    friend class TKeyFelder;
    bool m_inFieldList = false; // for the self-removal of a field destroyed outside its record set
};
