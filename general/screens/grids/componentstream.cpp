#include "general/screens/grids/componentstream.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {

enum Tag : std::uint8_t {
    TagListEnd = 0,
    TagListBegin = 1,
    TagInteger = 2,
    TagString = 3,
    TagFalse = 4,
    TagTrue = 5,
    TagBinary = 6
};

EReadError readError()
{
    return EReadError(QStringLiteral("Stream-Lesefehler"));
}

} // namespace

void ComponentWriter::WriteInteger(std::int32_t value)
{
    m_out << quint8(TagInteger) << qint32(value);
}

void ComponentWriter::WriteString(const QString &value)
{
    m_out << quint8(TagString) << qint32(value.size());
    for (const QChar ch : value)
        m_out << quint16(ch.unicode());
}

void ComponentWriter::WriteBoolean(bool value)
{
    m_out << quint8(value ? TagTrue : TagFalse);
}

void ComponentWriter::WriteBinary(const QByteArray &data)
{
    m_out << quint8(TagBinary) << qint32(data.size());
    m_out.writeRawData(data.constData(), int(data.size()));
}

void ComponentWriter::WriteListBegin()
{
    m_out << quint8(TagListBegin);
}

void ComponentWriter::WriteListEnd()
{
    m_out << quint8(TagListEnd);
}

qint64 ComponentReader::remaining() const
{
    const QIODevice *device = m_in.device();
    return device ? device->bytesAvailable() : 0;
}

void ComponentReader::readRaw(char *data, qint64 length)
{
    if (length > remaining() || length > std::numeric_limits<int>::max() ||
        m_in.readRawData(data, int(length)) != length)
        throw readError();
}

void ComponentReader::expectTag(std::uint8_t tag)
{
    char read = 0;
    readRaw(&read, 1);
    if (std::uint8_t(read) != tag)
        throw readError();
}

std::uint8_t ComponentReader::peekTag()
{
    char tag = 0;
    QIODevice *device = m_in.device();
    if (!device || device->peek(&tag, 1) != 1)
        throw readError();
    return std::uint8_t(tag);
}

std::int32_t ComponentReader::readInt32()
{
    unsigned char bytes[4];
    readRaw(reinterpret_cast<char *>(bytes), 4);
    return std::int32_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
                        std::uint32_t(bytes[3]));
}

std::int32_t ComponentReader::ReadInteger()
{
    expectTag(TagInteger);
    return readInt32();
}

QString ComponentReader::ReadString()
{
    expectTag(TagString);
    const std::int32_t length = readInt32();
    if (length < 0 || qint64(length) * 2 > remaining())
        throw readError();
    QByteArray raw(qsizetype(length) * 2, Qt::Uninitialized);
    readRaw(raw.data(), raw.size());
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = QChar(char16_t(std::uint8_t(raw[2 * i]) << 8 | std::uint8_t(raw[2 * i + 1])));
    return text;
}

std::int32_t ComponentReader::ReadCount(int bytesPerEntry)
{
    const std::int32_t count = ReadInteger();
    if (count < 0 || qint64(count) * std::max(bytesPerEntry, 1) > remaining())
        throw readError();
    return count;
}

bool ComponentReader::ReadBoolean()
{
    char read = 0;
    readRaw(&read, 1);
    if (std::uint8_t(read) != TagTrue && std::uint8_t(read) != TagFalse)
        throw readError();
    return std::uint8_t(read) == TagTrue;
}

QByteArray ComponentReader::ReadBinary()
{
    expectTag(TagBinary);
    const std::int32_t length = readInt32();
    if (length < 0 || length > remaining())
        throw readError();
    QByteArray data(length, Qt::Uninitialized);
    readRaw(data.data(), length);
    return data;
}

void ComponentReader::ReadListBegin()
{
    expectTag(TagListBegin);
}

void ComponentReader::ReadListEnd()
{
    expectTag(TagListEnd);
}

bool ComponentReader::EndOfList()
{
    return peekTag() == TagListEnd;
}
