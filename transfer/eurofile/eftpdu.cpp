// Eurofile PDUs: building and reading. Every reader checks each length against its block and its field.
#include "transfer/eurofile/eftpdu.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace eft {

namespace {

QByteArray bytes(std::initializer_list<uint8_t> values)
{
    QByteArray out;
    out.reserve(qsizetype(values.size()));
    for (uint8_t v : values)
        out.append(char(v));
    return out;
}

QByteArray cut(QByteArrayView value, qsizetype maxLength)
{
    // A negative maximum gives an empty array, and a maximum past the end gives the whole value.
    return value.first(std::clamp<qsizetype>(maxLength, 0, value.size())).toByteArray();
}

// Two decimal digits of `value` (its last two).
void appendTwoDigits(QByteArray &out, int value)
{
    // The value is reduced to its last two digits, non-negative: 2024 gives 24 and -3 gives 97.
    value = ((value % 100) + 100) % 100;
    out.append(char('0' + value / 10));
    out.append(char('0' + value % 10));
}

QByteArray digitsOf(int year, int month, int day, int hour, int minute, int second)
{
    // Six fields of two digits make 12 characters; for example 2024-03-05 14:07:09 gives
    // "240305140709".
    QByteArray out;
    for (int value : {year, month, day, hour, minute, second})
        appendTwoDigits(out, value);
    return out;
}

} // namespace

// ---- framing ---------------------------------------------------------------------------------------------------

QByteArray frame(uint8_t code, QByteArrayView body)
{
    QByteArray out;
    out.reserve(body.size() + 4);
    out.append(char(code));
    // 255 in the one-byte form would read as the escape to the three-byte form.
    if (body.size() < 255) {
        out.append(char(body.size()));
    } else {
        // A body of 300 bytes gets the header code, FF, 01, 2C. Bodies over 65535 bytes are cut to
        // that length.
        const qsizetype length = std::min<qsizetype>(body.size(), 0xFFFF);
        out.append(char(0xFF));
        out.append(char(length >> 8));
        out.append(char(length & 0xFF));
        body = body.first(length);
    }
    out.append(body);
    return out;
}

QByteArray shortPdu(uint8_t code, QByteArrayView body)
{
    // The body is cut to leave room for the code and length bytes within MaxShortPdu.
    return frame(code, body.first(std::min<qsizetype>(body.size(), MaxShortPdu - 2)));
}

std::optional<Pdu> readPdu(Bytes block)
{
    // An empty block has no code, so it gives no PDU.
    if (block.empty())
        return std::nullopt;
    Pdu pdu;
    pdu.code = block[0];
    // For the long form, the body starts after four bytes. The declared length is not compared
    // with the block: the body is everything after the header. Blocks too short for their header
    // get an empty body.
    if (block.size() >= 2 && block[1] == 0xFF)
        pdu.body = block.size() >= 4 ? block.subspan(4) : Bytes();
    else
        pdu.body = block.size() >= 2 ? block.subspan(2) : Bytes();
    return pdu;
}

// ---- parameters ------------------------------------------------------------------------------------------------

bool ParamReader::next(Parameter &param)
{
    // Once a parameter is found malformed, the reader stops for good.
    if (m_malformed || m_pos >= m_bytes.size())
        return false;
    // A single trailing byte cannot hold an id and a length, so it marks the list malformed.
    if (m_bytes.size() - m_pos < 2) {
        m_malformed = true;
        return false;
    }
    const size_t length = m_bytes[m_pos + 1];
    // A length running past the end marks the list malformed; for example 20 03 41 42 declares 3
    // bytes but holds only 2. The subtraction cannot underflow because m_pos < size here.
    if (m_bytes.size() - m_pos - 2 < length) {
        m_malformed = true;
        return false;
    }
    param.id = m_bytes[m_pos];
    param.value = m_bytes.subspan(m_pos + 2, length);
    m_pos += 2 + length;
    return true;
}

// Returns the first parameter with the id. The search also ends at a malformed parameter, giving
// nullopt when the id did not come before it.
std::optional<Bytes> findParam(Bytes params, uint8_t id)
{
    ParamReader reader(params);
    for (Parameter p; reader.next(p);) {
        if (p.id == id)
            return p.value;
    }
    return std::nullopt;
}

int ParamWriter::room() const
{
    // The value bytes left under the limit after a 2-byte id and length header, capped at
    // MaxParamLength and never negative.
    return int(std::clamp<qsizetype>(m_limit - m_bytes.size() - 2, 0, MaxParamLength));
}

ParamWriter &ParamWriter::add(uint8_t id, QByteArrayView value)
{
    // A parameter is skipped when not even its header fits, or when a non-empty value has no room
    // left. An empty value is written with length 0. A longer value is cut to the room left.
    if (m_limit - m_bytes.size() < 2 || (!value.isEmpty() && room() == 0))
        return *this;
    const QByteArray v = cut(value, room());
    m_bytes.append(char(id));
    m_bytes.append(char(v.size()));
    m_bytes.append(v);
    return *this;
}

// ---- responses, abort, end of access -----------------------------------------------------------------------

QByteArray positive(uint8_t code)
{
    // The result parameter holds only the code being answered.
    return bytes({Positive, 0x03, Param::Result, 0x01, code});
}

QByteArray negative(uint8_t code, uint8_t reason)
{
    return bytes({Negative, 0x04, Param::Result, 0x02, code, reason});
}

// ReasonEscape goes before the reason, and readResult skips it when reading.
QByteArray negativeFailed(uint8_t code, uint8_t reason)
{
    return bytes({Negative, 0x05, Param::Result, 0x03, code, ReasonEscape, reason});
}

QByteArray blockAck(uint16_t number)
{
    // Block numbers up to 255 take one byte; larger ones take two bytes, big-endian, which makes
    // the length byte 5.
    if (number <= 0xFF)
        return bytes({Positive, 0x04, Param::Result, 0x02, Data, uint8_t(number)});
    return bytes({Positive, 0x05, Param::Result, 0x03, Data, uint8_t(number >> 8), uint8_t(number & 0xFF)});
}

QByteArray abortPdu(uint8_t reason)
{
    return bytes({Abort, 0x02, ReasonEscape, reason});
}

QByteArray endAccess()
{
    // The result carries the escaped end-of-access reason.
    return bytes({EndAccess, 0x04, Param::Result, 0x02, ReasonEscape, ReasonEndOfAccess});
}

QByteArray release()
{
    // A release has an empty body.
    return bytes({Release, 0x00});
}

std::optional<Result> readResult(Bytes body)
{
    // A missing or empty result parameter gives nullopt.
    const std::optional<Bytes> value = findParam(body, Param::Result);
    if (!value || value->empty())
        return std::nullopt;
    Result result;
    result.code = (*value)[0];
    const Bytes detail = value->subspan(1);
    // Both reason and block are read from the same bytes after the code; the caller uses whichever
    // fits the answer. For example detail 01 2C gives reason 0x01 and block 300. After an escape
    // byte, the reason is the byte that follows it.
    if (!detail.empty())
        result.reason = detail[0] == ReasonEscape && detail.size() >= 2 ? detail[1] : detail[0];
    if (detail.size() == 1)
        result.block = detail[0];
    else if (detail.size() == 2)
        result.block = uint16_t(detail[0] << 8 | detail[1]);
    return result;
}

uint8_t readAbortReason(Bytes body)
{
    // An empty body, or an escape byte with nothing after it, reads as 0.
    if (body.empty())
        return 0;
    if (body[0] == ReasonEscape)
        return body.size() >= 2 ? body[1] : 0;
    return body[0];
}

// ---- association and access ------------------------------------------------------------------------------------

QByteArray associationRequest(QByteArrayView appName, QByteArrayView identification)
{
    // The limit keeps the whole body within a short PDU. A long address or identification leaves
    // less room for the parameters added after it, which add cuts or skips.
    ParamWriter w(MaxShortPdu - 2);
    w.add(Param::Address, appName)
        .add(Param::AppName, bytes({0x21, 0x4B}))
        .add(Param::Identification, identification)
        .addByte(Param::WaitTime, 0x14)
        .addByte(Param::Assoc4A, 0x01)
        .addByte(Param::BlockControl, 0x08)
        .addByte(Param::Assoc51, 0x02);
    return shortPdu(Associate, w.bytes());
}

QByteArray associationAnswer(QByteArrayView paramA, QByteArrayView address, QByteArrayView appName, uint8_t waitSeconds)
{
    // The tail is built first, without a limit, so that its size can be set aside before the
    // echoes are written.
    ParamWriter tail;
    tail.add(Param::AppName, appName).addByte(Param::WaitTime, waitSeconds);
    const QByteArray head = bytes({Param::Result, 0x01, Associate});
    // The echoes take what the result and the tail leave of 255 bytes.
    ParamWriter echoes(MaxShortPdu - 2 - int(head.size()) - int(tail.bytes().size()));
    // Empty values are not echoed.
    if (!paramA.isEmpty())
        echoes.add(Param::AssocParamA, paramA);
    if (!address.isEmpty())
        echoes.add(Param::Address, address);
    return shortPdu(Positive, head + echoes.bytes() + tail.bytes());
}

QByteArray associationRefusal()
{
    return negative(Access, ReasonAssociationRefused);
}

Association readAssociation(Bytes body)
{
    Association a;
    ParamReader reader(body);
    // A repeated id keeps its last value and unknown ids are ignored. A malformed parameter ends
    // the loop, keeping what was read before it.
    for (Parameter p; reader.next(p);) {
        switch (p.id) {
        case Param::AssocParam40:
            a.param40 = toByteArray(p.value);
            break;
        case Param::AssocParamA:
            a.paramA = toByteArray(p.value);
            break;
        case Param::Address:
            a.address = toByteArray(p.value);
            break;
        case Param::AppName:
            a.appName = toByteArray(p.value);
            break;
        case Param::Identification:
            a.identification = toByteArray(p.value);
            break;
        default:
            break;
        }
    }
    return a;
}

Identification splitIdentification(QByteArrayView identification)
{
    // The split is at the first slash: "ABC/12" gives "ABC" and "12", "ABC/" gives "ABC" and an
    // empty part. Without a slash, the second part is empty.
    const qsizetype slash = identification.indexOf('/');
    if (slash < 0)
        return {identification.toByteArray(), {}};
    return {identification.first(slash).toByteArray(), identification.sliced(slash + 1).toByteArray()};
}

QByteArray accessRequest()
{
    return bytes({Access, 0x06, Param::Units, 0x01, 0x01, Param::AccessMode, 0x01, 0xE3});
}

QByteArray accessAnswer(uint8_t units)
{
    // Only the units byte differs from a fixed answer.
    return bytes(
        {Positive, 0x09, Param::Result, 0x01, Access, Param::Units, 0x01, units, Param::AccessMode, 0x01, 0xE3});
}

// ---- requests --------------------------------------------------------------------------------------------------

QByteArray nameRequest(uint8_t code, QByteArrayView name)
{
    // The name is cut to MaxNameLength before the writer cuts it again to its own room.
    return shortPdu(code, ParamWriter().add(Param::Name, cut(name, MaxNameLength)).bytes());
}

QByteArray directoryRequest(QByteArrayView mask, bool extended)
{
    ParamWriter w(MaxShortPdu - 2);
    w.add(Param::Name, mask);
    if (extended)
        w.add(Param::AssocParam40, bytes({0x32, 0x40}));
    return shortPdu(Directory, w.bytes());
}

QByteArray readName(Bytes body, int maxLength)
{
    const std::optional<Bytes> value = findParam(body, Param::Name);
    // A missing name parameter gives an empty array.
    return value ? cut(QByteArrayView(value->data(), qsizetype(value->size())), maxLength) : QByteArray();
}

uint8_t readDirectoryFlag(Bytes body)
{
    const std::optional<Bytes> value = findParam(body, Param::AssocParam40);
    // Returns the second byte of that parameter, or 0 when the parameter is missing or shorter
    // than two bytes.
    return value && value->size() > 1 ? (*value)[1] : 0;
}

// ---- data blocks -----------------------------------------------------------------------------------------------

QByteArray blockControl(uint8_t flags, uint16_t number)
{
    // The value is the flags byte followed by the block number in one or two big-endian bytes, the
    // same way blockAck writes it.
    if (number <= 0xFF)
        return bytes({Param::BlockControl, 0x02, flags, uint8_t(number)});
    return bytes({Param::BlockControl, 0x03, flags, uint8_t(number >> 8), uint8_t(number & 0xFF)});
}

QByteArray sizeBytes(uint32_t size)
{
    // For example, 200 gives C8, 255 gives 00 FF, and 70000 gives 00 01 11 70.
    if (size <= 254)
        return bytes({uint8_t(size)});
    if (size <= 0xFFFF)
        return bytes({uint8_t(size >> 8), uint8_t(size)});
    return bytes({uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8), uint8_t(size)});
}

QByteArray dateDigits(const QDateTime &time)
{
    // An invalid time gives twelve '0' characters.
    if (!time.isValid())
        return QByteArray(12, '0');
    const QDate d = time.date();
    const QTime t = time.time();
    return digitsOf(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QByteArray attributeGroup(uint8_t fileType, QByteArrayView name, QByteArrayView name2, const QDateTime &date,
                          uint32_t size)
{
    const QByteArray sizeValue = sizeBytes(size);
    // 20 01 t, 23 n, 22 n, 24 0C date, 25 k size: what is left of one parameter goes to the two names.
    const qsizetype room = MaxParamLength - (3 + 2 + 2 + 14 + 2 + sizeValue.size());
    qsizetype n1 = std::min<qsizetype>(name.size(), MaxAttrNameLength);
    qsizetype n2 = std::min<qsizetype>(name2.size(), MaxAttrNameLength);
    // When the names together exceed the room, the first gets at most half and the second the
    // rest. With room 100, names of 30 and 90 give 30 and 70; names of 80 and 80 give 50 and 50
    // (when MaxAttrNameLength allows them).
    if (n1 + n2 > room) {
        n1 = std::min(n1, room / 2);
        n2 = std::min(n2, room - n1);
    }
    ParamWriter w(MaxParamLength);
    w.addByte(Attr::FileType, fileType)
        .add(Attr::Name, name.first(n1))
        .add(Attr::Name2, name2.first(n2))
        .add(Attr::Date, dateDigits(date))
        .add(Attr::Size, sizeValue);
    return w.bytes();
}

QByteArray dataPdu(uint8_t flags, uint16_t number, const std::optional<QByteArray> &group, QByteArrayView data)
{
    // The body is the block control, an optional attribute group, then the raw data. It goes
    // through frame, not shortPdu, so a long block can use the three-byte length.
    QByteArray body = blockControl(flags, number);
    if (group)
        body += ParamWriter().add(Param::Attributes, *group).bytes();
    body.append(data);
    return frame(Data, body);
}

std::optional<DataBlock> readDataBlock(Bytes body)
{
    ParamReader reader(body);
    Parameter control;
    // The first parameter must be a block control with a 2- or 3-byte value; anything else gives
    // no block.
    if (!reader.next(control) || control.id != Param::BlockControl ||
        (control.value.size() != 2 && control.value.size() != 3))
        return std::nullopt;
    DataBlock block;
    block.flags = control.value[0];
    block.number = control.value.size() == 2 ? control.value[1] : uint16_t(control.value[1] << 8 | control.value[2]);
    block.payload = reader.rest();
    // Only block 0 can carry an attribute group, and only when the payload starts with the
    // Attributes id and that parameter reads well. Otherwise the whole rest stays payload.
    if (block.number == 0) {
        ParamReader groupReader(block.payload);
        Parameter group;
        if (!block.payload.empty() && block.payload[0] == Param::Attributes && groupReader.next(group)) {
            block.group = group.value;
            block.payload = groupReader.rest();
        }
    }
    return block;
}

TEFTFileAttr readAttributes(Bytes group)
{
    TEFTFileAttr attr;
    ParamReader reader(group);
    for (Parameter p; reader.next(p);) {
        switch (p.id) {
        case Attr::FileType:
            if (!p.value.empty())
                attr.FileType = p.value[0];
            break;
        case Attr::Name:
            attr.Name = toByteArray(p.value);
            break;
        case Attr::Name2:
            attr.Name2 = toByteArray(p.value);
            break;
        case Attr::Date: {
            QByteArray digits;
            // Only digits are kept, at most 32 of them, so separators in the value are ignored.
            for (uint8_t c : p.value) {
                if (c >= '0' && c <= '9' && digits.size() < 32)
                    digits.append(char(c));
            }
            // With fewer than six digits, the date fields keep their earlier values.
            if (digits.size() < 6)
                break;
            const auto two = [&](int at) { return uint16_t((digits[at] - '0') * 10 + (digits[at + 1] - '0')); };
            const uint16_t year = two(0);
            // A two-digit year of 00–50 means 2000–2050 and 51–99 means 1951–1999; "990101" gives
            // 1999-01-01.
            attr.Year = uint16_t(year <= 50 ? 2000 + year : 1900 + year);
            attr.Month = two(2);
            attr.Day = two(4);
            // The time is reset, then filled only from the digits present: 10 give hour and
            // minute, 12 give seconds as well.
            attr.Hour = attr.Minute = attr.Second = 0;
            if (digits.size() >= 10) {
                attr.Hour = two(6);
                attr.Minute = two(8);
            }
            if (digits.size() >= 12)
                attr.Second = two(10);
            break;
        }
        case Attr::Size: {
            if (p.value.empty())
                break;
            uint64_t size = 0;
            bool fits = true;
            // Bytes build the size big-endian, so leading zeros do no harm (00 00 00 00 05 gives
            // 5). A value above 32 bits, such as 01 00 00 00 00, leaves HasSize false and Size 0.
            for (uint8_t b : p.value) {
                size = size << 8 | b;
                if (size > std::numeric_limits<uint32_t>::max()) {
                    fits = false;
                    break;
                }
            }
            attr.HasSize = fits;
            attr.Size = fits ? uint32_t(size) : 0;
            break;
        }
        default:
            break;
        }
    }
    return attr;
}

QDateTime dateTimeOf(const TEFTFileAttr &attr)
{
    // A year of 0 means no date. An impossible date, such as month 13, gives an invalid QDateTime
    // as well.
    if (attr.Year == 0)
        return {};
    const QDate date(attr.Year, attr.Month, attr.Day);
    const QTime time(attr.Hour, attr.Minute, attr.Second);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

int32_t packedTime(const TEFTFileAttr &attr)
{
    const QDateTime dt = dateTimeOf(attr);
    // MS-DOS packing covers 1980–2107 with seconds halved. For example, 2024-03-05 14:07:09 packs
    // the date as 44<<9 | 3<<5 | 5 = 22629 and the clock as 14<<11 | 7<<5 | 4 = 28900.
    if (!dt.isValid() || attr.Year < 1980 || attr.Year > 2107)
        return 0;
    const uint32_t date = uint32_t((attr.Year - 1980) << 9 | attr.Month << 5 | attr.Day);
    const uint32_t clock = uint32_t(attr.Hour << 11 | attr.Minute << 5 | attr.Second / 2);
    return int32_t(date << 16 | clock);
}

// ---- link start and NCPI ---------------------------------------------------------------------------------------

QByteArray linkStartRequest()
{
    return bytes({0x40, 0x9E, 0x08, 0x00});
}

QByteArray linkStartAnswer()
{
    return bytes({0x40, 0x9E, 0x08, 0x02, 0xD1, 0x00});
}

QByteArray linkClose()
{
    return bytes({0x49, 0x9E, 0x09, 0x00});
}

LinkStart readLinkStart(Bytes block)
{
    // A block that does not start with 40 9E is no link start. One that does, but is too short or
    // has a third byte other than 08, is ignored. Otherwise a fourth byte of 0 marks a request and
    // any other value an answer, as in linkStartAnswer's 02.
    if (block.size() < 2 || block[0] != 0x40 || block[1] != 0x9E)
        return LinkStart::NotLinkStart;
    if (block.size() < 4 || block[2] != 0x08)
        return LinkStart::Ignored;
    return block[3] == 0 ? LinkStart::Request : LinkStart::Answer;
}

static QByteArray ncpi(uint8_t mark)
{
    // Packet size 2^10 and window 2 in both directions, and the Eurofile filestore identifier.
    return bytes({0x00, 0x00, 0x00, 0x00, 0x06, 0x42, 0x0A, 0x0A, 0x43, 0x02, 0x02, mark, 0x00, 0x00, 0x00}) +
           QByteArray("EUROSFT92");
}

QByteArray ncpiConnect()
{
    // Connect and disconnect differ only in the mark byte.
    return ncpi(0x00);
}

QByteArray ncpiDisconnect()
{
    return ncpi(0x01);
}

// ---- listings --------------------------------------------------------------------------------------------------

std::vector<ListingEntry> readTextListing(Bytes text, size_t maxEntries)
{
    std::vector<ListingEntry> entries;
    // A listing that starts with '0' loses its first two bytes.
    if (!text.empty() && text[0] == '0')
        text = text.subspan(std::min<size_t>(2, text.size()));
    int column = 1;
    bool inText = false;
    ListingEntry entry;
    int64_t size = 0;
    for (uint8_t c : text) {
        // The byte at which the limit is reached is read no further, so the limit cuts the listing
        // short.
        if (entries.size() >= maxEntries)
            break;
        // A CR ends the record. A record with an empty name is dropped, and so is a last record
        // without a CR.
        if (c == '\r') {
            entry.size = int32_t(size);
            if (!entry.name.isEmpty())
                entries.push_back(entry);
            entry = {};
            size = 0;
            column = 1;
            inText = false;
        } else if (c == '\n') {
            continue;
        } else if (c == ' ') {
            if (inText) {
                ++column;
                inText = false;
            }
        } else {
            inText = true;
            // Column 1 is the name, up to MaxNameLength bytes. Column 2 contributes only its
            // digits, and the size is capped at INT32_MAX. Later columns are ignored.
            if (column == 1 && entry.name.size() < MaxNameLength)
                entry.name.append(char(c));
            else if (column == 2 && c >= '0' && c <= '9')
                size = std::min<int64_t>(size * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
        }
    }
    return entries;
}

std::vector<ListingEntry> readExtendedListing(Bytes records, size_t maxEntries)
{
    std::vector<ListingEntry> entries;
    ParamReader reader(records);
    for (Parameter p; entries.size() < maxEntries && reader.next(p);) {
        // Parameters other than attribute groups are skipped.
        if (p.id != Param::Attributes)
            continue;
        const TEFTFileAttr attr = readAttributes(p.value);
        ListingEntry entry;
        entry.name = attr.Name.left(MaxNameLength);
        entry.size = int32_t(attr.Size);
        // The time is 0 when the date is missing or outside 1980–2107.
        entry.time = packedTime(attr);
        entries.push_back(entry);
    }
    return entries;
}

void readFilestoreLines(Bytes block, std::vector<ListingEntry> &entries, size_t maxEntries)
{
    size_t at = 0;
    // Entries are appended to the vector the caller passes.
    while (at < block.size() && entries.size() < maxEntries) {
        size_t end = at;
        while (end < block.size() && block[end] != '\r')
            ++end;
        if (end >= block.size())
            return; // a line without CR: lines do not span blocks
        const Bytes line = block.subspan(at, end - at);
        at = end + 1;
        if (at < block.size() && block[at] == '\n')
            ++at;
        // The first word of each line is skipped and the rest of the line is the name: "AB
        // PROJECTS\r\n" gives PROJECTS, as a directory with size -1 and attribute 0x10. A line
        // with nothing after the first word is skipped.
        size_t start = 0;
        while (start < line.size() && line[start] != ' ')
            ++start; // the code column
        while (start < line.size() && line[start] == ' ')
            ++start;
        if (start >= line.size())
            continue;
        ListingEntry entry;
        entry.name = toByteArray(line.subspan(start, std::min<size_t>(line.size() - start, MaxNameLength)));
        entry.size = -1;
        entry.attr = 0x10;
        entries.push_back(entry);
    }
}

QByteArray plainRecord(QByteArrayView name, int32_t size)
{
    // The record has the form readTextListing reads: name, a blank, the size, CR LF.
    return cut(name, MaxNameLength) + ' ' + QByteArray::number(size) + "\r\n";
}

QByteArray extendedRecord(QByteArrayView name, uint32_t size, int32_t packed)
{
    const uint32_t p = uint32_t(packed);
    const uint32_t date = p >> 16;
    const uint32_t clock = p & 0xFFFF;
    // The packed time is unpacked back into digits, with seconds doubled. The 28900 clock above
    // gives 14:07:08, because odd seconds are lost in packing.
    const QByteArray digits = digitsOf(int(date >> 9) + 1980, int(date >> 5 & 0x0F), int(date & 0x1F), int(clock >> 11),
                                       int(clock >> 5 & 0x3F), int(clock & 0x1F) * 2);
    const QByteArray sizeValue = sizeBytes(size);
    // 30 LI with at most 253 bytes inside: 20 01 42, 22 n, 23 n, 24 0C date, 25 k size.
    const qsizetype room = (MaxShortPdu - 2) - (3 + 2 + 2 + 14 + 2 + sizeValue.size());
    // The same name is written as both Name2 and Name, so each copy gets at most half the room.
    const QByteArrayView n = name.first(std::min<qsizetype>(name.size(), room / 2));
    ParamWriter w(MaxShortPdu - 2);
    w.addByte(Attr::FileType, FileTypeFile)
        .add(Attr::Name2, n)
        .add(Attr::Name, n)
        .add(Attr::Date, digits)
        .add(Attr::Size, sizeValue);
    // The record is a single Attributes parameter; its limit leaves room for the 2-byte header
    // around the 253-byte group.
    return ParamWriter(MaxShortPdu).add(Param::Attributes, w.bytes()).bytes();
}

QByteArray nextFilestoreCode(QByteArray code)
{
    // The code counts like a number in A–Z from the last character: "AZ" becomes "BA" and "ZZ"
    // wraps to "AA". Any character below 'Z' is incremented by one, whether or not it is a letter.
    for (qsizetype i = code.size() - 1; i >= 0; --i) {
        if (code[i] < 'Z') {
            code[i] = char(code[i] + 1);
            return code;
        }
        code[i] = 'A';
    }
    return code;
}

QByteArray filestoreListBlock(QByteArrayView text, const QDateTime &now)
{
    text = text.first(std::min<qsizetype>(text.size(), MaxFilestoreListText));
    // The size attribute is a single byte holding the length of the text, after the text has been
    // cut to MaxFilestoreListText.
    const QByteArray group =
        bytes({Attr::FileType, 0x01, FileTypeFilestores, Attr::Name, 0x01, 0x25, Attr::Name2, 0x00, Attr::Date, 0x0C}) +
        dateDigits(now) + bytes({Attr::Size, 0x01, uint8_t(text.size())});
    // The whole list goes in one block, number 0, flagged as both first and last.
    QByteArray body = blockControl(FlagAlways | FlagFirst | FlagLast, 0);
    body += ParamWriter().add(Param::Attributes, group).bytes();
    body.append(text);
    return shortPdu(Data, body);
}

QByteArray currentFilestoreBlock(QByteArrayView text)
{
    QByteArray body = blockControl(FlagAlways | FlagFirst | FlagLast, 0);
    // The attribute group is present but empty, with length 0.
    body += bytes({Param::Attributes, 0x00});
    body.append(text);
    return shortPdu(Data, body);
}

// ---- names -----------------------------------------------------------------------------------------------------

bool isPlainName(QByteArrayView name)
{
    // Windows drops the dots and blanks a name ends in: such a name stands for another file there (".. " for
    // ".."), and for another file here than on the partner's side.
    if (name.isEmpty() || name.size() > MaxNameLength || name.endsWith('.') || name.endsWith(' '))
        return false;
    // Control characters, DEL, backslash, slash and colon are rejected; for example "a/b" is not a
    // plain name.
    for (char c : name) {
        const auto b = uint8_t(c);
        if (b < 0x20 || b == 0x7F || c == '\\' || c == '/' || c == ':')
            return false;
    }
    return true;
}

} // namespace eft
