// The shared part of the fuzz targets.
#include "fuzz/fuzzing.h"

#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

void start(int *argc, char ***argv)
{
    // Files are written and removed for every input: in memory where the machine offers it.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    testenv::isolate();
    // Never destroyed: libFuzzer ends the process with exit(), after which Qt cannot tear it down.
    if (!QCoreApplication::instance())
        new QCoreApplication(*argc, *argv);
}

QString root()
{
    return testenv::root();
}

QStringList entriesOutside(const QString &dir, const QStringList &allowed)
{
    QStringList outside;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        bool inside = false;
        for (const QString &a : allowed)
            inside = inside || path.startsWith(a + QLatin1Char('/'));
        if (!inside)
            outside.append(path);
    }
    outside.sort();
    return outside;
}

void finding(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FINDING: %s %s\n", what, detail.toLocal8Bit().constData());
    std::abort();
}

std::uint8_t Reader::u8()
{
    return m_at < m_size ? m_data[m_at++] : 0;
}

std::uint16_t Reader::u16()
{
    const std::uint16_t low = u8();
    return std::uint16_t(low | u8() << 8);
}

std::uint32_t Reader::u32()
{
    const std::uint32_t low = u16();
    return low | std::uint32_t(u16()) << 16;
}

QByteArray Reader::bytes(std::size_t n)
{
    n = std::min(n, left());
    const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), qsizetype(n));
    m_at += n;
    return out;
}

QByteArray Reader::run(std::size_t max)
{
    const std::size_t n = max > 255 ? u16() : u8();
    return bytes(std::min(n, max));
}

} // namespace fuzzing
