// Shared fixture of the dictionary tests: a running message service, the private drive c: with the data
// directory, the dictionary started and ended around each test, helpers that fill a definition with a
// full record of values that differ from the defaults, and a posting object that records what it is given.
#pragma once

#include "dictionary/core/registry.h"
#include "dictionary/core/tablefile.h"
#include "dictionary/core/tablemsg.h"
#include "dictionary/dictionary.h"
#include "general/foundation/qorinfo.h"
#include "general/records/btrcall.h"
#include "tests/support/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>

// The field of a record definition by its name.
inline TDatenFeld *fieldOf(TBtrFile &f, const char *name)
{
    return f.Felder()->GetItemByName(QString::fromUtf8(name));
}

// Field values by field name, as text.
using Values = std::vector<std::pair<const char *, QString>>;

// A posting object that records its calls ("begin BU", "message PKPF WR", "end") and the images it is given.
class RecordingPosting : public PostingObject
{
public:
    void begin(const QString &area, int &) override { calls << "begin " + area; }
    void writeMessage(const QString &code, const QString &kind, const void *image) override;
    void writeRecord(const QString &code, const QString &kind, const void *, int length) override
    {
        calls << QStringLiteral("record %1 %2 %3").arg(code, kind).arg(length);
    }
    void end() override { calls << "end"; }
    std::unique_ptr<QObject> stream(const QString &, const QString &, TBtrStream *) override { return nullptr; }

    QStringList calls;
    // The image of each message, as long as its class's record.
    QList<QByteArray> images;
    // What a message is handed on to, by its code; it gets the image.
    std::map<QString, std::function<void(const QByteArray &)>> onMessage;
};

class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startMessageService();
        testenv::station().dataDir();
        RegisterDictionary();
    }
    void TearDown() override
    {
        ClearBuchungsObjekt();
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
    static std::unique_ptr<dictionary::TableMsg> create(const dictionary::RegisteredMessage &r)
    {
        return std::unique_ptr<dictionary::TableMsg>(dynamic_cast<dictionary::TableMsg *>(r.klass.Create(nullptr)));
    }
    static std::unique_ptr<dictionary::TableMsg> createMessage(const char *className);
    // A message of the class whose every field holds a valid value other than its default.
    static std::unique_ptr<dictionary::TableMsg> filledMessage(const char *className)
    {
        auto m = createMessage(className);
        fillNonDefault(*m);
        return m;
    }

    static void set(TDataMenge &f, const Values &values);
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
    static QString field(TDataMenge &f, const char *name)
    {
        return f.Felder()->GetItemByName(QString::fromUtf8(name))->GetStringWert();
    }
    static void set(TDataMenge &f, const char *name, const QString &value)
    {
        f.Felder()->GetItemByName(QString::fromUtf8(name))->SetStringWert(value);
    }
    // Every field gets a valid value other than its default: the largest number of its range, text of its
    // longest length (digits where the field takes digits only), a listed character other than the default.
    static void fillNonDefault(TDataMenge &f, const dictionary::RecordTable &table);
    static void fillNonDefault(dictionary::TableFile &f) { fillNonDefault(f, f); }
    static void fillNonDefault(dictionary::TableMsg &f) { fillNonDefault(f, f); }
    static void fillNumber(TDataMenge &f, const dictionary::RecordTable &table, int index);
    // The values of every field (or of every bound field) as text, in field order.
    static QStringList valuesOf(TRecvDataMenge &f, bool boundOnly = false);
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
