// The value members that every typed field family keeps, with the value operations that follow from them
// alone (WertDatenFeld), and the key value of the key-segment variants (KeyDatenFeld). A family derives
// from WertDatenFeld<its value type>, and its key variant from KeyDatenFeld<the family>; a family whose
// value compares in its own way (the string field's trailing blanks) overrides the comparisons.
#pragma once

#include "general/records/datenfeld.h"

template <typename T> class WertDatenFeld : public TDatenFeld
{
public:
    using Value = T;

    bool IstLeerWert() override { return Wert == LeerWert; }
    bool WertGeaendert() override { return Wert != LetzterWert; }
    void WertNachLetztenWert() override { LetzterWert = Wert; }
    void Restore() override { Wert = LetzterWert; }
    void Clear() override { Wert = DefaultWert; }
    void WertLeeren() override { Wert = LeerWert; }

    T Wert;        // current value
    T LetzterWert; // last value (what WertNachLetztenWert took)
    T LeerWert;    // empty value
    T DefaultWert; // default value

protected:
    // Wert and LetzterWert start as `start`; the family moves Wert where its rules say.
    WertDatenFeld(TDataMenge *owner, const QString &name, const QString &caption, const QString &domain, bool required,
                  bool changeable, TQORFeldTyp displayKind, std::uint8_t storageCode, const T &empty,
                  const T &byDefault, const T &start)
        : TDatenFeld(owner, name, caption, domain, required, changeable, displayKind, storageCode), Wert(start),
          LetzterWert(start), LeerWert(empty), DefaultWert(byDefault)
    {
    }
};

// The key-segment variant of the family `Field`: a key value that reads write into the key buffer (mode 0 of
// BinaryKeyPut) while it is set. Its constructor calls SetKeySegs last.
template <typename Field> class KeyDatenFeld : public Field
{
public:
    using Value = typename Field::Value;

    bool KeyWertGesetzt() override { return KeyGesetzt; }
    void KeyWertClear() override { KeyGesetzt = false; }
    void WertNachKeyWert() override { SetKeyWert(this->Wert); }

    void SetKeyWert(const Value &v)
    {
        KeyWert = v;
        KeyGesetzt = true;
    }

    Value KeyWert{};
    bool KeyGesetzt = false;

protected:
    using Field::Field;
};
