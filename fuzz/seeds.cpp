// Writes the seed corpora of the fuzz targets: one folder per target below the folder given, one file per
// seed. Archives and font files come from the fixture writers of the tests, messages and PDUs from the
// system's own builders; each seed is laid out the way its target reads its input.
#include "fuzz/storagefields.h"
#include "general/foundation/qorinfo.h"
#include "general/records/datamenge.h"
#include "platform/capi/capimessage.h"
#include "tests/support/fontwriter.h"
#include "tests/support/sarwriter.h"
#include "tests/support/zipwriter.h"
#include "tests/transfer/eurofile/fuzz/eftpdureaders.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <functional>
#include <tuple>

using namespace tarvos::test;

namespace {

// Two bytes, low byte first: le16(0x1234) gives 0x34 then 0x12. le32 and le64 below are built from
// it, so every multi-byte number in the seeds is little-endian.
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v)) + char(v >> 8);
}

// Text and data that compress and that do not.
QByteArray mixed(int size, int seed)
{
    QByteArray b;
    b.reserve(size);
    // Every third byte (i divisible by 3) is a letter cycling through A to Z. The others come from
    // i and seed modulo 251, so two calls of the same size with different seeds give different
    // bytes. For example, seed 1 at i = 1 gives (7919 + 31) % 251 = 169.
    for (int i = 0; i < size; ++i)
        b.append(i % 3 ? char((i * 7919 + seed * 31) % 251) : 'A' + char(i % 26));
    return b;
}

QList<QByteArray> sarSeeds()
{
    // The main seed holds a directory, files in nested folders, two empty files (one of them
    // without data segments), a file stored at level 0 and a 3000-byte file with a segment payload
    // of 700.
    SarWriter plain;
    plain.addDirectory("", "INSTALL");
    plain.addFile("INSTALL", "SETUP.EXE", mixed(3000, 1)).segmentPayload = 700;
    plain.addFile("INSTALL\\DATEN", "kunden.dat", QByteArray("Kunde 1\r\n").repeated(40)).attributes = 0x21;
    plain.addFile("", "leer.txt", "").noDataSegments = true;
    plain.addFile("", "leer2.txt", "");
    plain.addFile("", "roh.bin", mixed(500, 2)).level = 0;

    SarWriter one;
    one.addFile("", "a.txt", "Artikel 4711");

    // Each of these copies the one-file archive and changes a single field: a wrong sum, an extra
    // segment of a tag and eight zero bytes, or bytes behind the entry. A different reaction of
    // the target therefore points at that field.
    SarWriter damaged = one;
    damaged.entries[0].sum = 1;
    SarWriter extra = one;
    extra.entries[0].extraSegment = QByteArray("XTRA") + QByteArray(8, '\0');
    SarWriter trailing = one;
    trailing.entries[0].trailing = "behind";

    // The last seed is what a writer with nothing added builds.
    return {plain.build(), one.build(), damaged.build(), extra.build(), trailing.build(), SarWriter().build()};
}

ZipWriter zipArchive()
{
    ZipWriter w;
    // restoreExtra gives two members a file system and a target folder. The others have method 0,
    // a data descriptor, or a name ending in a slash with external attributes 0x10, and the
    // archive carries a comment.
    w.add("SETUP.EXE", mixed(3000, 3)).extra = restoreExtra("zub", "INSTALL");
    w.add("kunden.dat", QByteArray("Kunde 1\r\n").repeated(40)).method = 0;
    w.add("beschrieben.txt", "sizes after the data").dataDescriptor = true;
    w.add("LEER/", "").externalAttributes = 0x10;
    w.add("sub/nested.txt", "nested").extra = restoreExtra("zub", "INSTALL\\DATEN");
    w.comment = "Tarvos";
    return w;
}

// The input of the ZIP target: the number of disks less one, the size of every disk but the last, the disks.
QByteArray zipInput(const QList<QByteArray> &disks)
{
    // For three disks of 1500, 1500 and 300 bytes, the input is byte 2, then 0xDC 0x05 twice, then
    // the 3300 disk bytes. The last disk's size has no field. A single disk gives byte 0 and no
    // size fields.
    QByteArray input(1, char(disks.size() - 1));
    for (int i = 0; i + 1 < disks.size(); ++i)
        input += le16(quint16(disks[i].size()));
    for (const QByteArray &disk : disks)
        input += disk;
    return input;
}

QList<QByteArray> zipSeeds()
{
    ZipWriter small;
    small.add("a.txt", "Artikel 4711");
    // Each copy keeps small's one member and changes it. unix sets the host system and the flags
    // together, and descriptor moves the sizes behind the data.
    ZipWriter unix = small;
    unix.members[0].hostSystem = 3;
    unix.members[0].flags = 0x0800;
    ZipWriter descriptor = small;
    descriptor.members[0].dataDescriptor = true;
    // Four single-disk inputs, then two spanned ones: the full archive through buildSpanned(1500)
    // and the small one through buildSpanned(40).
    return {zipInput({zipArchive().build()}),
            zipInput({small.build()}),
            zipInput({unix.build()}),
            zipInput({descriptor.build()}),
            zipInput(zipArchive().buildSpanned(1500)),
            zipInput(small.buildSpanned(40))};
}

QByteArray run8(const QByteArray &bytes)
{
    // A length byte, then the bytes: run8("Station") is 0x07 followed by the seven letters.
    return QByteArray(1, char(bytes.size())) + bytes;
}

QByteArray run16(const QByteArray &bytes)
{
    // The same with a two-byte little-endian length. The 2000-byte value of the last profile seed
    // gives 0xD0 0x07, which run8 could not express.
    return le16(quint16(bytes.size())) + bytes;
}

// The input of the profile target: the file, then edits (kind, section, key, value, number).
QByteArray profileInput(const QByteArray &file, const QList<std::tuple<int, QByteArray, QByteArray, QByteArray>> &edits)
{
    // The file comes first, then the edits back to back with no count. For example, {0, "Station",
    // "Nummer", "4712"} gives 0x00, 0x07 "Station", 0x06 "Nummer", 0x04 0x00 "4712", then the
    // number 42 as four little-endian bytes. Every edit here carries 42.
    QByteArray input = run16(file);
    for (const auto &[kind, section, key, value] : edits)
        input += char(kind) + run8(section) + run8(key) + run16(value) + QByteArray("\x2A\0\0\0", 4);
    return input;
}

QList<QByteArray> profileSeeds()
{
    // The file has a comment line, a quoted value with blanks around it, a single-quoted path, an
    // empty value, numbers written with 0x, $ and a minus sign, and a second section whose name
    // differs from the first only in case and repeats a key.
    const QByteArray settings = "; Einstellungen der Station\r\n"
                                "[Station]\r\n"
                                "Nummer=4711\r\n"
                                "Name = \"Filiale Nord\" \r\n"
                                "Pfad='c:\\TARVOS'\r\n"
                                "Leer=\r\n"
                                "\r\n"
                                "[Farben]\r\n"
                                "Hintergrund=0x00FF00\r\n"
                                "Text=$FF\r\n"
                                "Rahmen=-12\r\n"
                                "[station]\r\n"
                                "Nummer=doppelt\r\n";
    // The bytes are Latin-1, not UTF-8, with LF-only line ends, a bracketed name padded with
    // blanks and a semicolon after a value. The literal is split after \xdf because C++ would
    // otherwise read "\xdfe" as one hex escape; the edits below split it for the same reason.
    const QByteArray oldStyle = "[Gr\xfc\xdf"
                                "e]\nSch\xf6n=\xe4\xf6\xfc\n  [ Mit Blanks ]  \nK = V ; kein Kommentar\n";
    // Edit kinds 0 to 3 all appear. The last two seeds add a UTF-8 byte order mark with a final
    // line that has no line end, and an empty file whose value needs two length bytes.
    return {profileInput(settings, {{0, "Station", "Nummer", "4712"}, {1, "Neu", "Zahl", ""}}),
            profileInput(settings, {{2, "Station", "Name", ""}, {3, "Farben", "", ""}}),
            profileInput(oldStyle, {{0,
                                     "Gr\xfc\xdf"
                                     "e",
                                     "Sch\xf6n", " \"\xe4\" "}}),
            profileInput("\xef\xbb\xbf[A]\r\nB=C", {{0, "A", "B", "zwei\r\nZeilen"}}),
            profileInput("", {{0, "A", "B", QByteArray(2000, 'v')}})};
}

QList<QByteArray> winpathSeeds()
{
    // Each string is one seed, taken as its bytes. The set covers drive-absolute, rooted without a
    // drive, forward slashes with Latin-1 bytes, UNC paths climbing with "..", the drive-relative
    // "c:..", surrounding blanks, "." segments and a string with no separators.
    return {"c:\\temlor.ini",
            "\\STADATA\\kunden.dat",
            "d:\\daten\\unter\\DATEI.txt",
            "D:/\xc4rger/\xe4",
            "\\\\server\\freigabe\\ordner\\..\\..\\..\\x",
            "c:..\\..\\x",
            "x:\\nicht\\da",
            "???",
            "  c:\\a.b.c\\  ",
            "\\\\srv\\..\\x",
            "c:\\.\\.\\Stadata\\.\\"};
}

// One call of the engine script: operation index, flags, key number, key length, data and key bytes, and
// the path choice of Open and Create.
QByteArray engineCall(int operation, int flags, int keyNumber, const QByteArray &data, const QByteArray &key,
                      int path = -1, int keyLength = -1)
{
    // engineCall(Insert, 0, 1, record("Albers", 3), 255 zero bytes) gives 2, 0, 1, 255, then 0x28
    // 0x00, the 40 record bytes and the 255 key bytes. No path byte follows because path is -1.
    // The key length byte keeps only the low byte of its value, and keyLength replaces it, so the
    // Create and Open calls state 255 while sending no key.
    QByteArray call;
    call += char(operation);
    call += char(flags);
    call += char(keyNumber);
    call += char(keyLength >= 0 ? keyLength : key.size());
    call += le16(quint16(data.size())) + data + key;
    if (path >= 0)
        call += char(path);
    return call;
}

QByteArray le32(quint32 v)
{
    // Two le16 halves, low half first, so le32(1) is 01 00 00 00. le64 joins two le32 halves the
    // same way.
    return le16(quint16(v)) + le16(quint16(v >> 16));
}

QByteArray le64(quint64 v)
{
    return le32(quint32(v)) + le32(quint32(v >> 32));
}

// A create specification: a record of 40 bytes (variable length when asked), a case-insensitive string key
// on bytes 1..10 with duplicates, and a two-segment key (binary 11..14, string 15..20).
QByteArray createSpec(bool variable)
{
    // The leading 40 matches record(): 10 name bytes, 4 number bytes, "ABCDEF" and 20 'r' make 40.
    // The word at offset 10 is 1 only for a variable-length file.
    QByteArray spec =
        le16(40) + le16(1024) + le16(2) + QByteArray(4, '\0') + le16(variable ? 1 : 0) + QByteArray(2, '\0') + le16(0);
    // Each segment is 16 bytes: position, length and flags as le16, four zero bytes, one type byte
    // and five zero bytes. The second and third segments together make the two-segment key
    // described above.
    const auto segment = [](int position, int length, int flags, int type) {
        return le16(quint16(position)) + le16(quint16(length)) + le16(quint16(flags)) + QByteArray(4, '\0') +
               char(type) + QByteArray(5, '\0');
    };
    spec += segment(1, 10, 0x0400 | 0x0001 | 0x0002, 0);
    spec += segment(11, 4, 0x0004 | 0x0010, 14);
    spec += segment(15, 6, 0, 0);
    return spec;
}

QByteArray record(const QByteArray &name, quint32 number)
{
    // leftJustified pads with blanks but does not cut, so a name over 10 bytes would shift the
    // number and lengthen the record. Every name here has 10 or fewer. "MEIER" becomes "MEIER
    // ", which is the key GetEqual searches for.
    return name.leftJustified(10, ' ') + le32(number) + QByteArray("ABCDEF") + QByteArray(20, 'r');
}

QList<QByteArray> engineSeeds()
{
    // Operation indexes in the target's table.
    enum {
        // The enumerators count up from 0 and are written as the operation byte. Their order must
        // stay that of the target's table, since inserting one would shift every seed.
        Open,
        Close,
        Insert,
        Update,
        Delete,
        GetEqual,
        GetNext,
        GetPrevious,
        GetGreater,
        GetGreaterOrEqual,
        GetLess,
        GetLessOrEqual,
        GetFirst,
        GetLast,
        Create,
        Stat,
        GetPosition,
        GetDirect,
        Version,
        UpdateChunk,
        GetEqualKeyOnly
    };
    const QByteArray open =
        engineCall(Create, 0, 0, createSpec(false), {}, 0, 255) + engineCall(Open, 0, 0, {}, {}, 0, 255);
    // "meier" and "MEIER" differ only in case, so key 0 holds them as duplicates. The second
    // insert goes through key number 1.
    const QByteArray fill = engineCall(Insert, 0, 0, record("meier", 7), QByteArray(255, '\0')) +
                            engineCall(Insert, 0, 1, record("Albers", 3), QByteArray(255, '\0')) +
                            engineCall(Insert, 0, 0, record("MEIER", 9), QByteArray(255, '\0'));
    const QByteArray readDescriptor =
        le32(1) + le32(0x80000001u) + le32(2) + le32(0) + le32(10) + le64(1) + le32(30) + le32(20) + le64(1);
    const QByteArray writeDescriptor = le32(0x80000001u) + le32(1) + le32(38) + le32(10) + le64(1);
    // The position blocks: 128 bytes each, as a caller gives them, or only the 12 the engine uses.
    const QByteArray whole(4, char(116)), least(4, '\0');
    // There are four scripts. The first walks with GetFirst and GetNext, then takes a position,
    // deletes and reads on. The second does key lookups, an update and reads on the two-segment
    // key, whose length 10 is 4 number bytes plus "ABCDEF". The third uses a variable-length file
    // at path 1 with a 140-byte record, direct reads and chunk updates. The fourth makes a Version
    // call, opens path 3, which no Create in it made, creates with key number 255, and closes.
    return {
        whole + open + fill + engineCall(GetFirst, 0, 0, QByteArray(60, '\0'), QByteArray(255, '\0')) +
            engineCall(GetNext, 0, 0, QByteArray(60, '\0'), QByteArray(255, '\0')) +
            engineCall(GetPosition, 0, 0, QByteArray(4, '\0'), {}) + engineCall(Delete, 0, 0, {}, {}) +
            engineCall(GetNext, 0, 0, QByteArray(60, '\0'), QByteArray(255, '\0')),
        least + open + fill + engineCall(GetEqual, 0, 0, QByteArray(40, '\0'), "MEIER     ") +
            engineCall(Update, 0, 0, record("Zander", 1), QByteArray(255, '\0')) +
            engineCall(GetGreaterOrEqual, 0, 1, QByteArray(40, '\0'), le32(4) + "ABCDEF", -1, 10) +
            engineCall(GetEqualKeyOnly, 0, 1, {}, le32(3) + "ABCDEF", -1, 10),
        whole + engineCall(Create, 0, 0, createSpec(true), {}, 1, 255) + engineCall(Open, 1, 0, {}, {}, 1, 255) +
            engineCall(Insert, 1, 0, record("lang", 1) + QByteArray(100, 'v'), QByteArray(255, '\0')) +
            engineCall(GetDirect, 1, 254, readDescriptor, {}) + engineCall(UpdateChunk, 1, 0, writeDescriptor, {}) +
            engineCall(UpdateChunk, 1, 0, le32(0x80000004u) + le32(50), {}) +
            engineCall(GetDirect, 1, 0, le32(1) + QByteArray(200, '\0'), QByteArray(255, '\0')) +
            engineCall(Stat, 1, 0, QByteArray(100, '\0'), {}),
        least + engineCall(Version, 4, 0, QByteArray(5, '\0'), {}) + engineCall(Open, 2, 254, {}, {}, 3, 255) +
            engineCall(Create, 0, 255, createSpec(false), {}, 2, 255) + engineCall(Open, 2, 254, {}, {}, 2, 255) +
            engineCall(Insert, 2, 0, record("nur", 1), QByteArray(255, '\0')) + engineCall(Close, 2, 0, {}, {}),
    };
}

// Every family with every storage code, each holding a value as its own writing gives it (where the family
// has the code).
QList<QByteArray> storageSeeds()
{
    // The message service must run while fields are built: a family without the code throws
    // EQORException, and the catch below clears what it left in GlobalInfo. The service is stopped
    // again before returning.
    startMessageService();
    // A buffer length that suits each code: digits, one byte, 16, 32 and 64 bits, packed, the pair.
    const int lengths[] = {0, 8, 8, 8, 8, 8, 1, 2, 2, 4, 4, 8, 8, 5, 5, 6, 6};
    QList<QByteArray> seeds;
    for (int family = 0; family < fuzzing::FieldFamilies; ++family) {
        for (std::uint8_t code = 1; code <= 16; ++code) {
            // lengths is indexed by the code itself, 1 to 16, so its entry 0 is never read.
            // Families 6 and above take 10 bytes whatever the code.
            const int length = family >= 6 ? 10 : lengths[code];
            for (int variant = 0; variant < 2; ++variant) {
                TDataMenge set;
                try {
                    // With the fixed parameters 9 and 2, makeField gives 9 % 12 and 9 % 20 to the
                    // integer families, 9 and 2 to the decimal one, time form 4, pair parameter 9,
                    // and text type 0 with the flag entry sfNullenWeg.
                    TDatenFeld *field = fuzzing::makeField(&set, family, code, 9, 2, length);
                    switch (family) {
                    case 0:
                    case 1:
                        field->SetInt64Wert(variant ? -815 : 4711);
                        break;
                    case 2:
                        field->SetFloatWert(variant ? -0.5L : 12.34L);
                        break;
                    case 3:
                        field->SetDateTimeWert(variant ? 36526.0 : 45292.0);
                        break;
                    case 4:
                        field->SetDateTimeWert(variant ? 0.75 : 0.5);
                        break;
                    case 5:
                        field->SetInt64Wert(variant ? 7 : 1234567890);
                        break;
                    case 6:
                        field->SetCharWert(variant ? QLatin1Char('N') : QLatin1Char('J'));
                        break;
                    default:
                        field->SetStringWert(variant ? QStringLiteral("0042") : QStringLiteral("Tarvos 42"));
                        break;
                    }
                    QByteArray buffer(length, '\0');
                    field->BinaryPut(reinterpret_cast<std::uint8_t *>(buffer.data()), length);
                    // A seed is kept only if writing the value left no error. The prefix is read
                    // back by the target: code - 1 and length - 1 return code and length through 1
                    // + byte % 16 and 1 + byte % 24. For example, family 2, code 5, length 8 gives
                    // 2, 4, 7, 9, 2 and the eight buffer bytes.
                    if (set.ErrorNummer == 0)
                        seeds.append(QByteArray(1, char(family)) + char(code - 1) + char(length - 1) + char(9) +
                                     char(2) + buffer);
                } catch (const EQORException &) {
                    GlobalInfo->Clear(); // the family has no such code
                }
            }
        }
    }
    stopMessageService();
    return seeds;
}

QList<QByteArray> fontSeeds()
{
    // The maximum name length plus one, as two bytes, comes first, then the font image. A maximum
    // of -1 therefore gives the word 0, and 0 gives 1.
    const auto input = [](int maxLen, const FontLayout &layout) {
        return le16(quint16(maxLen + 1)) + fontImage(layout);
    };
    const NameRecord windows{3, 4, QByteArray("\0W\0i\0n", 6)};
    // The maxima sit against the name sizes: 64 for short names, 6 for the eleven letters of
    // "Tarvos Sans", 300 for a 254-byte record, and 0 and -1 at the bottom.
    return {input(64, {{windows, {1, 1, "Tarvos"}, macFullName("Tarvos Sans")}}),
            input(6, {{macFullName("Tarvos Sans")}}),
            input(0, {{macFullName("Erster"), macFullName("Zweiter")}, 41, -1, 39}),
            input(300, {{{1, 4, QByteArray(254, 'N'), 300}}}),
            input(64, {{macFullName("x")}, 3, -1, 1, 0, 5000}),
            input(-1, {{macFullName("x")}, 3, 2, 2})};
}

// One message of the CAPI target: who puts it (0: the application "11", 1: "22") and the message as the
// driver's table writes it.
QByteArray capiInput(int sender, const capisim::Message &message)
{
    // The capisim encoding is framed like the other targets: one sender byte, then a two-byte
    // length and the message bytes.
    const capisim::Bytes raw = capisim::encode(message);
    return QByteArray(1, char(sender)) +
           run16(QByteArray(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size())));
}

capisim::Message capiMessage(std::uint8_t command, std::uint8_t subcommand, std::uint16_t number)
{
    return capisim::Message::make(0, command, subcommand, number);
}

QList<QByteArray> capiSeeds()
{
    using namespace capisim;
    const Bytes bProtocol{1, 0, 1, 0, 0, 0, 0, 0, 0};
    // A call from "11" to "22" with a B3 connection, a data block and the end; the numbers the driver gives
    // the calls (PLCI, NCCI) are those of the first call after the registrations.
    const QByteArray call =
        capiInput(1,
                  capiMessage(Listen, Req, 1).set("Controller", 1).set("InfoMask", 0x3FF).set("CIPMask", 0x1FFF03FF)) +
        capiInput(0, capiMessage(Connect, Req, 1)
                         .set("Controller", 1)
                         .set("CIPValue", 2)
                         .set("CalledPartyNumber", Bytes{0x80, '2', '2'})
                         .set("CallingPartyNumber", Bytes{0x00, 0x80, '1', '1'})
                         .set("BProtocol", bProtocol)) +
        capiInput(1, capiMessage(Connect, Resp, 1).set("PLCI", 0x201).set("BProtocol", bProtocol)) +
        capiInput(0, capiMessage(ConnectActive, Resp, 2).set("PLCI", 0x101)) +
        capiInput(0, capiMessage(ConnectB3, Req, 3).set("PLCI", 0x101)) +
        capiInput(1, capiMessage(ConnectB3, Resp, 2).set("NCCI", 0x10201)) +
        capiInput(0, capiMessage(DataB3, Req, 4).set("NCCI", 0x10101).set("DataLength", 10).set("DataHandle", 1)) +
        capiInput(1, capiMessage(DataB3, Resp, 3).set("NCCI", 0x10201).set("DataHandle", 0)) +
        capiInput(0, capiMessage(ResetB3, Req, 5).set("NCCI", 0x10101)) +
        capiInput(0, capiMessage(DisconnectB3, Req, 6).set("NCCI", 0x10101)) +
        capiInput(0, capiMessage(Disconnect, Req, 7).set("PLCI", 0x101));
    // Besides the whole call, whose sender-0 messages carry the numbers 1 to 7 in order, each seed
    // is a single message. Three of them stretch a field: 300 bytes of manufacturer data, and a
    // 40-digit called number with 90 bytes of BC in an indication put by sender 0.
    return {call,
            capiInput(0, capiMessage(Facility, Req, 1).set("Controller", 1).set("FacilitySelector", 1)),
            capiInput(0, capiMessage(Manufacturer, Req, 1).set("ManuData", Bytes(300, 0x4D))),
            capiInput(0, capiMessage(Info, Req, 1).set("PLCI", 0x101).set("CalledPartyNumber", Bytes{0x80, '9'})),
            capiInput(0, capiMessage(SelectBProtocol, Req, 1).set("PLCI", 0x101).set("BProtocol", bProtocol)),
            capiInput(0, capiMessage(Connect, Ind, 1)
                             .set("PLCI", 0x101)
                             .set("CalledPartyNumber", Bytes(40, '1'))
                             .set("BC", Bytes(90, 0x88)))};
}

QList<QByteArray> eurofileSeeds()
{
    QList<QByteArray> seeds;
    // Each golden PDU is one seed as it stands, with no sender or length prefix.
    for (const QByteArray &pdu : eft::goldenPdus())
        seeds.append(pdu);
    return seeds;
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument, the top folder, is accepted. Anything else prints the usage and exits
    // with 2; a file that cannot be written exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString top = QString::fromLocal8Bit(argv[1]);
    // Each pair names a target's folder and the function building its seeds. The functions run one
    // after another, so storageSeeds starts and stops the message service by itself.
    const QList<std::pair<const char *, std::function<QList<QByteArray>()>>> targets = {
        {"sar", sarSeeds},         {"zip", zipSeeds},       {"profile", profileSeeds},
        {"winpath", winpathSeeds}, {"engine", engineSeeds}, {"storagecodes", storageSeeds},
        {"fontname", fontSeeds},   {"capi", capiSeeds},     {"eurofile", eurofileSeeds},
    };
    for (const auto &[name, seeds] : targets) {
        const QString dir = top + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(dir);
        const QList<QByteArray> all = seeds();
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Files are named seed000, seed001 and so on in the order the function returned them.
            // WriteOnly truncates a file of that name from an earlier run.
            QFile file(dir + QStringLiteral("/seed%1").arg(i, 3, 10, QLatin1Char('0')));
            // A short write also counts as a failure. The program stops at the first failure, and
            // seeds already written stay in place.
            if (!file.open(QIODevice::WriteOnly) || file.write(all[i]) != all[i].size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
