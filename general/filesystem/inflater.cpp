// zlib inflate wrapper with the engine's error rule.
#include "general/filesystem/inflater.h"

#include <zlib.h>

EZlibError::EZlibError(int code)
    : Exception(QStringLiteral("Fehler der Komprimierungsroutinen: %1").arg(code)), m_code(code)
{
}

struct Inflater::State
{
    z_stream z{};
};

Inflater::Inflater(Kind kind) : m_state(std::make_unique<State>())
{
    // Kind::Zlib expects the zlib header and Adler-32 trailer; window bits -15 make zlib read raw
    // deflate data with a 32 KB window and no header or trailer.
    const int result = kind == Kind::Zlib ? inflateInit(&m_state->z) : inflateInit2(&m_state->z, -15);
    if (result < 0) {
        m_ended = true;
        throw EZlibError(result);
    }
}

Inflater::~Inflater()
{
    // Quiet, so that a destructor never raises.
    end(/*quiet=*/true);
}

void Inflater::setInput(const void *data, size_t size)
{
    m_state->z.next_in = static_cast<Bytef *>(const_cast<void *>(data));
    m_state->z.avail_in = uInt(size);
}

size_t Inflater::inputLeft() const
{
    return m_state->z.avail_in;
}

size_t Inflater::inflate(void *out, size_t room)
{
    // With no room zlib would answer Z_BUF_ERROR, a negative result that raises below, so it is
    // never called then.
    if (m_finished || room == 0)
        return 0;
    z_stream &z = m_state->z;
    z.next_out = static_cast<Bytef *>(out);
    z.avail_out = uInt(room);
    const int result = ::inflate(&z, Z_NO_FLUSH);
    // A stream that wants a preset dictionary can never be inflated here: zlib would answer the same forever.
    if (result < 0 || result == Z_NEED_DICT)
        throw EZlibError(result);
    if (result == Z_STREAM_END)
        m_finished = true;
    // For example, room 65536 with 1000 bytes of avail_out left gives 64536 bytes produced.
    return room - z.avail_out;
}

quint32 Inflater::adler() const
{
    return quint32(m_state->z.adler);
}

void Inflater::end(bool quiet)
{
    if (m_ended)
        return;
    // Set before inflateEnd, so that a later call, such as the destructor's after a raising end(),
    // does nothing.
    m_ended = true;
    const int result = inflateEnd(&m_state->z);
    if (result < 0 && !quiet)
        throw EZlibError(result);
}
