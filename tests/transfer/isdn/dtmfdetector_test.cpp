// TDTMFDetector on A-law audio made by sox: the sixteen keys in order, repeats and changes of key, and
// signals that must give no key. sox writes A-law in the usual bit order; the B channel carries each byte
// with its bits reversed, so the test reverses them as the line would.
#include "transfer/isdn/dtmfdetector.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <string>

namespace {

// Reverses the bit order of a byte, taking the lowest bit first into the result: 0x03 (bits 0 and
// 1 set) becomes 0xC0. Applying it twice gives back the original byte.
uint8_t lineOrder(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = uint8_t(r << 1 | ((b >> i) & 1));
    return r;
}

// A-law bytes, in the B channel's bit order, of what sox makes of `effects` (8000 samples/s, mono).
QByteArray sox(const QStringList &effects)
{
    QProcess p;
    // sox reads no input (-n) and writes raw A-law at 8000 samples per second, one channel, to
    // standard output ("-"). The effects that follow make the signal.
    p.start(QStringLiteral("sox"),
            QStringList{QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), QStringLiteral("-c"),
                        QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                        QStringLiteral("a-law"), QStringLiteral("-")} +
                effects);
    // If sox runs past 30 s or exits non-zero, this records a non-fatal failure and returns an
    // empty array. A caller must check for emptiness wherever an empty result would otherwise
    // pass.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "sox failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QByteArray bytes = p.readAllStandardOutput();
    for (char &c : bytes)
        c = char(lineOrder(uint8_t(c)));
    return bytes;
}

// A key's index in KeyTable picks its low tone by row (index / 4) and its high tone by column
// (index % 4). For example, '6' sits at index 6, which gives 770 Hz and 1477 Hz.
const int LowTones[] = {697, 770, 852, 941};
const int HighTones[] = {1209, 1336, 1477, 1633};
const char KeyTable[] = "123A456B789C*0#D";

// `seconds` of the key's two tones, then `pause` seconds of silence.
QByteArray key(char k, double seconds, double pause)
{
    // k must be one of KeyTable's sixteen characters; find gives npos for any other.
    const int at = int(std::string(KeyTable).find(k));
    // The two sines come out as two channels, and remix - mixes them into one. gain -3 lowers the
    // mix by 3 dB, and pad 0 adds `pause` seconds of silence after the tone.
    return sox({QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                QString::number(LowTones[at / 4]), QStringLiteral("sine"), QString::number(HighTones[at % 4]),
                QStringLiteral("remix"), QStringLiteral("-"), QStringLiteral("gain"), QStringLiteral("-3"),
                QStringLiteral("pad"), QStringLiteral("0"), QString::number(pause)});
}

// Feeds every sample through one detector and collects each nonzero result. The detector keeps its
// state between calls, so successive calls on it continue one stream.
std::string detect(TDTMFDetector &detector, const QByteArray &audio)
{
    std::string keys;
    for (char c : audio) {
        if (const char k = detector.Detect(ALawDecode(uint8_t(c))))
            keys += k;
    }
    return keys;
}

class DTMF : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
            FAIL() << "sox is needed (apt: sox)";
    }
};

// The bytes are in the B channel's bit order. Each pair that differs only in the lowest bit gives
// the same magnitude with the opposite sign.
TEST(ALawDecode, LineBytes)
{
    EXPECT_EQ(ALawDecode(0xAA), 0);
    EXPECT_EQ(ALawDecode(0x2A), 8);
    EXPECT_EQ(ALawDecode(0x2B), -8);
    EXPECT_EQ(ALawDecode(0x55), -31744);
    EXPECT_EQ(ALawDecode(0x54), 31744); // y = 0x7F
}

TEST_F(DTMF, SixteenKeysInOrder)
{
    QByteArray audio;
    // The keys come in an order other than KeyTable's, so rows and columns are reached out of
    // turn. Each key is 100 ms of tone and 120 ms of silence, 3.52 s for all sixteen.
    for (const char k : std::string("0123456789*#ABCD"))
        audio += key(k, 0.1, 0.12);
    TDTMFDetector detector;
    EXPECT_EQ(detect(detector, audio), "0123456789*#ABCD");
}

TEST_F(DTMF, HeldKeyOnceRepeatAfterAPauseNewKeyAtOnce)
{
    TDTMFDetector detector;
    EXPECT_EQ(detect(detector, key('1', 0.2, 0)), "1") << "held for 200 ms: once";
    // This second 200 ms of '1' follows the first with no silence, so it counts as the same held
    // key.
    EXPECT_EQ(detect(detector, key('1', 0.2, 0)), "") << "still the same key";
    EXPECT_EQ(detect(detector, key('2', 0.2, 0)), "2") << "another key without a pause";
    // A 0 Hz sine at -100 dB gives 150 ms of near silence before the repeated '2'.
    EXPECT_EQ(detect(detector, sox({QStringLiteral("synth"), QStringLiteral("0.15"), QStringLiteral("sine"),
                                    QStringLiteral("0"), QStringLiteral("gain"), QStringLiteral("-100")}) +
                                   key('2', 0.2, 0)),
              "2")
        << "the same key after more than 100 ms without one";
}

TEST_F(DTMF, SignalsThatAreNoKey)
{
    struct Case
    {
        const char *label;
        QStringList effects;
    };
    const Case cases[] = {
        {"silence",
         {QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"), QStringLiteral("0"),
          QStringLiteral("gain"), QStringLiteral("-100")}},
        {"speech-like noise",
         {QStringLiteral("synth"), QStringLiteral("3"), QStringLiteral("pinknoise"), QStringLiteral("tremolo"),
          QStringLiteral("4"), QStringLiteral("80"), QStringLiteral("gain"), QStringLiteral("-6")}},
        {"a key too short (40 ms)",
         {QStringLiteral("synth"), QStringLiteral("0.04"), QStringLiteral("sine"), QStringLiteral("697"),
          QStringLiteral("sine"), QStringLiteral("1209"), QStringLiteral("remix"), QStringLiteral("-"),
          QStringLiteral("pad"), QStringLiteral("0"), QStringLiteral("0.2")}},
        {"one tone alone",
         {QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("852")}},
        {"two low tones",
         {QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("697"),
          QStringLiteral("sine"), QStringLiteral("941"), QStringLiteral("remix"), QStringLiteral("-"),
          QStringLiteral("gain"), QStringLiteral("-3")}},
        {"three tones",
         {QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"), QStringLiteral("697"),
          QStringLiteral("sine"), QStringLiteral("1209"), QStringLiteral("sine"), QStringLiteral("1477"),
          QStringLiteral("remix"), QStringLiteral("-"), QStringLiteral("gain"), QStringLiteral("-5")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A new detector per case keeps one case's state from reaching the next.
        TDTMFDetector detector;
        const QByteArray audio = sox(c.effects);
        // Guards against the empty result that sox() gives on failure, which would otherwise pass
        // as "no key".
        ASSERT_FALSE(audio.isEmpty());
        EXPECT_EQ(detect(detector, audio), "");
    }
}

TEST_F(DTMF, ResetForgetsTheLastKey)
{
    TDTMFDetector detector;
    EXPECT_EQ(detect(detector, key('5', 0.2, 0)), "5");
    // Without Reset, this second '5', coming straight after the first, would count as the same
    // held key, as in the '1' case above.
    detector.Reset();
    EXPECT_EQ(detect(detector, key('5', 0.2, 0)), "5");
}

} // namespace
