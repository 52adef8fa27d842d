// Helpers of the dictionary test fixture.
#include "dictionarytest.h"

#include "general/foundation/datetime.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/intpairdatenfeld.h"
#include "platform/win/winpath.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cstring>

using dictionary::Kind;

namespace {

long double extended(const char *decimal)
{
    long double value = 0;
    std::from_chars(decimal, decimal + std::strlen(decimal), value);
    return value;
}

} // namespace

void RecordingPosting::writeMessage(const QString &code, const QString &kind, const void *image)
{
    calls << "message " + code + " " + kind;
    const dictionary::RegisteredMessage *m = nullptr;
    for (const dictionary::RegisteredMessage &r : dictionary::registeredMessages())
        if (QString::fromUtf8(r.definition->codes) == code)
            m = &r;
    images << (m ? QByteArray(static_cast<const char *>(image), m->definition->recordBuffer) : QByteArray());
    if (const auto handler = onMessage.find(code); handler != onMessage.end())
        handler->second(images.back());
}

void DictionaryTest::fillNumber(TDataMenge &f, const dictionary::RecordTable &table, int index)
{
    // The largest value of the range where the record place holds it and validation accepts it (some
    // ranges reach beyond what their storage code or digits hold), else the smallest, else 1.
    const dictionary::FieldDef &d = *table.fields()[std::size_t(index)].def;
    TDatenFeld *field = f.Felder()->GetItem(index);
    const long double lo = extended(d.min), hi = extended(d.max);
    std::vector<std::uint8_t> scratch(d.length);
    for (long double v : {hi, lo, 1.0L}) {
        if (v < lo || v > hi || v == extended(d.deflt))
            continue;
        if (d.kind == Kind::Float)
            field->SetFloatWert(v);
        else
            field->SetInt64Wert(std::int64_t(v));
        field->BinaryPut(scratch.data(), d.length);
        const bool fits = field->PutStatus == TDatenFeld::StatusOk && field->Validate(2);
        f.ErrorClear();
        if (fits)
            return;
    }
    ADD_FAILURE() << "no value for " << qPrintable(field->FeldName);
}

void DictionaryTest::fillNonDefault(TDataMenge &f, const dictionary::RecordTable &table)
{
    for (int i = 0; i < f.Felder()->GetCount(); ++i) {
        const dictionary::FieldDef &d = *table.fields()[std::size_t(i)].def;
        TDatenFeld *field = f.Felder()->GetItem(i);
        switch (d.kind) {
        case Kind::Integer:
        case Kind::Int64:
        case Kind::Float:
            fillNumber(f, table, i);
            break;
        case Kind::String: {
            const bool digits = d.display == QOR_Ziffern || (d.stringFlags & sfZiffern);
            QString s;
            for (int n = 0; n < d.longestText(); ++n)
                s += digits ? QChar(u'1' + (n + i) % 9) : QChar(u'A' + (n + i) % 26);
            field->SetStringWert(s);
            break;
        }
        case Kind::Char: {
            QChar c = u'X';
            const QString deflt = QString::fromUtf8(d.deflt); // may be empty
            for (const char *v : d.values)
                if (!deflt.startsWith(QLatin1Char(v[0]))) {
                    c = QLatin1Char(v[0]);
                    break;
                }
            field->SetStringWert(QString(c));
            break;
        }
        case Kind::Datum:
            // A day inside the window of accepted dates, other than the empty date.
            static_cast<TDatumDatenFeld *>(field)->Wert = Date() + std::min(d.daysMax, 7);
            break;
        case Kind::Zeit:
            static_cast<TZeitDatenFeld *>(field)->Wert = EncodeTime(12, 34, 56, 0);
            break;
        case Kind::IntPair:
            static_cast<TIntPairDatenFeld *>(field)->Wert = {12, 345};
            break;
        }
    }
}

QStringList DictionaryTest::valuesOf(TRecvDataMenge &f, bool boundOnly)
{
    QStringList out;
    for (int i = 0; i < f.Felder()->GetCount(); ++i)
        if (!boundOnly || f.FeldPuffer[std::size_t(i)].present)
            out << f.Felder()->GetItem(i)->GetStringWert();
    return out;
}

DictionaryTest::ShownValues::ShownValues(TBtrFile &f, bool boundOnly) : values(valuesOf(f, boundOnly))
{
    for (int i = 0; i < f.Felder()->GetCount(); ++i)
        if (!boundOnly || f.FeldPuffer[std::size_t(i)].present)
            password.push_back(isPassword(*f.Felder()->GetItem(i)));
}

std::unique_ptr<dictionary::TableFile> DictionaryTest::create(const char *className)
{
    const dictionary::RegisteredFile *r = dictionary::findFile(QString::fromUtf8(className));
    EXPECT_TRUE(r) << className;
    return r ? create(*r) : nullptr;
}

std::unique_ptr<dictionary::TableMsg> DictionaryTest::createMessage(const char *className)
{
    const dictionary::RegisteredMessage *r = dictionary::findMessage(QString::fromUtf8(className));
    EXPECT_TRUE(r) << className;
    return r ? create(*r) : nullptr;
}

void DictionaryTest::set(TDataMenge &f, const Values &values)
{
    for (const auto &[name, value] : values)
        set(f, name, value);
}

void DictionaryTest::openFile(TBtrFile &f)
{
    // The data group's directory (STADATA, STATEMP, MDEDATA ...).
    const std::optional<QString> path = win::toLinuxPath(f.FullPath);
    ASSERT_TRUE(path) << qPrintable(f.FullPath);
    QDir().mkpath(QFileInfo(*path).path());
    f.OpenNew(-1);
    EXPECT_EQ(f.Status, 0) << qPrintable(f.FullPath);
    f.ReportMode = 0;
}

std::unique_ptr<dictionary::TableFile> DictionaryTest::openFile(const char *className)
{
    auto f = create(className);
    openFile(*f);
    return f;
}

std::unique_ptr<dictionary::TableFile> DictionaryTest::store(const char *className, const Values &values)
{
    auto f = openFile(className);
    f->ValidateOnInsert = false;
    f->CheckParentsOnInsert = false;
    f->DatenFelderClear();
    set(*f, values);
    f->Insert();
    EXPECT_EQ(f->Status, 0) << className;
    return f;
}

void DictionaryTest::removeRecordFiles()
{
    QDirIterator files(testenv::driveC(), {QStringLiteral("*.bt")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::remove(files.next());
}
