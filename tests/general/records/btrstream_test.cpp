// TBtrStream over the variable part of a long record, through the real engine: chunk sizes, positioning,
// size and truncation.
#include "btrfiletest.h"

#include "general/records/btrstream.h"

#include <memory>

namespace {

std::vector<std::uint32_t> g_chunkReads; // lengths of the chunk reads, as the engine received them
int g_failReadNumber = 0;                // the n-th chunk read fails (0: none)

// This watches chunk reads, operation 23 with key number 254, and takes their length from bytes
// 16..19 of the data buffer, low byte first: FF 7F 00 00 gives 32767. The read numbered
// g_failReadNumber returns 2 without reaching the engine.
std::int16_t recordingEntry(std::uint16_t op, void *pos, void *data, std::uint32_t *len, void *key, std::uint8_t kl,
                            std::uint8_t kn, void *id)
{
    if (op == 23 && kn == 254) {
        const auto *d = static_cast<const std::uint8_t *>(data);
        g_chunkReads.push_back(std::uint32_t(d[16] | d[17] << 8 | d[18] << 16 | d[19] << 24));
        if (g_failReadNumber && int(g_chunkReads.size()) == g_failReadNumber)
            return 2;
    }
    return BTRCALLID(op, pos, data, len, key, kl, kn, id);
}

// Each test starts with one record, ID 1, whose variable part holds 70000 written bytes.
class StreamTest : public FileTest
{
protected:
    void SetUp() override
    {
        FileTest::SetUp();
        f = std::make_unique<TVarfile>();
        f->OpenNew(-1);
        f->id->SetIntegerWert(1);
        f->text->SetStringWert("lang");
        f->Insert();
        ASSERT_EQ(f->Status, 0);
        // Byte i is i*7+3 cut to 8 bits, so offsets can be told apart in comparisons.
        tail.resize(70000);
        for (std::size_t i = 0; i < tail.size(); ++i)
            tail[i] = std::uint8_t(i * 7 + 3);
        stream.reset(f->GetStream());
        ASSERT_EQ(stream->Write(tail.data(), std::int32_t(tail.size())), 70000);
        ASSERT_EQ(f->Status, 0);
        g_chunkReads.clear();
        g_failReadNumber = 0;
        // The hook goes in last so the setup's own writes are not recorded.
        previous = setBtrCallEntry(&recordingEntry);
    }
    void TearDown() override
    {
        // The entry is restored first, then the stream is released before the file it was obtained
        // from.
        setBtrCallEntry(previous == &BTRCALLID ? nullptr : previous);
        stream.reset();
        f.reset();
        FileTest::TearDown();
    }
    std::unique_ptr<TVarfile> f;
    std::unique_ptr<TBtrStream> stream;
    std::vector<std::uint8_t> tail;
    BtrCallEntry previous = nullptr;
};

} // namespace

// 70000 bytes split into 32767 + 32767 + 4466.
TEST_F(StreamTest, ReadsInPiecesOf32767)
{
    stream->Seek(0, 0);
    g_chunkReads.clear();
    std::vector<std::uint8_t> back(70000);
    EXPECT_EQ(stream->Read(back.data(), 70000), 70000);
    EXPECT_EQ(g_chunkReads, (std::vector<std::uint32_t>{32767, 32767, 4466}));
    EXPECT_EQ(back, tail);
    EXPECT_EQ(stream->GetPosition(), 70000);
}

// The second piece fails with status 2, so only the first piece's 32767 bytes count. ReportMode 0
// records the status and error number 103 without raising.
TEST_F(StreamTest, ReadStopsAtTheFirstFailingPiece)
{
    stream->Seek(0, 0);
    g_chunkReads.clear();
    g_failReadNumber = 2;
    f->ReportMode = 0;
    std::vector<std::uint8_t> back(70000);
    EXPECT_EQ(stream->Read(back.data(), 70000), 32767);
    EXPECT_EQ(g_chunkReads.size(), 2u);
    EXPECT_EQ(f->Status, 2);
    EXPECT_EQ(f->ErrorNummer, 103);
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end. So 0 from the
// end is 70000, 1000 plus 10 is 1010, and 70001 lies past the end.
TEST_F(StreamTest, SeekPastTheEndRaisesAndKeepsThePosition)
{
    EXPECT_EQ(stream->Seek(0, 2), 70000);
    EXPECT_EQ(stream->Seek(1000, 0), 1000);
    EXPECT_EQ(stream->Seek(10, 1), 1010);
    try {
        stream->Seek(70001, 0);
        FAIL() << "no exception";
    } catch (const EStreamError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("BtrStream: Fehler beim Positionieren"));
    }
    EXPECT_EQ(stream->Seek(0, 1), 1010);
    EXPECT_EQ(stream->Seek(5, 7), 1010); // an unknown origin keeps the position
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1), 1); // and the engine's chunk position goes on from there
    EXPECT_EQ(byte, tail[1010]);
}

// Setting the current size is no error. Setting 100 cuts the variable part, and a new stream sees
// the end at 100.
TEST_F(StreamTest, SetSizeToTheCurrentSizeLeavesNoErrorAndSmallerTruncates)
{
    stream->SetSize(70000);
    EXPECT_EQ(f->Status, 0);
    EXPECT_EQ(f->ErrorNummer, 0);
    stream->SetSize(100);
    EXPECT_EQ(f->Status, 0);
    std::unique_ptr<TBtrStream> again(f->GetStream());
    EXPECT_EQ(again->Seek(0, 2), 100);
}

// Key numbers -1 and -2 reach the engine as bytes 255 and 254. The 16-bit length goes in widened
// and comes back cut to its low 16 bits: 70000 & 0xFFFF is 4464.
TEST(BtrCallTest, PassesKeyNumberAsAByteAndCutsTheLength)
{
    struct Seen
    {
        std::uint8_t keyLength = 0, keyNumber = 0;
        std::vector<std::uint8_t> clientId;
        std::uint32_t lengthIn = 0;
    };
    // This is static so the captureless lambda can fill it.
    static Seen seen;
    const BtrCallEntry engine = setBtrCallEntry([](std::uint16_t, void *, void *, std::uint32_t *len, void *,
                                                   std::uint8_t kl, std::uint8_t kn, void *id) -> std::int16_t {
        seen.keyLength = kl;
        seen.keyNumber = kn;
        seen.lengthIn = *len;
        const auto *bytes = static_cast<const std::uint8_t *>(id);
        seen.clientId.assign(bytes, bytes + 16);
        *len = 70000;
        return 0;
    });
    std::uint8_t block[128] = {}, data[4] = {}, key[4] = {};
    std::uint16_t length = 4;
    EXPECT_EQ(BtrCall(5, block, data, length, key, -1), 0);
    EXPECT_EQ(seen.keyNumber, 255);
    EXPECT_EQ(seen.keyLength, 255);
    EXPECT_EQ(seen.lengthIn, 4u);
    EXPECT_EQ(length, 70000 & 0xFFFF);
    EXPECT_EQ(seen.clientId, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 'T', 0, 0}));
    (void)BtrCall(23, block, data, length, key, -2);
    EXPECT_EQ(seen.keyNumber, 254);
    setBtrCallEntry(engine == &BTRCALLID ? nullptr : engine);
}

// With nothing using the engine, stopping twice with an unload in between must issue no engine
// call.
TEST(ProgramEnd, NothingRaisedTheUseCountsSoNothingIsSent)
{
    static int calls = 0;
    const BtrCallEntry engine = setBtrCallEntry(
        [](std::uint16_t, void *, void *, std::uint32_t *, void *, std::uint8_t, std::uint8_t, void *) -> std::int16_t {
            ++calls;
            return 0;
        });
    BtrieveStop();
    UnloadCob();
    BtrieveStop();
    setBtrCallEntry(engine == &BTRCALLID ? nullptr : engine);
    EXPECT_EQ(calls, 0);
}
