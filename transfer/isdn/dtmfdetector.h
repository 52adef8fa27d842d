// Software DTMF detection in the received audio of a transparent B channel: ALawDecode turns each received
// byte into a 16-bit sample, and TDTMFDetector runs eight tone filters (TSpektralFilter), one per DTMF
// frequency, on blocks of 81 samples at 8000 samples per second. A key is reported when exactly one low and one
// high tone are present: once while it is held, and again only after 800 samples (100 ms) without a key.
//
// A tone counts as present after six blocks in a row whose energy stands out (about 61 ms). Nothing is
// allocated after construction.
#pragma once

#include <array>
#include <cstdint>

// The sample of one byte of the B channel: A-law with the bit order of the ISDN line (the byte is combined
// with 0xAA and its bits are reversed before the usual expansion); the largest magnitude is 31744.
int16_t ALawDecode(uint8_t Byte);

// One tone filter: a cosine and a sine resonator whose block energy decides, with hysteresis, whether its
// tone is present.
class TSpektralFilter
{
public:
    void SetFrequency(uint32_t Frequency, uint32_t SampleRate);
    void Reset();
    void Step(float x);

    bool blockComplete() const { return m_blockComplete; }
    bool tonePresent() const { return m_tonePresent; }
    void setTonePresent(bool present) { m_tonePresent = present; }
    int32_t score() const { return m_score; }
    void setScore(int32_t score) { m_score = score; }
    float energy() const { return m_energy; }

private:
    uint32_t m_n = 0; // sample within the current block, 0 to 81
    uint32_t m_sampleRate = 8000;
    uint32_t m_frequency = 0;
    float m_c1 = 0, m_c2 = 0, m_c3 = 0, m_c4 = 0;
    float m_s1a = 0, m_s2a = 0, m_ya = 0;
    float m_s1b = 0, m_s2b = 0, m_yb = 0;
    float m_energy = 0;
    bool m_blockComplete = false;
    bool m_tonePresent = false;
    int32_t m_score = 0;
    int32_t m_step = 2;
    float m_blockSum = 0;
};

class TDTMFDetector
{
public:
    TDTMFDetector(); // the eight filters tuned to 8000 samples per second
    void Reset();
    // One sample (a value of ALawDecode); the key recognised with it ("123A456B789C*0#D") or 0.
    char Detect(int16_t Sample);

private:
    char m_lastKey = 0;
    uint32_t m_sampleCounter = 0;
    uint32_t m_silenceDeadline = 0;
    std::array<TSpektralFilter, 8> m_filters; // 697, 770, 852, 941 Hz (rows), 1209, 1336, 1477, 1633 Hz
};
