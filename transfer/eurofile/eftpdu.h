// Eurofile protocol data units (PDUs): the bytes that two Eurofile engines exchange over a B3 connection, built
// and read by pure functions over byte spans. Nothing here keeps state, touches a file or talks to CAPI; the
// engine (TEFTProtokoll) decides what to send and what a received PDU means.
//
// Layout of a PDU (one PDU per B3 data block):
//   code (1) | length indicator: one byte below 255, else 0xFF and the length high byte first (3) | parameters
// A parameter is an identifier, one length byte and that many value bytes; a data block carries its file data
// behind its parameters. Every code, identifier and constant below goes to the partner and never changes.
//
// Reading never trusts a length: a parameter that runs past the end of its block or group ends the walk, and
// every text a reader returns is bounded by the field the engine keeps it in.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The attribute group of a file or listing, as ParseDirEntry reads it.
struct TEFTFileAttr
{
    uint8_t FileType = 0x42; // eft::FileTypeFile
    QByteArray Name;         // 0x23, at most 255 bytes
    QByteArray Name2;        // 0x22
    uint16_t Year = 0;       // 0: the group carried no date
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    uint32_t Size = 0;
    bool HasSize = false; // a size parameter was there and fits 32 bits
};

namespace eft {

using Bytes = std::span<const uint8_t>;
inline Bytes bytesOf(QByteArrayView bytes)
{
    return {reinterpret_cast<const uint8_t *>(bytes.data()), size_t(bytes.size())};
}
inline QByteArray toByteArray(Bytes bytes)
{
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Command codes (first byte of a PDU).
enum Code : uint8_t {
    Associate = 0x20,     // T-ASSOCIATE
    Release = 0x21,       // T-RELEASE
    Access = 0x22,        // T-ACCESS
    EndAccess = 0x23,     // T-END-ACCESS
    Directory = 0x24,     // T-DIRECTORY
    Load = 0x25,          // T-LOAD: fetch a file or a navigation list
    Save = 0x26,          // T-SAVE: store a file, or a filestore selection
    Delete = 0x28,        // delete request (accepted, never sent)
    Data = 0x2F,          // data block
    Positive = 0x32,      // T-RESPONSE-POSITIVE
    Negative = 0x33,      // T-RESPONSE-NEGATIVE
    Abort = 0x36,         // abort
    LinkStartCode = 0x40, // qualified link start (not a PDU: 40 9E ...)
};

// Parameter identifiers.
namespace Param {
constexpr uint8_t AssocParam40 = 0x40; // association value; in T-DIRECTORY 32 40 asks for the extended listing
constexpr uint8_t AssocParamA = 0x41;  // association value, echoed by the server
constexpr uint8_t Address = 0x42;      // client: its application name; server: its address
constexpr uint8_t Result = 0x43;       // answered code and detail (reason or block number); T-END-ACCESS reason
constexpr uint8_t Units = 0x44;        // functional units
constexpr uint8_t AppName = 0x45;      // client: 21 4B; server: its application name
constexpr uint8_t WaitTime = 0x46;     // client: 20; server: its wait time in seconds
constexpr uint8_t AccessMode = 0x47;   // E3 both ways
constexpr uint8_t Name = 0x48;         // file or filestore designation
constexpr uint8_t Assoc4A = 0x4A;      // association: 1
constexpr uint8_t Identification = 0x4B;
constexpr uint8_t BlockControl = 0x4C; // data block: flags and number; association: 8
constexpr uint8_t Assoc51 = 0x51;      // association: 2
constexpr uint8_t Attributes = 0x30;   // data block: the attribute group
} // namespace Param

// Identifiers inside an attribute group.
namespace Attr {
constexpr uint8_t FileType = 0x20;
constexpr uint8_t Name2 = 0x22;
constexpr uint8_t Name = 0x23;
constexpr uint8_t Date = 0x24;
constexpr uint8_t Size = 0x25;
} // namespace Attr

// File types of an attribute group.
constexpr uint8_t FileTypeFile = 0x42;
constexpr uint8_t FileTypeExtendedListing = 0x40;
constexpr uint8_t FileTypeFilestores = 0x44;

// Reasons of negative responses, aborts and events.
constexpr uint8_t ReasonDiskFull = 0x22;           // abort: the receiver's disk is full
constexpr uint8_t ReasonFailed = 0x23;             // the operation failed (sent as 6F 23)
constexpr uint8_t ReasonEndOfAccess = 0x25;        // T-END-ACCESS (sent as 6F 25)
constexpr uint8_t ReasonNoFilestore = 0x47;        // filestore selection not offered
constexpr uint8_t ReasonRefused = 0x49;            // not available, refused
constexpr uint8_t ReasonAssociationRefused = 0x50; // log-in refused
constexpr uint8_t ReasonEscape = 0x6F;             // two-byte form of a reason: 6F rr
constexpr uint8_t ReasonConnectionEnded = 0x75;    // local: the association or connection ended

// Flags of the block control.
constexpr uint8_t FlagFirst = 0x01;
constexpr uint8_t FlagLast = 0x02;
constexpr uint8_t FlagAlways = 0x08;

constexpr int MaxShortPdu = 255; // every PDU but the data blocks of a file transfer
constexpr int MaxParamLength = 254;
constexpr int MaxNameLength = 128; // names of files and filestores on both sides
constexpr int MaxAttrNameLength = 255;
constexpr int MaxIdentPart = 12; // user name and password
constexpr int MaxListingEntries = 2049;
constexpr int MaxListingBytes = 1 << 20;

// The navigation names of T-LOAD and T-SAVE and the reset target of a selection.
inline constexpr char NavigationList[] = "EUROSFT92/NAVIGATION/S-LIST";
inline constexpr char NavigationFilestore[] = "EUROSFT92/NAVIGATION/S-FILESTORE";
inline constexpr char NavigationSelect[] = "EUROSFT92/NAVIGATION/SELECT";
inline constexpr char NavigationReset[] = "EUROSFT92/NAVIGATION/RESET";

// ---- framing ---------------------------------------------------------------------------------------------------

// Code, length indicator and body: one length byte below 255, else FF hi lo.
QByteArray frame(uint8_t code, QByteArrayView body);
// The same for the PDUs that are at most 255 bytes in all: the body is cut to fit.
QByteArray shortPdu(uint8_t code, QByteArrayView body);

// A received PDU: its code and the bytes behind the length indicator up to the end of the block (a block holds
// one PDU; the indicator itself is not trusted). Nothing for an empty block.
struct Pdu
{
    uint8_t code = 0;
    Bytes body;
};
std::optional<Pdu> readPdu(Bytes block);

// ---- parameters ------------------------------------------------------------------------------------------------

struct Parameter
{
    uint8_t id = 0;
    Bytes value;
};

// Walks identifier, length, value. A parameter that would run past the end stops the walk (malformed()).
class ParamReader
{
public:
    explicit ParamReader(Bytes bytes) : m_bytes(bytes) {}
    bool next(Parameter &param);
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    bool malformed() const { return m_malformed; }
    // The bytes not walked yet.
    Bytes rest() const { return m_bytes.subspan(std::min(m_pos, m_bytes.size())); }

private:
    Bytes m_bytes;
    size_t m_pos = 0;
    bool m_malformed = false;
};

// The value of the first parameter `id`, nothing when there is none.
std::optional<Bytes> findParam(Bytes params, uint8_t id);

// Appends parameters; a value is cut to MaxParamLength and to what `limit` bytes in all leave.
class ParamWriter
{
public:
    explicit ParamWriter(int limit = 1 << 20) : m_limit(limit) {}
    ParamWriter &add(uint8_t id, QByteArrayView value);
    ParamWriter &addByte(uint8_t id, uint8_t value)
    {
        return add(id, QByteArrayView(reinterpret_cast<const char *>(&value), 1));
    }
    // Room left for the value of one more parameter.
    int room() const;
    const QByteArray &bytes() const { return m_bytes; }

private:
    int m_limit;
    QByteArray m_bytes;
};

// ---- responses, abort, end of access -----------------------------------------------------------------------

QByteArray positive(uint8_t code);                       // 32 03 43 01 cc
QByteArray negative(uint8_t code, uint8_t reason);       // 33 04 43 02 cc rr
QByteArray negativeFailed(uint8_t code, uint8_t reason); // 33 05 43 03 cc 6F rr
QByteArray blockAck(uint16_t number);                    // 32 04 43 02 2F nn / 32 05 43 03 2F hi lo
QByteArray abortPdu(uint8_t reason);                     // 36 02 6F rr
QByteArray endAccess();                                  // 23 04 43 02 6F 25
QByteArray release();                                    // 21 00

// The result parameter of a response: the answered code, and the reason (negative, the byte after a 6F
// escape) or the block number (positive answer to a data block, one or two bytes).
struct Result
{
    uint8_t code = 0;
    std::optional<uint8_t> reason;
    std::optional<uint16_t> block;
};
std::optional<Result> readResult(Bytes body);
// The reason of an abort: its first byte, or the second behind 6F; 0 when the PDU carries none.
uint8_t readAbortReason(Bytes body);

// ---- association and access ------------------------------------------------------------------------------------

// 20 LI 42 n appName 45 02 21 4B 4B n identification 46 01 14 4A 01 01 4C 01 08 51 01 02
QByteArray associationRequest(QByteArrayView appName, QByteArrayView identification);
// 32 LI 43 01 20 [41 n paramA] [42 n address] 45 n appName 46 01 seconds; the echoes are cut to fit 255 bytes.
QByteArray associationAnswer(QByteArrayView paramA, QByteArrayView address, QByteArrayView appName,
                             uint8_t waitSeconds);
QByteArray associationRefusal(); // 33 04 43 02 22 50

// What an association request or answer carries (each value at most 255 bytes).
struct Association
{
    std::optional<QByteArray> param40;
    std::optional<QByteArray> paramA;
    std::optional<QByteArray> address;
    std::optional<QByteArray> appName;
    std::optional<QByteArray> identification;
};
Association readAssociation(Bytes body);
// User and password of an identification, split at the first "/"; without "/" all of it is the user.
struct Identification
{
    QByteArray user;
    QByteArray password;
};
Identification splitIdentification(QByteArrayView identification);

QByteArray accessRequest();             // 22 06 44 01 01 47 01 E3
QByteArray accessAnswer(uint8_t units); // 32 09 43 01 22 44 01 uu 47 01 E3

// ---- requests --------------------------------------------------------------------------------------------------

// T-LOAD, T-SAVE or delete of one name: cc LI 48 n name (the name cut to MaxNameLength).
QByteArray nameRequest(uint8_t code, QByteArrayView name);
// 24 LI 48 n mask [40 02 32 40]
QByteArray directoryRequest(QByteArrayView mask, bool extended);
// The name (parameter 0x48) of a request, cut to `maxLength`; empty when there is none.
QByteArray readName(Bytes body, int maxLength);
// The second value byte of parameter 0x40 of a directory request (0x40: extended), 0 when there is none.
uint8_t readDirectoryFlag(Bytes body);

// ---- data blocks -----------------------------------------------------------------------------------------------

// 4C 02 flags nn for numbers up to 255, 4C 03 flags hi lo above.
QByteArray blockControl(uint8_t flags, uint16_t number);
// The size in one byte up to 254, two up to 65535, else four, high byte first.
QByteArray sizeBytes(uint32_t size);
// YYMMDDhhmmss of a local date and time (year modulo 100).
QByteArray dateDigits(const QDateTime &time);
// The attribute group of a file: 20 01 type 23 n name 22 n name2 24 0C date 25 k size; the names are cut
// so that the group stays within one parameter.
QByteArray attributeGroup(uint8_t fileType, QByteArrayView name, QByteArrayView name2, const QDateTime &date,
                          uint32_t size);
// A data PDU: 2F LI, the block control, the attribute group as parameter 0x30 when `group` is given, the data.
QByteArray dataPdu(uint8_t flags, uint16_t number, const std::optional<QByteArray> &group, QByteArrayView data);

struct DataBlock
{
    uint8_t flags = 0;
    uint16_t number = 0;
    std::optional<Bytes> group; // the attribute group that follows the block control of block 0
    Bytes payload;
    bool first() const { return flags & FlagFirst; }
    bool last() const { return flags & FlagLast; }
};
// The block of a data PDU's body; nothing when it does not start with a well-formed block control.
std::optional<DataBlock> readDataBlock(Bytes body);
// Decodes an attribute group (ParseDirEntry).
TEFTFileAttr readAttributes(Bytes group);
// The MS-DOS packed date and time of the attributes; 0 without a date or for one that does not exist.
int32_t packedTime(const TEFTFileAttr &attr);
// The local date and time of the attributes; invalid without a date or for one that does not exist.
QDateTime dateTimeOf(const TEFTFileAttr &attr);

// ---- link start and NCPI ---------------------------------------------------------------------------------------

QByteArray linkStartRequest(); // 40 9E 08 00, sent with the qualifier flag
QByteArray linkStartAnswer();  // 40 9E 08 02 D1 00, sent with the qualifier flag
QByteArray linkClose();        // 49 9E 09 00, sent with the qualifier and delivery-confirmation flags
constexpr uint16_t QualifierFlag = 0x01;
constexpr uint16_t LinkCloseFlags = 0x05;
enum class LinkStart { NotLinkStart, Request, Answer, Ignored };
LinkStart readLinkStart(Bytes block);
// The NCPI of the B3 connection and the one of its disconnection (24 bytes each).
QByteArray ncpiConnect();
QByteArray ncpiDisconnect();

// ---- listings --------------------------------------------------------------------------------------------------

struct ListingEntry
{
    QByteArray name; // at most MaxNameLength bytes
    int32_t size = 0;
    int32_t attr = 0;
    int32_t time = 0; // MS-DOS packed
};
// A plain listing: lines of name, blank, size, ended by CR (LF ignored); a last line without CR is dropped.
std::vector<ListingEntry> readTextListing(Bytes text, size_t maxEntries = MaxListingEntries);
// An extended listing: a sequence of 0x30 groups, one per file; other identifiers are skipped.
std::vector<ListingEntry> readExtendedListing(Bytes records, size_t maxEntries = MaxListingEntries);
// The lines of a filestore list block (code, blanks, name, CR LF) appended as directories to `entries`.
void readFilestoreLines(Bytes block, std::vector<ListingEntry> &entries, size_t maxEntries = MaxListingEntries);

// A record of the directory file: name, blank, size, CR LF.
QByteArray plainRecord(QByteArrayView name, int32_t size);
// 30 LI 20 01 42 22 n name 23 n name 24 0C date 25 k size (names cut so that the record is at most 255 bytes).
QByteArray extendedRecord(QByteArrayView name, uint32_t size, int32_t packedTime);

// The filestore code after `code` (AA, AB, ... AZ, BA ...).
QByteArray nextFilestoreCode(QByteArray code);
// The one data block of a filestore list: 2F LI 4C 02 0B 00 30 n 20 01 44 23 01 25 22 00 24 0C date 25 01 len
// and the text, cut to MaxFilestoreListText so that the block is at most 255 bytes and the size tells the truth.
constexpr int MaxFilestoreListText = MaxShortPdu - 2 - 4 - 2 - 25;
QByteArray filestoreListBlock(QByteArrayView text, const QDateTime &now);
// The one data block of the current filestore: 2F LI 4C 02 0B 00 30 00 and the text.
QByteArray currentFilestoreBlock(QByteArrayView text);

// ---- names -----------------------------------------------------------------------------------------------------

// A partner's name for a file or filestore: not empty; not ending in "." or " " (so neither "." nor ".."); no
// "\", "/", ":" or control character; at most MaxNameLength bytes.
bool isPlainName(QByteArrayView name);

} // namespace eft
