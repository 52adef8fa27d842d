// Shared fixture of the record-model tests: a running message service, one record set to own the fields
// under test, and checks of the record set's error state and of raised programmer errors.
#pragma once

#include "general/foundation/qorinfo.h"
#include "general/records/datamenge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf(const char *text)
{
    Bytes out;
    for (const char *p = text; *p; ++p)
        out.push_back(static_cast<std::uint8_t>(*p));
    return out;
}

class RecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startMessageService();
        menge = std::make_unique<TDataMenge>();
        menge->ErrorGruppe = QStringLiteral("Testfile");
    }
    void TearDown() override
    {
        menge.reset();
        GlobalInfo->Clear();
        stopMessageService();
    }

    // The record set's error state as number/status/sub-status; an empty state is {0, 0, 0}.
    struct Error
    {
        int number, status, subStatus;
        bool operator==(const Error &) const = default;
        friend std::ostream &operator<<(std::ostream &os, const Error &e)
        {
            return os << e.number << "/" << e.status << "/" << e.subStatus;
        }
    };
    Error error() const { return {menge->ErrorNummer, menge->Status, menge->SubStatus}; }
    QString param(int index) const
    {
        const FormatArgs &params = menge->Params.AsArray();
        if (index >= int(params.size()))
            return QStringLiteral("<none>");
        const FormatArg &p = params[std::size_t(index)];
        return p.kind() == FormatArg::Integer ? QString::number(p.toInteger()) : p.toString();
    }

    // Runs `body`, expects EQORException with group and number pending in the service, and gives the first
    // parameter of the message.
    template <typename F>
    QString expectProgrammerError(F &&body, int number, const QString &group = QStringLiteral("DTACLASS"))
    {
        try {
            body();
        } catch (const EQORException &) {
            EXPECT_EQ(GlobalInfo->Group(), group);
            EXPECT_EQ(GlobalInfo->Number(), number);
            const FormatArgs &params = GlobalInfo->Params().AsArray();
            QString first = params.empty() ? QString() : params.front().toString();
            lastTrace = GlobalInfo->Trace();
            GlobalInfo->Clear();
            return first;
        }
        ADD_FAILURE() << "no EQORException for " << number;
        return QString();
    }

    std::unique_ptr<TDataMenge> menge;
    QStringList lastTrace;
};
