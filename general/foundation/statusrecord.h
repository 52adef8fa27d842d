// The bridge between the message service and the fixed-width status record of the program's external
// parameter interface, and the fixed-width field conversions it uses.
//
// Status record: bytes 0 to 7 the message group, blank-padded; bytes 8 to 11 the number as four decimal
// digits, zero-padded. The message text travels in a separate 79-character field, blank-padded, and the
// status in a separate 16-bit signed value. Fields hold Windows-1252 bytes.
#pragma once

#include <QString>

#include <cstdint>

constexpr int StatusRecordSize = 12;
constexpr int StatusRecordGroupSize = 8;
constexpr int StatusRecordNumberSize = 4;
constexpr int StatusTextSize = 79;

// The last n characters of the value's decimal digits preceded by n zeros; no sign handling (-5 in 4 places
// gives "00-5"), and a value with more than n digits keeps its last n.
void IntegerToZiffernFeld(char *field, int n, std::int64_t value);
// The n characters as decimal digits; the default when any of them is not a digit (a blank included).
std::int64_t ZiffernFeldToInt64(const char *field, int n, std::int64_t dflt);
// The n characters without trailing blanks and null characters.
QString CharFeldToString(const char *field, int n);
// The first n characters of the text, the rest of the field blanks.
void StringToCharFeld(const QString &text, char *field, int n);

// Records the message of the status record with GlobalInfo (the more severe message stays, as always),
// writes the pending message back into record, text field and status, and with `raise` set raises it as
// EQORException when one is pending.
void CobMeldungNachInfo(const QString &context, char *statusRecord, char *textField, std::int16_t &status,
                        bool raise);
// Writes a message into the record, the text field and the status. The status keeps its low 16 bits.
void InfoFelderNachCob(std::int32_t number, const QString &group, const QString &text, std::int32_t status,
                       char *statusRecord, char *textField, std::int16_t &statusOut);
// Writes the pending message of GlobalInfo (number, group, file text, status).
void InfoMeldungNachCob(char *statusRecord, char *textField, std::int16_t &statusOut);
