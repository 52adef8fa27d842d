// The protocol routing table, its hash tables and the registry of table classes.
#include "dictionary/system/rkrtabelle.h"

#include "dictionary/system/system.h"
#include "general/foundation/exception.h"
#include "general/foundation/qorinfo.h"
#include "general/records/chardatenfeld.h"
#include "general/records/stringdatenfeld.h"

namespace {

// Adds the context to the pending message (an exception of another class becomes message 1000 of
// "APPLICAT") and raises again; unlike withContext it never lets the operation go on. Called only inside a
// handler.
[[noreturn]] void raiseWithContext(const char *context)
{
    if (GlobalInfo)
        GlobalInfo->HandleException(QString::fromUtf8(context), std::current_exception(), /*reraise=*/true);
    throw;
}

QString receiverKey(const QString &kennung, QChar rechnertyp)
{
    return kennung + u'#' + rechnertyp;
}

} // namespace

// ---- Computer types ----

TRechnertypen::TRechnertypen(QStringView letters)
{
    for (QChar letter : letters) {
        if (letter < u'A' || letter > u'Z')
            throw Exception(QStringLiteral("Rechnertyp \"%1\" ist kein Buchstabe von A bis Z").arg(letter));
        m_letters |= std::uint32_t(1) << (letter.unicode() - u'A');
    }
}

bool TRechnertypen::contains(QChar letter) const
{
    return letter >= u'A' && letter <= u'Z' && (m_letters & (std::uint32_t(1) << (letter.unicode() - u'A')));
}

// ---- Hash tables ----

template <class T> void RkrHashTable<T>::insert(const QString &key, T value)
{
    const auto [at, inserted] = m_entries.try_emplace(key.toCaseFolded(), Entry{key, std::move(value)});
    if (inserted)
        return;
    if (at->second.key == key)
        throw Exception(QStringLiteral("Der Schlüssel \"%1\" kommt doppelt vor").arg(key));
    throw Exception(QStringLiteral("Die Schlüssel \"%1\" und \"%2\" unterscheiden sich nur in der Groß- und "
                                   "Kleinschreibung")
                        .arg(at->second.key, key));
}

template <class T> const T *RkrHashTable<T>::find(const QString &key) const
{
    const auto at = m_entries.find(key.toCaseFolded());
    return at == m_entries.end() ? nullptr : &at->second.value;
}

template <class T> const T &RkrHashTable<T>::get(const QString &key) const
{
    if (const T *value = find(key))
        return *value;
    throw Exception(QStringLiteral("Der Schlüssel \"%1\" ist nicht vorhanden").arg(key));
}

template <class T> void RkrHashTable<T>::walk(const std::function<bool(const QString &, const T &)> &visit) const
{
    for (const auto &[folded, entry] : m_entries)
        if (!visit(entry.key, entry.value))
            return;
}

template class RkrHashTable<TProtInfo>;
template class RkrHashTable<QString>;

// ---- The standard table ----

TStdRkrTabelle::TStdRkrTabelle(const TRechnertypen &Rechnertypen)
{
    try {
        load(Rechnertypen);
    } catch (...) {
        raiseWithContext("TStdRkrTabelle.Create");
    }
}

TStdRkrTabelle::~TStdRkrTabelle() = default;

void TStdRkrTabelle::load(const TRechnertypen &rechnertypen)
{
    // Declared in this order, the object file is freed (and closed) before the relation file, on every way out.
    auto relations = std::make_unique<Trkomfile>();
    auto objects = std::make_unique<Trobjfile>();
    relations->OpenNew(254);
    objects->OpenNew(254);

    const auto value = [](TBtrFile &file, const char *name) {
        return file.Felder()->GetItemByName(QString::fromLatin1(name));
    };
    const auto setKey = [&](const char *name, const QString &key) {
        static_cast<TStringDatenKeyFeld *>(value(*relations, name))->SetKeyWert(key);
    };
    static_cast<TStringDatenFeld *>(value(*objects, "SATZART"))->SetFilterMuster(QStringLiteral("PROT"));
    objects->SetKeyNr(0);
    relations->SetKeyNr(0);
    for (bool found = objects->get_first(); found; found = objects->get_next()) {
        const QString kennung = value(*objects, "KENNUNG")->GetStringWert();
        m_protokolle.insert(kennung, TProtInfo{value(*objects, "PARM")->GetStringWert(),
                                               value(*objects, "PROTOKOLL.PROTLAENGE")->GetIntegerWert(),
                                               value(*objects, "PROTOKOLL.PROTVARLAENGE")->GetStringWert() == u"V"});
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            if (!rechnertypen.contains(letter))
                continue;
            setKey("SATZART", QStringLiteral("AUSPROT"));
            static_cast<TCharDatenKeyFeld *>(value(*relations, "RECHNERTYP"))->SetKeyWert(QChar(letter));
            setKey("KENNUNG", kennung);
            if (relations->get_equal())
                m_empfaenger.insert(receiverKey(kennung, letter), value(*relations, "AUSPROTPARM")->GetStringWert());
        }
    }
}

bool TStdRkrTabelle::GetExists(const QString &Kennung)
{
    return withContext("TStdRkrTabelle.GetExists", [&] { return m_protokolle.find(Kennung) != nullptr; });
}

void TStdRkrTabelle::GetInfo(const QString &Kennung, TProtInfo &Info)
{
    try {
        Info = m_protokolle.get(Kennung);
    } catch (...) {
        raiseWithContext("TStdRkrTabelle.GetInfo");
    }
}

bool TStdRkrTabelle::GetEmpfang(const QString &Kennung, QChar Rechnertyp)
{
    return withContext("TStdRkrTabelle.GetEmpfang",
                       [&] { return m_empfaenger.find(receiverKey(Kennung, Rechnertyp)) != nullptr; });
}

void TStdRkrTabelle::GetEmpfangParm(const QString &Kennung, QChar Rechnertyp, QString &Parm)
{
    try {
        Parm = m_empfaenger.get(receiverKey(Kennung, Rechnertyp));
    } catch (...) {
        raiseWithContext("TStdRkrTabelle.GetEmpfangParm");
    }
}

void TStdRkrTabelle::Enum(const TRkrEnumProc &Callback)
{
    try {
        m_protokolle.walk([&](const QString &kennung, const TProtInfo &info) {
            bool weiter = true;
            try {
                Callback(kennung, info, *this, weiter);
            } catch (...) {
                raiseWithContext("RecvClass.RkrIterate");
            }
            return weiter;
        });
    } catch (...) {
        raiseWithContext("TStdRkrTabelle.Enum");
    }
}

// ---- Class registry ----

namespace {

std::map<QString, TRkrTabelleClass> &rkrClasses()
{
    static std::map<QString, TRkrTabelleClass> classes; // upper-cased name -> class
    return classes;
}

} // namespace

void RegisterRkrClass(const TRkrTabelleClass &klasse)
{
    rkrClasses().try_emplace(klasse.Name.toUpper(), klasse);
}

void UnregisterRkrClass(const QString &name)
{
    rkrClasses().erase(name.toUpper());
}

const TRkrTabelleClass *FindRkrClass(const QString &name)
{
    const auto at = rkrClasses().find(name.toUpper());
    return at == rkrClasses().end() ? nullptr : &at->second;
}

void startRoutingTables()
{
    RegisterRkrClass({QStringLiteral("TStdRkrTabelle"), [](const TRechnertypen &rechnertypen) {
                          return std::unique_ptr<TRkrTabelle>(std::make_unique<TStdRkrTabelle>(rechnertypen));
                      }});
}

void endRoutingTables()
{
    UnregisterRkrClass(QStringLiteral("TStdRkrTabelle"));
}

void resetRkrClasses()
{
    rkrClasses().clear();
}
