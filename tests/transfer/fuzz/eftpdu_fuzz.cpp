// Every reader of the Eurofile PDUs over damaged golden PDUs and random blocks, a fixed number of rounds from a
// fixed seed; built with the address and undefined-behaviour sanitizers, which end the run at the first
// finding. The builders are fed the damaged bytes as names and values and must keep their bounds.
#include "transfer/eftpdu.h"

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace eft;

namespace {

std::vector<QByteArray> goldenPdus()
{
    const QDateTime date(QDate(1999, 1, 2), QTime(3, 4, 5));
    const QByteArray group = attributeGroup(FileTypeFile, "INST.SAR", "c:\\xfer\\INST.SAR", date, 70000);
    return {
        associationRequest("TARVOS", "1234567/geheim"),
        associationAnswer("A1", "ADDR", "SRV", 10),
        associationRefusal(),
        accessRequest(),
        accessAnswer(0xD8),
        directoryRequest("*", true),
        nameRequest(Load, NavigationList),
        nameRequest(Save, "INST.SAR"),
        dataPdu(0x09, 0, group, QByteArray(900, 'd')),
        dataPdu(0x0B, 0, group, ""),
        dataPdu(0x08, 256, std::nullopt, "z"),
        blockAck(256),
        negativeFailed(Delete, ReasonFailed),
        abortPdu(ReasonFailed),
        endAccess(),
        release(),
        linkStartRequest(),
        linkStartAnswer(),
        filestoreListBlock("AA D01\r\nAB D02\r\n", date),
        currentFilestoreBlock("D01\\SUB"),
        extendedRecord("A.TXT", 300, 0x2E220000) + extendedRecord("B.TXT", 7, 0),
        plainRecord("A.TXT", 1234) + "0 x\r\n",
    };
}

QByteArray mutate(QByteArray b, std::mt19937 &random)
{
    const int changes = 1 + int(random() % 8);
    for (int i = 0; i < changes; ++i) {
        const qsizetype at = b.isEmpty() ? 0 : qsizetype(random() % uint32_t(b.size()));
        switch (random() % 7) {
        case 0: // a random byte
            if (!b.isEmpty())
                b[at] = char(random());
            break;
        case 1: // a length-like value
            if (!b.isEmpty())
                b[at] = char(std::array<uint8_t, 6>{0x00, 0x01, 0x7F, 0xFE, 0xFF, 0x80}[random() % 6]);
            break;
        case 2:
            b.insert(at, char(random()));
            break;
        case 3:
            b.remove(at, 1 + qsizetype(random() % 4));
            break;
        case 4:
            b.truncate(at);
            break;
        case 5:
            for (int n = int(random() % 64); n > 0; --n)
                b.append(char(random()));
            break;
        default: // a parameter or code of the protocol
            if (!b.isEmpty())
                b[at] = char(std::array<uint8_t, 8>{0x30, 0x43, 0x48, 0x4B, 0x4C, 0x6F, 0x2F, 0x0D}[random() % 8]);
            break;
        }
    }
    return b;
}

int failures = 0;

void check(bool ok, const char *what, const QByteArray &input)
{
    if (ok)
        return;
    ++failures;
    std::fprintf(stderr, "bound broken: %s; input %s\n", what, input.toHex(' ').constData());
}

void exercise(const QByteArray &input)
{
    const Bytes b = bytesOf(input);
    (void)readLinkStart(b);
    if (const std::optional<Pdu> pdu = readPdu(b)) {
        (void)readResult(pdu->body);
        (void)readAbortReason(pdu->body);
        const Association a = readAssociation(pdu->body);
        if (a.identification) {
            const Identification id = splitIdentification(*a.identification);
            check(id.user.size() + id.password.size() <= a.identification->size(), "identification", input);
        }
        check(readName(pdu->body, MaxNameLength).size() <= MaxNameLength, "name", input);
        (void)readDirectoryFlag(pdu->body);
        if (const std::optional<DataBlock> block = readDataBlock(pdu->body)) {
            if (block->group) {
                const TEFTFileAttr attr = readAttributes(*block->group);
                (void)packedTime(attr);
                (void)dateTimeOf(attr);
                check(attr.Name.size() <= MaxAttrNameLength, "attribute name", input);
            }
            std::vector<ListingEntry> stores;
            readFilestoreLines(block->payload, stores, 10);
            check(stores.size() <= 10, "filestore lines", input);
        }
    }
    for (const ListingEntry &e : readTextListing(b, 50))
        check(e.name.size() <= MaxNameLength, "text listing name", input);
    check(readExtendedListing(b, 50).size() <= 50, "extended listing", input);
    (void)isPlainName(input);

    // The damaged bytes as what the engine puts into PDUs.
    const QByteArrayView part = QByteArrayView(input).first(std::min<qsizetype>(input.size(), 300));
    check(associationRequest(part.first(std::min<qsizetype>(part.size(), 17)),
                             part.first(std::min<qsizetype>(part.size(), 25)))
                  .size() <= MaxShortPdu,
          "association request", input);
    check(associationAnswer(part, part, part.first(std::min<qsizetype>(part.size(), 17)), 10).size() <= MaxShortPdu,
          "association answer", input);
    check(attributeGroup(FileTypeFile, part, part, QDateTime(), uint32_t(input.size())).size() <= MaxParamLength,
          "attribute group", input);
    check(extendedRecord(part, uint32_t(input.size()), int32_t(input.size())).size() <= MaxShortPdu, "extended record",
          input);
    check(filestoreListBlock(part, QDateTime()).size() <= MaxShortPdu, "filestore list", input);
    check(currentFilestoreBlock(part).size() <= MaxShortPdu, "current filestore", input);
    check(directoryRequest(part, true).size() <= MaxShortPdu, "directory request", input);
    check(nameRequest(Load, part).size() <= MaxShortPdu, "name request", input);
}

} // namespace

int main(int argc, char **argv)
{
    const long rounds = argc > 1 ? std::atol(argv[1]) : 100000;
    const std::vector<QByteArray> seeds = goldenPdus();
    std::mt19937 random(0xEF7u);
    const auto start = std::chrono::steady_clock::now();
    for (long round = 0; round < rounds && failures == 0; ++round) {
        if (round % 4 == 3) {
            QByteArray block(qsizetype(random() % 2100), Qt::Uninitialized);
            for (char &c : block)
                c = char(random());
            exercise(block);
        } else {
            exercise(mutate(seeds[random() % seeds.size()], random));
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld rounds in %.1f s, %d findings\n", rounds, seconds, failures);
    return failures == 0 ? 0 : 1;
}
