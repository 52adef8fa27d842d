// The value encoding in which components store what they define themselves (a string list's items, a grid's
// cells and styles): a stream of tagged values over QDataStream (big-endian).
//
//   value   := tag payload
//   tag     := one byte: 0 end of a list, 1 start of a list (its values follow up to the end tag),
//              2 integer (qint32), 3 string (qint32 length in UTF-16 code units, then the code units),
//              4 false, 5 true, 6 binary (qint32 length in bytes, then the bytes); the other tags are free
//
// A component's stored properties are a list of pairs: the property's name (a string), then its value.
//
// The reader checks every tag, length and count against what is left in the stream and raises EReadError
// before it allocates or reads past the data: a truncated or damaged stream never yields a partial value.
#pragma once

#include "general/foundation/exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QDataStream;

// A component stream that cannot be read: truncated, a value of another kind than expected, a length or count
// that the remaining data cannot hold.
class EReadError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EReadError"); }
};

class ComponentWriter
{
public:
    explicit ComponentWriter(QDataStream &out) : m_out(out) {}

    void WriteInteger(std::int32_t value);
    void WriteString(const QString &value);
    void WriteBoolean(bool value);
    void WriteBinary(const QByteArray &data);
    void WriteListBegin();
    void WriteListEnd();

private:
    QDataStream &m_out;
};

class ComponentReader
{
public:
    explicit ComponentReader(QDataStream &in) : m_in(in) {}

    std::int32_t ReadInteger();
    QString ReadString();
    bool ReadBoolean();
    QByteArray ReadBinary();
    void ReadListBegin();
    void ReadListEnd();
    // Whether the next value is the end of a list (nothing is read); a stream without a next value raises.
    bool EndOfList();
    // Whether the whole stream has been read.
    bool AtEnd() const { return remaining() == 0; }
    // A count that the caller will read `bytesPerEntry` bytes or more for each entry of: refused when it is
    // negative or when the stream cannot hold that many entries.
    std::int32_t ReadCount(int bytesPerEntry);

private:
    void expectTag(std::uint8_t tag);
    std::uint8_t peekTag();
    void readRaw(char *data, qint64 length);
    std::int32_t readInt32();
    qint64 remaining() const;

    QDataStream &m_in;
};
