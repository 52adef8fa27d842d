// Every reader of the Eurofile PDUs over damaged golden PDUs and random blocks, a fixed number of rounds from a
// fixed seed; built with the address and undefined-behaviour sanitizers, which end the run at the first
// finding. The builders are fed the damaged bytes as names and values and must keep their bounds.
#include "tests/transfer/eurofile/fuzz/eftpdureaders.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace eft;

namespace {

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

void exercise(const QByteArray &input)
{
    exerciseReaders(input, [&](const char *what) {
        ++failures;
        std::fprintf(stderr, "bound broken: %s; input %s\n", what, input.toHex(' ').constData());
    });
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
