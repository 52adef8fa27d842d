#include "general/foundation/statusrecord.h"

#include "general/foundation/qorinfo.h"
#include "platform/win/codec.h"

#include <cstring>

void IntegerToZiffernFeld(char *field, int n, std::int64_t value)
{
    const QByteArray digits = QByteArray(n, '0') + QByteArray::number(static_cast<qlonglong>(value));
    std::memcpy(field, digits.constData() + digits.size() - n, n);
}

std::int64_t ZiffernFeldToInt64(const char *field, int n, std::int64_t dflt)
{
    std::int64_t value = 0;
    for (int i = 0; i < n; ++i) {
        if (field[i] < '0' || field[i] > '9')
            return dflt;
        value = value * 10 + (field[i] - '0');
    }
    return value;
}

QString CharFeldToString(const char *field, int n)
{
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0'))
        --n;
    return win::fromWin1252(QByteArrayView(field, n));
}

void StringToCharFeld(const QString &text, char *field, int n)
{
    const QByteArray bytes = win::toWin1252(QStringView(text).left(n));
    std::memset(field, ' ', n);
    std::memcpy(field, bytes.constData(), qMin<qsizetype>(bytes.size(), n));
}

void CobMeldungNachInfo(const QString &context, char *statusRecord, char *textField, std::int16_t &status,
                        bool raise)
{
    const QString group = CharFeldToString(statusRecord, StatusRecordGroupSize);
    const QString text = CharFeldToString(textField, StatusTextSize);
    const auto number = static_cast<std::int32_t>(
        ZiffernFeldToInt64(statusRecord + StatusRecordGroupSize, StatusRecordNumberSize, 0));
    GlobalInfo->AddContext(context, number, group, text, status, 0);
    InfoMeldungNachCob(statusRecord, textField, status);
    if (raise)
        GlobalInfo->CheckRaise(context);
}

void InfoFelderNachCob(std::int32_t number, const QString &group, const QString &text, std::int32_t status,
                       char *statusRecord, char *textField, std::int16_t &statusOut)
{
    IntegerToZiffernFeld(statusRecord + StatusRecordGroupSize, StatusRecordNumberSize, number);
    StringToCharFeld(group, statusRecord, StatusRecordGroupSize);
    StringToCharFeld(text, textField, StatusTextSize);
    statusOut = static_cast<std::int16_t>(status);
}

void InfoMeldungNachCob(char *statusRecord, char *textField, std::int16_t &statusOut)
{
    InfoFelderNachCob(GlobalInfo->Number(), GlobalInfo->Group(), GlobalInfo->File(), GlobalInfo->Status(),
                      statusRecord, textField, statusOut);
}
