// A-law decoding, the tone filter and the DTMF key decision.
#include "transfer/isdn/dtmfdetector.h"

#include <cmath>

namespace {

constexpr uint32_t LineSampleRate = 8000;
constexpr uint32_t BlockLength = 81;
constexpr uint32_t Frequencies[8] = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
constexpr char KeyTable[] = "123A456B789C*0#D";
constexpr int32_t PresentScore = 50;
constexpr int32_t MaxScore = 100;
constexpr uint32_t SilenceSamples = 800;

uint8_t reversedBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = uint8_t(r << 1 | ((b >> i) & 1));
    return r;
}

} // namespace

int16_t ALawDecode(uint8_t Byte)
{
    const uint8_t y = reversedBits(uint8_t(Byte ^ 0xAA));
    const int m = y & 0x0F;
    const int e = (y & 0x70) >> 4;
    const int v = e == 0 ? m : (m + 16) << e;
    return int16_t((y & 0x80) ? -8 * v : 8 * v);
}

void TSpektralFilter::SetFrequency(uint32_t Frequency, uint32_t SampleRate)
{
    m_frequency = Frequency;
    m_sampleRate = SampleRate;
    const long double pi = 3.141592653589793238462643383279502884L;
    const float omega = float(2.0L * pi * Frequency / SampleRate);
    m_c1 = float(-std::cos(static_cast<long double>(omega)));
    m_c2 = float(2.0L * std::cos(static_cast<long double>(omega)));
    m_c3 = float(std::sin(static_cast<long double>(omega)));
    m_c4 = m_c2;
    Reset();
}

void TSpektralFilter::Reset()
{
    m_n = 0;
    m_blockSum = 0;
    m_step = 2;
    m_blockComplete = false;
    m_tonePresent = false;
    m_score = 0;
    m_s1a = m_s2a = m_ya = 0;
    m_s1b = m_s2b = 0;
}

void TSpektralFilter::Step(float x)
{
    if (m_n == 0) {
        m_s1a = m_s2a = m_s1b = m_s2b = 0;
        m_blockSum = 0;
    }
    m_blockSum += std::fabs(x);
    m_ya = x + m_s2a;
    m_s2a = m_c1 * x + m_c2 * m_ya + m_s1a;
    m_s1a = -m_ya;
    m_yb = m_s2b;
    m_s2b = m_c3 * x + m_c4 * m_yb + m_s1b;
    m_s1b = -m_yb;
    m_energy = m_ya * m_ya + m_yb * m_yb;
    if (++m_n < BlockLength) {
        m_blockComplete = false;
        return;
    }
    m_blockComplete = true;
    if (m_energy > 1.5f * m_blockSum) {
        m_score += 10;
        m_step = 2;
    } else if (m_step < m_score) {
        m_score -= m_step;
        m_step *= 2;
    } else {
        m_score = 0;
    }
    m_n = 0;
}

TDTMFDetector::TDTMFDetector()
{
    for (size_t i = 0; i < m_filters.size(); ++i)
        m_filters[i].SetFrequency(Frequencies[i], LineSampleRate);
}

void TDTMFDetector::Reset()
{
    m_lastKey = 0;
    m_sampleCounter = 0;
    m_silenceDeadline = 0;
    for (TSpektralFilter &f : m_filters)
        f.Reset();
}

char TDTMFDetector::Detect(int16_t Sample)
{
    const float x = float(Sample) / 32768.0f;
    int present = 0;
    int lowPresent = 0;
    int row = 0;
    int column = 0;
    for (size_t i = 0; i < m_filters.size(); ++i) {
        TSpektralFilter &f = m_filters[i];
        f.setTonePresent(false);
        f.Step(x);
        if (!f.blockComplete() || f.score() <= PresentScore)
            continue;
        if (f.score() > MaxScore)
            f.setScore(MaxScore);
        f.setTonePresent(true);
        ++present;
        if (i < 4) {
            ++lowPresent;
            row += int(i) + 1;
        } else {
            column += int(i) - 3;
        }
    }
    char key = 0;
    if (present > 0) {
        if (present == 2 && lowPresent == 1) {
            const char recognised = KeyTable[(row - 1) * 4 + (column - 1)];
            if (recognised != m_lastKey) {
                key = recognised;
                m_lastKey = recognised;
            }
            m_silenceDeadline = 0;
        }
    } else if (m_silenceDeadline == 0) {
        m_silenceDeadline = m_sampleCounter + SilenceSamples;
    } else if (m_silenceDeadline < m_sampleCounter) {
        m_lastKey = 0;
    }
    ++m_sampleCounter;
    return key;
}
