// The inflate core of the restore engine: one zlib stream at a time, either in the zlib format with its own
// header and Adler-32 trailer (the own archive format) or as raw deflate data (ZIP members). Every negative
// result of zlib raises EZlibError with zlib's code, and so does a stream that asks for a preset dictionary.
#pragma once

#include "general/foundation/exception.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>

class EZlibError : public Exception
{
public:
    explicit EZlibError(int code);
    QString className() const override { return QStringLiteral("EZlibError"); }
    int code() const { return m_code; }

private:
    int m_code;
};

class Inflater
{
public:
    enum class Kind { Zlib, Raw };

    explicit Inflater(Kind kind);
    ~Inflater();
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Hands the next input bytes to zlib; they must stay valid until they are used up (inputLeft() == 0).
    void setInput(const void *data, size_t size);
    size_t inputLeft() const;
    // Inflates into `out` (at most `room` bytes) without flushing; returns the bytes produced. After the end
    // of the stream nothing more is produced and finished() is true.
    size_t inflate(void *out, size_t room);
    bool finished() const { return m_finished; }
    // Zlib format: the Adler-32 sum of everything produced so far (zlib keeps it while inflating).
    quint32 adler() const;
    // Ends the stream; a negative result raises unless `quiet`.
    void end(bool quiet = false);

private:
    struct State;
    std::unique_ptr<State> m_state;
    bool m_finished = false;
    bool m_ended = false;
};
