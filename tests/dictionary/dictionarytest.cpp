// Helpers of the dictionary test fixture.
#include "dictionarytest.h"

#include "general/foundation/datetime.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/intpairdatenfeld.h"

#include <cstdlib>

using dictionary::Kind;

void DictionaryTest::fillNonDefault(dictionary::TableFile &f)
{
    for (int i = 0; i < f.Felder()->GetCount(); ++i) {
        const dictionary::FieldDef &d = *f.fields()[std::size_t(i)].def;
        TDatenFeld *field = f.Felder()->GetItem(i);
        switch (d.kind) {
        case Kind::Integer:
        case Kind::Int64: {
            const QString max = QString::fromUtf8(d.max);
            field->SetStringWert(max != QString::fromUtf8(d.deflt) ? max : QString::fromUtf8(d.min));
            break;
        }
        case Kind::String: {
            const bool digits = d.display == QOR_Ziffern || (d.stringFlags & sfZiffern);
            QString s;
            for (int n = 0; n < d.maxLen; ++n)
                s += digits ? QChar(u'1' + (n + i) % 9) : QChar(u'A' + (n + i) % 26);
            field->SetStringWert(s);
            break;
        }
        case Kind::Char: {
            QChar c = u'X';
            for (const char *v : d.values)
                if (QChar(QLatin1Char(v[0])) != QString::fromUtf8(d.deflt).front()) {
                    c = QLatin1Char(v[0]);
                    break;
                }
            field->SetStringWert(QString(c));
            break;
        }
        case Kind::Float: {
            const long double max = std::strtold(d.max, nullptr);
            field->SetFloatWert(max != std::strtold(d.deflt, nullptr) ? max : std::strtold(d.min, nullptr));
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

QStringList DictionaryTest::valuesOf(TBtrFile &f)
{
    QStringList out;
    for (int i = 0; i < f.Felder()->GetCount(); ++i)
        out << f.Felder()->GetItem(i)->GetStringWert();
    return out;
}
