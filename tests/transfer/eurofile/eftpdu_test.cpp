// Eurofile PDUs: the bytes of every PDU the engine builds, compared with hand-written golden bytes, and the
// readers' decoding of dates, sizes, identifications, data blocks, results and listings, including their
// bounds.
#include "transfer/eurofile/eftpdu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace eft;

// Bytes from a hex text with blanks ("32 03 43 01 24"); text in quotes is taken as it stands ('ABC').
QByteArray hex(const char *text)
{
    // Walks the text once. Blanks are skipped, quoted runs are copied byte for byte, and
    // everything else is read as two hex digits.
    QByteArray out;
    for (const char *p = text; *p;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\'') {
            // Copies the text up to the next quote. There is no escape, so quoted text cannot
            // itself contain a quote.
            const char *end = std::strchr(p + 1, '\'');
            out.append(p + 1, end - p - 1);
            p = end + 1;
        } else {
            // Takes exactly two characters, so every byte must be written with two digits, e.g.
            // "0D", never "D".
            out.append(char(std::stoi(std::string(p, 2), nullptr, 16)));
            p += 2;
        }
    }
    return out;
}

std::string show(const QByteArray &bytes)
{
    // Both sides are rendered as upper-case hex with blanks, so a mismatch prints as readable byte
    // lists.
    return bytes.toHex(' ').toUpper().toStdString();
}

struct Golden
{
    // name labels a failure, built is what the code under test produced, and expected is hex text
    // for hex().
    const char *name;
    QByteArray built;
    const char *expected;
};

TEST(EftPdu, GoldenBytes)
{
    // This date gives the twelve-digit stamp '990102030405' in the group below: two digits each
    // for year, month, day, hour, minute and second.
    const QDateTime date(QDate(1999, 1, 2), QTime(3, 4, 5));
    // The same group appears alone and inside the block-0 data PDU, so that golden shows it
    // embedded whole behind a two-byte parameter head.
    const QByteArray group = attributeGroup(FileTypeFile, "E.TXT", "E.TXT", date, 100);
    // The second byte of each PDU is the length of the body that follows: "positive" is 32 03 and
    // then three bytes. Empty echoes drop their parameters entirely, shrinking the answer from
    // 0x15 to 0x0B bytes. Block numbers are big-endian and as short as possible (256 is 01 00).
    // Sizes already take two bytes at 255 (00 FF) and jump from two to four at 65536.
    const Golden cases[] = {
        {"association request", associationRequest("TARVOS", "1234567/geheim"),
         "20 28 42 06 'TARVOS' 45 02 21 4B 4B 0E '1234567/geheim' 46 01 14 4A 01 01 4C 01 08 51 01 02"},
        {"association request without a name", associationRequest("", "/"),
         "20 15 42 00 45 02 21 4B 4B 01 '/' 46 01 14 4A 01 01 4C 01 08 51 01 02"},
        {"association answer", associationAnswer("A1", "ADDR", "SRV", 10),
         "32 15 43 01 20 41 02 'A1' 42 04 'ADDR' 45 03 'SRV' 46 01 0A"},
        {"association answer without echoes", associationAnswer("", "", "SRV", 10),
         "32 0B 43 01 20 45 03 'SRV' 46 01 0A"},
        {"association refusal", associationRefusal(), "33 04 43 02 22 50"},
        {"access request", accessRequest(), "22 06 44 01 01 47 01 E3"},
        {"access answer", accessAnswer(0xD8), "32 09 43 01 22 44 01 D8 47 01 E3"},
        {"T-DIRECTORY plain", directoryRequest("*", false), "24 03 48 01 '*'"},
        {"T-DIRECTORY extended", directoryRequest("*", true), "24 07 48 01 '*' 40 02 32 40"},
        {"navigation T-LOAD", nameRequest(Load, NavigationList), "25 1D 48 1B 'EUROSFT92/NAVIGATION/S-LIST'"},
        {"T-LOAD", nameRequest(Load, "INST.SAR"), "25 0A 48 08 'INST.SAR'"},
        {"T-SAVE", nameRequest(Save, "INST.SAR"), "26 0A 48 08 'INST.SAR'"},
        {"attribute group", group, "20 01 42 23 05 'E.TXT' 22 05 'E.TXT' 24 0C '990102030405' 25 01 64"},
        {"data block of 0 bytes", dataPdu(0x0B, 0, group, ""),
         "2F 28 4C 02 0B 00 30 22 20 01 42 23 05 'E.TXT' 22 05 'E.TXT' 24 0C '990102030405' 25 01 64"},
        {"data block 1", dataPdu(0x08, 1, std::nullopt, "xy"), "2F 06 4C 02 08 01 'xy'"},
        {"data block 256", dataPdu(0x08, 256, std::nullopt, "z"), "2F 06 4C 03 08 01 00 'z'"},
        {"acknowledgement of block 1", blockAck(1), "32 04 43 02 2F 01"},
        {"acknowledgement of block 256", blockAck(256), "32 05 43 03 2F 01 00"},
        {"positive", positive(Directory), "32 03 43 01 24"},
        {"negative", negative(Load, ReasonRefused), "33 04 43 02 25 49"},
        {"negative with 6F", negativeFailed(Delete, ReasonFailed), "33 05 43 03 28 6F 23"},
        {"abort", abortPdu(ReasonFailed), "36 02 6F 23"},
        {"end of access", endAccess(), "23 04 43 02 6F 25"},
        {"release", release(), "21 00"},
        {"link start", linkStartRequest(), "40 9E 08 00"},
        {"link start answer", linkStartAnswer(), "40 9E 08 02 D1 00"},
        {"link close", linkClose(), "49 9E 09 00"},
        {"NCPI", ncpiConnect(), "00 00 00 00 06 42 0A 0A 43 02 02 00 00 00 00 'EUROSFT92'"},
        {"NCPI of the disconnection", ncpiDisconnect(), "00 00 00 00 06 42 0A 0A 43 02 02 01 00 00 00 'EUROSFT92'"},
        {"size 254", sizeBytes(254), "FE"},
        {"size 255", sizeBytes(255), "00 FF"},
        {"size 65535", sizeBytes(65535), "FF FF"},
        {"size 65536", sizeBytes(65536), "00 01 00 00"},
        {"current filestore", currentFilestoreBlock("BA\\X"), "2F 0A 4C 02 0B 00 30 00 'BA\\X'"},
        {"filestore list", filestoreListBlock("AA X\r\n", date),
         "2F 25 4C 02 0B 00 30 19 20 01 44 23 01 25 22 00 24 0C '990102030405' 25 01 06 'AA X' 0D 0A"},
        {"plain record", plainRecord("A.TXT", 1234), "'A.TXT 1234' 0D 0A"},
        {"extended record", extendedRecord("A.TXT", 300, int32_t(0x2E220000 | 3 << 11 | 4 << 5 | 2)),
         "30 23 20 01 42 22 05 'A.TXT' 23 05 'A.TXT' 24 0C '030102030404' 25 02 01 2C"},
    };
    // Compares hex renderings so that gtest prints both sides readably. The case name says which
    // PDU failed.
    for (const Golden &c : cases)
        EXPECT_EQ(show(c.built), show(hex(c.expected))) << c.name;
}

TEST(EftPdu, LengthIndicatorTakesThreeBytesFrom255On)
{
    // 255 in one byte would read as the escape to the long form.
    const std::pair<int, const char *> cases[] = {
        {254, "2F FE"}, {255, "2F FF 00 FF"}, {256, "2F FF 01 00"}, {4093, "2F FF 0F FD"}};
    for (const auto &[length, head] : cases) {
        const QByteArray pdu = frame(Data, QByteArray(length, 'x'));
        // The head text has 3n - 1 characters for n bytes, so (strlen + 1) / 3 is the number of
        // bytes it lists. For "2F FF 00 FF", (11 + 1) / 3 = 4.
        EXPECT_EQ(show(pdu.left(int(std::strlen(head) + 1) / 3)), head) << length;
        // Reading the frame back must recover the full body length in both forms, including 4093,
        // written as FF 0F FD.
        const std::optional<Pdu> read = readPdu(bytesOf(pdu));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->body.size(), size_t(length)) << length;
    }
    // shortPdu cuts a 300-byte body so that the whole PDU is MaxShortPdu bytes long.
    EXPECT_EQ(shortPdu(Load, QByteArray(300, 'x')).size(), MaxShortPdu) << "cut to 255 bytes";
}

TEST(EftPdu, ShortPdusStayWithin255BytesWithEchoesCut)
{
    // Two echoes of 255 bytes cannot fit a short PDU. The test expects them cut while the server's
    // own name, the one-byte wait time and paramA survive.
    const QByteArray longValue(255, 'e');
    const QByteArray answer = associationAnswer(longValue, longValue, "SERVER", 30);
    EXPECT_LE(answer.size(), MaxShortPdu);
    const std::optional<Pdu> pdu = readPdu(bytesOf(answer));
    ASSERT_TRUE(pdu);
    const Association read = readAssociation(pdu->body);
    EXPECT_EQ(read.appName, QByteArray("SERVER")) << "the server's own name survives the cut";
    EXPECT_EQ(findParam(pdu->body, Param::WaitTime).value().size(), 1u);
    EXPECT_TRUE(read.paramA);

    // Long names in an attribute group are cut so that the group stays one parameter.
    const QByteArray name(255, 'n');
    // 70000 needs more than two size bytes. The names are cut so that the group fits
    // MaxParamLength while the size is still read back in full.
    const QByteArray group = attributeGroup(FileTypeFile, name, name, QDateTime::currentDateTime(), 70000);
    EXPECT_LE(group.size(), MaxParamLength);
    EXPECT_EQ(readAttributes(bytesOf(group)).Size, 70000u);
    EXPECT_LE(extendedRecord(name, 1, 0).size(), MaxShortPdu);
    // The name is cut to MaxNameLength. The other four bytes are the two-byte PDU head plus the
    // name parameter's code and length, as in "25 0A 48 08 'INST.SAR'".
    EXPECT_EQ(nameRequest(Load, QByteArray(200, 'n')).size(), 2 + 2 + MaxNameLength);
}

TEST(EftPdu, DataBlocksReadBack)
{
    // A leap day just before midnight, to check that the date survives the round trip through the
    // group.
    const QDateTime date(QDate(2024, 2, 29), QTime(23, 59, 58));
    const QByteArray data(1000, 'd');
    const QByteArray group = attributeGroup(FileTypeFile, "F", "G", date, 1000);
    struct Case
    {
        const char *name;
        QByteArray pdu;
        uint8_t flags;
        uint16_t number;
        bool hasGroup;
        qsizetype payload;
    };
    // The 1000-byte payload forces the long length form. Blocks 255 and 256 check that the number
    // moves from one byte to two, and currentFilestoreBlock must read as a flagged block 0
    // carrying a group.
    const Case cases[] = {
        {"block 0, long form", dataPdu(0x09, 0, group, data), 0x09, 0, true, 1000},
        {"empty last block 0", dataPdu(0x0B, 0, group, ""), 0x0B, 0, true, 0},
        {"block 255", dataPdu(0x08, 255, std::nullopt, "abc"), 0x08, 255, false, 3},
        {"block 256", dataPdu(0x0A, 256, std::nullopt, "abc"), 0x0A, 256, false, 3},
        {"navigation block", currentFilestoreBlock("DIR"), 0x0B, 0, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Pdu> pdu = readPdu(bytesOf(c.pdu));
        ASSERT_TRUE(pdu);
        EXPECT_EQ(pdu->code, Data);
        const std::optional<DataBlock> block = readDataBlock(pdu->body);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->flags, c.flags);
        EXPECT_EQ(block->number, c.number);
        EXPECT_EQ(block->group.has_value(), c.hasGroup);
        EXPECT_EQ(qsizetype(block->payload.size()), c.payload);
    }
    // Chains the reads without checks. The loop above has already asserted that case 0 parses.
    const TEFTFileAttr attr = readAttributes(*readDataBlock(readPdu(bytesOf(cases[0].pdu))->body)->group);
    EXPECT_EQ(attr.Name, "F");
    EXPECT_EQ(attr.Name2, "G");
    EXPECT_EQ(dateTimeOf(attr), date);
    EXPECT_EQ(attr.Size, 1000u);

    // Not a data block: no block control, or one of the wrong length, or cut short.
    for (const char *body : {"", "30 00", "4C 01 08", "4C 04 08 00 00 00", "4C 03 08 01"})
        EXPECT_FALSE(readDataBlock(bytesOf(hex(body)))) << body;
}

TEST(EftPdu, AttributeDecoding)
{
    struct Case
    {
        const char *name;
        const char *group;
        uint16_t year, month, day, hour, minute, second;
        int32_t packed; // MS-DOS form, 0 without a valid date
    };
    // The packed value follows the MS-DOS layout: year minus 1980 from bit 25, month from bit 21,
    // day from 16, hour from 11, minute from 5, and seconds halved. So 5 seconds packs as 2. Years
    // 50 and below map to 20xx and 51 to 19xx. 1951 is before 1980, and month 13 is out of range,
    // so both pack to 0 while their fields still read back. Non-digits are skipped; six digits
    // give a date at midnight, ten give no seconds, and five give nothing.
    const Case cases[] = {
        {"year 99", "24 0C '990102030405'", 1999, 1, 2, 3, 4, 5,
         int32_t(19 << 25 | 1 << 21 | 2 << 16 | 3 << 11 | 4 << 5 | 2)},
        {"year 50", "24 0C '500102030405'", 2050, 1, 2, 3, 4, 5,
         int32_t(70 << 25 | 1 << 21 | 2 << 16 | 3 << 11 | 4 << 5 | 2)},
        {"year 51", "24 06 '510102'", 1951, 1, 2, 0, 0, 0, 0}, // before 1980: no packed form
        {"six digits: midnight", "24 06 '240229'", 2024, 2, 29, 0, 0, 0, int32_t(44 << 25 | 2 << 21 | 29 << 16)},
        {"ten digits: no seconds", "24 0A '2402291314'", 2024, 2, 29, 13, 14, 0,
         int32_t(44 << 25 | 2 << 21 | 29 << 16 | 13 << 11 | 14 << 5)},
        {"month 13", "24 0C '241301000000'", 2024, 13, 1, 0, 0, 0, 0},
        {"other characters skipped", "24 0D '24-02-29 1314'", 2024, 2, 29, 13, 14, 0,
         int32_t(44 << 25 | 2 << 21 | 29 << 16 | 13 << 11 | 14 << 5)},
        {"five digits: no date", "24 05 '24022'", 0, 0, 0, 0, 0, 0, 0},
        {"no date", "20 01 40", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TEFTFileAttr attr = readAttributes(bytesOf(hex(c.group)));
        EXPECT_EQ(attr.Year, c.year);
        EXPECT_EQ(attr.Month, c.month);
        EXPECT_EQ(attr.Day, c.day);
        EXPECT_EQ(attr.Hour, c.hour);
        EXPECT_EQ(attr.Minute, c.minute);
        EXPECT_EQ(attr.Second, c.second);
        EXPECT_EQ(packedTime(attr), c.packed);
    }
    // A group holding "20 01 40" reads as an extended listing. A group without that parameter
    // defaults to a plain file.
    EXPECT_EQ(readAttributes(bytesOf(hex("20 01 40"))).FileType, FileTypeExtendedListing);
    EXPECT_EQ(readAttributes(bytesOf(hex("23 01 'x'"))).FileType, FileTypeFile) << "the default";

    // A size is read big-endian over one to five bytes, with leading zeros allowed. Three bytes
    // "01 00 00" also give 65536. Five bytes only count when the value fits 32 bits. An empty size
    // and a missing size both leave HasSize false and Size 0.
    const std::pair<const char *, std::optional<uint32_t>> sizes[] = {
        {"25 01 FE", 254},
        {"25 02 00 FF", 255},
        {"25 04 00 01 00 00", 65536},
        {"25 03 01 00 00", 65536},
        {"25 05 00 FF FF FF FF", 0xFFFFFFFF},
        {"25 05 01 00 00 00 00", std::nullopt},
        {"25 00", std::nullopt},
        {"20 01 42", std::nullopt},
    };
    for (const auto &[group, size] : sizes) {
        const TEFTFileAttr attr = readAttributes(bytesOf(hex(group)));
        EXPECT_EQ(attr.HasSize, size.has_value()) << group;
        EXPECT_EQ(attr.Size, size.value_or(0)) << group;
    }
}

TEST(EftPdu, IdentificationAndAssociation)
{
    // The text splits at the first slash only, so "a/b/c" gives the password "b/c". Without a
    // slash, everything is the user.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"1234567/geheim", "1234567", "geheim"},
        {"name/", "name", ""},
        {"name", "name", ""},
        {"a/b/c", "a", "b/c"},
        {"", "", ""},
    };
    for (const auto &[text, user, password] : cases) {
        const Identification id = splitIdentification(text);
        EXPECT_EQ(id.user, user) << text;
        EXPECT_EQ(id.password, password) << text;
    }
    const QByteArray request = associationRequest("CLIENT", "u/p");
    const Association read = readAssociation(readPdu(bytesOf(request))->body);
    EXPECT_EQ(read.address, QByteArray("CLIENT"));
    EXPECT_EQ(read.identification, QByteArray("u/p"));
    // associationRequest puts no 0x40 parameter into what it builds.
    EXPECT_FALSE(read.param40);
    // A parameter that runs past the block ends the walk.
    const Association cut = readAssociation(bytesOf(hex("41 01 'A' 4B 10 'u/p'")));
    // Parameters read before the one that runs past the block are still kept.
    EXPECT_EQ(cut.paramA, QByteArray("A"));
    EXPECT_FALSE(cut.identification);
}

TEST(EftPdu, ResultsAndAborts)
{
    struct Case
    {
        const char *pdu;
        uint8_t code;
        std::optional<uint8_t> reason;
        std::optional<uint16_t> block;
    };
    // The bytes after the result code give both reason and block. A single byte fills both fields.
    // Two bytes give a big-endian block: 6F 23 gives block 0x6F23, and the test expects reason
    // 0x23 there but 0x01 from 01 00.
    const Case cases[] = {
        {"32 03 43 01 24", 0x24, std::nullopt, std::nullopt},
        {"33 04 43 02 25 49", 0x25, 0x49, 0x49},
        {"33 05 43 03 28 6F 23", 0x28, 0x23, 0x6F23},
        {"32 04 43 02 2F 07", 0x2F, 0x07, 7},
        {"32 05 43 03 2F 01 00", 0x2F, 0x01, 256},
    };
    for (const Case &c : cases) {
        const std::optional<Result> r = readResult(readPdu(bytesOf(hex(c.pdu)))->body);
        ASSERT_TRUE(r) << c.pdu;
        EXPECT_EQ(r->code, c.code) << c.pdu;
        EXPECT_EQ(r->reason, c.reason) << c.pdu;
        EXPECT_EQ(r->block, c.block) << c.pdu;
    }
    // Rejected bodies: an empty body, an empty result parameter, a length past the end, and a
    // different parameter code.
    for (const char *pdu : {"32 00", "32 02 43 00", "32 03 43 05 24", "32 02 44 00"})
        EXPECT_FALSE(readResult(readPdu(bytesOf(hex(pdu)))->body)) << pdu;

    // 6F followed by a byte yields that byte. Any other single byte yields itself. A lone 6F or an
    // empty block yields 0.
    EXPECT_EQ(readAbortReason(bytesOf(hex("6F 23"))), 0x23);
    EXPECT_EQ(readAbortReason(bytesOf(hex("26"))), 0x26);
    EXPECT_EQ(readAbortReason(bytesOf(hex("6F"))), 0);
    EXPECT_EQ(readAbortReason({}), 0);

    // readName finds the name parameter among others and cuts it to the given length. Without one
    // it returns an empty name.
    EXPECT_EQ(readName(bytesOf(hex("48 03 'abc' 40 02 32 40")), 128), "abc");
    EXPECT_EQ(readName(bytesOf(hex("48 03 'abc'")), 2), "ab");
    EXPECT_EQ(readName(bytesOf(hex("40 02 32 40")), 128), "");
    // The flag is the byte after 32 in the 0x40 parameter. With only one byte there, it reads as
    // 0.
    EXPECT_EQ(readDirectoryFlag(bytesOf(hex("48 01 '*' 40 02 32 40"))), 0x40);
    EXPECT_EQ(readDirectoryFlag(bytesOf(hex("40 01 32"))), 0);
}

TEST(EftPdu, LinkStart)
{
    // A block opening with 40 9E is a link start. A different third byte, or a block cut after two
    // bytes, is Ignored. Any other opening, or a block shorter than two bytes, is not a link start
    // at all.
    const std::pair<const char *, LinkStart> cases[] = {
        {"40 9E 08 00", LinkStart::Request},      {"40 9E 08 02 D1 00", LinkStart::Answer},
        {"40 9E 07 00", LinkStart::Ignored},      {"40 9E", LinkStart::Ignored},
        {"49 9E 09 00", LinkStart::NotLinkStart}, {"40", LinkStart::NotLinkStart},
    };
    for (const auto &[block, kind] : cases)
        EXPECT_EQ(readLinkStart(bytesOf(hex(block))), kind) << block;
}

TEST(EftPdu, Listings)
{
    // Renders each entry as "name=size;" so a whole listing compares as one string.
    const auto names = [](const std::vector<ListingEntry> &entries) {
        std::string out;
        for (const ListingEntry &e : entries)
            out += e.name.toStdString() + "=" + std::to_string(e.size) + ";";
        return out;
    };
    // Each line needs its CR LF. Leading blanks are skipped, only the name and size are used, and
    // a size above the 32-bit range becomes 2147483647.
    const std::pair<QByteArray, std::string> text[] = {
        {"NAME 1234\r\n", "NAME=1234;"},
        {"NAME 1234", ""}, // the last line needs its CR
        {"A.TXT    12\r\nB.TXT 0\r\n", "A.TXT=12;B.TXT=0;"},
        {"  LEAD 5 extra\r\n", "LEAD=5;"},
        {"BIG 99999999999\r\n", "BIG=2147483647;"},
        {"0\r\nX 1\r\n", "X=1;"}, // a leading "0" skips two bytes
        {"\r\n\r\n", ""},
    };
    for (const auto &[listing, expected] : text)
        EXPECT_EQ(names(readTextListing(bytesOf(listing))), expected) << listing.toStdString();
    // A 200-character name is cut to MaxNameLength, and 3000 lines stop at MaxListingEntries.
    EXPECT_EQ(readTextListing(bytesOf(QByteArray(200, 'n') + " 1\r\n")).at(0).name.size(), MaxNameLength);
    EXPECT_EQ(readTextListing(bytesOf(QByteArray("A 1\r\n").repeated(3000))).size(), size_t(MaxListingEntries));

    // A record with code 99 sits between the two files. The reader must skip it by its length and
    // still find B.TXT.
    const QByteArray records = extendedRecord("A.TXT", 300, int32_t(44 << 25 | 2 << 21 | 29 << 16)) +
                               hex("99 02 00 00") + extendedRecord("B.TXT", 70000, 0);
    const std::vector<ListingEntry> extended = readExtendedListing(bytesOf(records));
    EXPECT_EQ(names(extended), "A.TXT=300;B.TXT=70000;");
    EXPECT_EQ(extended.at(0).time, int32_t(44 << 25 | 2 << 21 | 29 << 16));

    std::vector<ListingEntry> stores;
    // Each line holds a two-character code, blanks and a name. "AC" has no name and "AD CUT" has
    // no CR LF, so both are dropped. The rest become entries with size -1 and attribute 0x10.
    readFilestoreLines(bytesOf(QByteArray("AA  DATEN\r\nAB OLD STUFF\r\nAC\r\nAD CUT")), stores);
    EXPECT_EQ(names(stores), "DATEN=-1;OLD STUFF=-1;");
    EXPECT_EQ(stores.at(0).attr, 0x10);
}

TEST(EftPdu, FilestoreCodesAndPlainNames)
{
    // Codes count like base-26 numbers with the last letter fastest. 26 steps from AA reach BA, ZZ
    // wraps to AA, and AAAZ carries into its third letter.
    QByteArray code = "AA";
    for (int i = 1; i < 27; ++i)
        code = nextFilestoreCode(code);
    EXPECT_EQ(code, "BA") << "the 27th filestore";
    EXPECT_EQ(nextFilestoreCode("ZZ"), "AA");
    EXPECT_EQ(nextFilestoreCode("AAAZ"), "AABA");

    // Plain names are 1 to 128 bytes, not . or .., and contain no backslash, slash, colon or
    // control byte. They also must not end in a dot or an ASCII blank.
    const std::pair<QByteArray, bool> names[] = {
        {"INST.SAR", true},
        {"a b", true},
        {QByteArray(128, 'x'), true},
        {QByteArray(129, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\x", false},
        {"a\\b", false},
        {"a/b", false},
        {"C:x", false},
        {QByteArray("a\0b", 3), false},
        {"a\tb", false},
        {"a\x7F", false},
        // Windows drops the dots and blanks a name ends in: these name other files there.
        {"...", false},
        {".. ", false},
        {"A.TXT.", false},
        {"A.TXT ", false},
        // Any other blank is part of the name, there as here.
        {"..\xA0", true},
        {"A.TXT\xA0", true},
        {" A.TXT", true},
    };
    for (const auto &[name, plain] : names)
        EXPECT_EQ(isPlainName(name), plain) << name.toStdString();
}

} // namespace
