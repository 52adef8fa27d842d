// The readers of the Eurofile PDUs over one block of bytes, with the bounds each must keep, and the golden
// PDUs that runs over them start from. Shared by the fixed-seed run of the tests and the fuzz target.
#pragma once

#include "transfer/eurofile/eftpdu.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <vector>

namespace eft {

// Every kind of PDU the engine sends and reads, as its own builders make them.
inline std::vector<QByteArray> goldenPdus()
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

// Runs every reader over `input` and feeds the damaged bytes to the builders as names and values;
// `broken` hears of every bound that does not hold.
inline void exerciseReaders(const QByteArray &input, const std::function<void(const char *what)> &broken)
{
    const auto check = [&](bool ok, const char *what) {
        if (!ok)
            broken(what);
    };
    const Bytes b = bytesOf(input);
    (void)readLinkStart(b);
    if (const std::optional<Pdu> pdu = readPdu(b)) {
        (void)readResult(pdu->body);
        (void)readAbortReason(pdu->body);
        const Association a = readAssociation(pdu->body);
        if (a.identification) {
            const Identification id = splitIdentification(*a.identification);
            check(id.user.size() + id.password.size() <= a.identification->size(), "identification");
        }
        check(readName(pdu->body, MaxNameLength).size() <= MaxNameLength, "name");
        (void)readDirectoryFlag(pdu->body);
        if (const std::optional<DataBlock> block = readDataBlock(pdu->body)) {
            if (block->group) {
                const TEFTFileAttr attr = readAttributes(*block->group);
                (void)packedTime(attr);
                (void)dateTimeOf(attr);
                check(attr.Name.size() <= MaxAttrNameLength, "attribute name");
            }
            std::vector<ListingEntry> stores;
            readFilestoreLines(block->payload, stores, 10);
            check(stores.size() <= 10, "filestore lines");
        }
    }
    for (const ListingEntry &e : readTextListing(b, 50))
        check(e.name.size() <= MaxNameLength, "text listing name");
    check(readExtendedListing(b, 50).size() <= 50, "extended listing");
    (void)isPlainName(input);

    // The damaged bytes as what the engine puts into PDUs.
    const QByteArrayView part = QByteArrayView(input).first(std::min<qsizetype>(input.size(), 300));
    check(associationRequest(part.first(std::min<qsizetype>(part.size(), 17)),
                             part.first(std::min<qsizetype>(part.size(), 25)))
                  .size() <= MaxShortPdu,
          "association request");
    check(associationAnswer(part, part, part.first(std::min<qsizetype>(part.size(), 17)), 10).size() <= MaxShortPdu,
          "association answer");
    check(attributeGroup(FileTypeFile, part, part, QDateTime(), uint32_t(input.size())).size() <= MaxParamLength,
          "attribute group");
    check(extendedRecord(part, uint32_t(input.size()), int32_t(input.size())).size() <= MaxShortPdu, "extended record");
    check(filestoreListBlock(part, QDateTime()).size() <= MaxShortPdu, "filestore list");
    check(currentFilestoreBlock(part).size() <= MaxShortPdu, "current filestore");
    check(directoryRequest(part, true).size() <= MaxShortPdu, "directory request");
    check(nameRequest(Load, part).size() <= MaxShortPdu, "name request");
}

} // namespace eft
