// What every fuzz target shares: the private environment it runs in (its own home, drive table and settings
// file below one temporary folder, as the tests have), the application object, and a reader that takes the
// input apart into the numbers and byte runs a target needs. A reader past the end gives zeros and empty
// runs, so every input is a valid script.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Isolates the process and makes the application object; called once, before the first input.
void start(int *argc, char ***argv);

// The temporary folder of the process (drive "c:" lies below it).
QString root();

// Every entry below `dir` (Linux: files, folders, links) that does not lie below one of `allowed`, sorted.
QStringList entriesOutside(const QString &dir, const QStringList &allowed);

// Ends the run with a finding: prints `what` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void finding(const char *what, const QString &detail = QString());

class Reader
{
public:
    Reader(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_at >= m_size; }
    std::size_t left() const { return m_size - m_at; }
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    // Up to `n` bytes (fewer at the end).
    QByteArray bytes(std::size_t n);
    // A run whose length (up to `max`) comes first as one byte or, with `max` above 255, two.
    QByteArray run(std::size_t max);
    QByteArray rest() { return bytes(left()); }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace fuzzing
