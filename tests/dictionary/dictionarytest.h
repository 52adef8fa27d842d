// Shared fixture of the dictionary tests: a running message service, the private drive c: with the data
// directory, the dictionary started and ended around each test, and helpers that fill a definition with a
// full record of values that differ from the defaults.
#pragma once

#include "dictionary/core/registry.h"
#include "dictionary/core/tablefile.h"
#include "dictionary/dictionary.h"
#include "general/foundation/qorinfo.h"
#include "general/records/btrcall.h"
#include "tests/support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Field values by field name, as text.
using Values = std::vector<std::pair<const char *, QString>>;

class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startMessageService();
        QDir().mkpath(testenv::driveC() + QStringLiteral("/STADATA"));
        RegisterDictionary();
    }
    void TearDown() override
    {
        UnregisterDictionary();
        GlobalInfo->Clear();
        stopMessageService();
    }

    // A new instance of a registered class.
    static std::unique_ptr<dictionary::TableFile> create(const dictionary::RegisteredFile &r)
    {
        return std::unique_ptr<dictionary::TableFile>(dynamic_cast<dictionary::TableFile *>(r.klass.Create(nullptr)));
    }
    static std::unique_ptr<dictionary::TableFile> create(const char *className);

    static void set(TBtrFile &f, const Values &values);
    // The file, opened and created when missing; from then on failures stay in the error state.
    static void openFile(TBtrFile &f);
    static std::unique_ptr<dictionary::TableFile> openFile(const char *className);
    // Inserts a record of the cleared fields with the values set over them, without validation and without
    // the parent check; the file is left open on that record.
    static std::unique_ptr<dictionary::TableFile> store(const char *className, const Values &values);
    // Removes every record file of drive c:, so that what follows starts without records.
    static void removeRecordFiles();
    static QByteArray bytes(const std::uint8_t *at, int length)
    {
        return QByteArray(reinterpret_cast<const char *>(at), length);
    }
    // The stored record of key `key` (key 0), read by the engine into a buffer larger than the record buffer.
    static QByteArray storedRecord(TBtrFile &f, QByteArray key)
    {
        std::vector<std::uint8_t> data(4096);
        key.resize(255);
        std::uint16_t length = std::uint16_t(data.size());
        EXPECT_EQ(BtrCall(5, f.PositionBlock.data(), data.data(), length, key.data(), 0), 0);
        return QByteArray(reinterpret_cast<const char *>(data.data()), length);
    }
    // The Stat result of an open file: its create specification as stored.
    static QByteArray statOf(TBtrFile &f)
    {
        std::vector<std::uint8_t> data(4096), key(256);
        std::uint16_t length = 4096;
        EXPECT_EQ(BtrCall(15, f.PositionBlock.data(), data.data(), length, key.data(), 0), 0);
        return QByteArray(reinterpret_cast<const char *>(data.data()), length);
    }
    static QString field(TBtrFile &f, const char *name)
    {
        return f.Felder()->GetItemByName(QString::fromUtf8(name))->GetStringWert();
    }
    static void set(TBtrFile &f, const char *name, const QString &value)
    {
        f.Felder()->GetItemByName(QString::fromUtf8(name))->SetStringWert(value);
    }
    // Every field gets a valid value other than its default: the largest number of its range, text of its
    // longest length (digits where the field takes digits only), a listed character other than the default.
    static void fillNonDefault(dictionary::TableFile &f);
    static void fillNumber(dictionary::TableFile &f, int index);
    // The values of every field (or of every bound field) as text, in field order.
    static QStringList valuesOf(TBtrFile &f, bool boundOnly = false);
    // Passwords are compared, never shown: no test output may hold one.
    static bool isPassword(const TDatenFeld &field)
    {
        return field.FeldName.contains(QStringLiteral("PASSWORT"), Qt::CaseInsensitive);
    }
    // The values as valuesOf takes them, compared as they are and printed with every password masked.
    struct ShownValues
    {
        ShownValues(TBtrFile &f, bool boundOnly);
        bool operator==(const ShownValues &other) const { return values == other.values; }
        friend void PrintTo(const ShownValues &shown, std::ostream *out)
        {
            QStringList masked = shown.values;
            for (qsizetype i = 0; i < masked.size(); ++i)
                if (shown.password[std::size_t(i)])
                    masked[i] = QStringLiteral("***");
            *out << qPrintable(masked.join(QStringLiteral(" | ")));
        }

        QStringList values;
        std::vector<bool> password;
    };
};
