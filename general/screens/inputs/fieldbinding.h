// What the framework's data-bound controls (edit, combo box, label, radio group) share: a guarded reference
// to a field of a record set, the lookup of a field by its name, and the design-time rules that apply when a
// control is given a field name (an unknown name paints the control red; a standard control that took the
// field's settings forgets the field again and says so).
//
// A bound control never owns its record set or its field. The field lives as long as its record set, so the
// reference is kept together with a guard on the record set: once the record set is freed, the field reads
// as none.
#pragma once

#include "general/records/datamenge.h"
#include "general/screens/data/databereich.h"

#include <QPointer>
#include <QString>

class QWidget;
class TQORColor;

class GuardedField
{
public:
    GuardedField() = default;
    explicit GuardedField(TDatenFeld *field);
    // The field, or nullptr when none is bound or its record set has been freed.
    TDatenFeld *get() const { return m_owner ? m_field : nullptr; }

private:
    QPointer<TDataMenge> m_owner;
    TDatenFeld *m_field = nullptr;
};

// The field `name` of `dataMenge` (without regard to case); nullptr when it has none or there is no record set.
TDatenFeld *FindDatenFeld(TDataMenge *dataMenge, const QString &name);
// A field's name path in capitals (A to Z only), the way bound controls keep the name of their field.
QString BoundFeldname(const TDatenFeld *field);

// At design time: paints a control whose field name does not resolve pure red (an explicit colour).
void MarkUnresolvedFeldname(TQORColor &color);
// At design time: the notice that a standard control took the settings of the field described by `feldBez`.
void ShowSettingsTakenOver(const QString &feldBez);

// The parts of a value-list entry "code=text" of a character field.
QString ValueListCode(const QString &entry);
QString ValueListText(const QString &entry);

// Moves `control` from the data area in `current` to `area` (ControlAbmelden, ControlAnmelden) and stores
// the new one; nothing when it is the same area.
void MoveToDataBereich(QPointer<TDataBereich> &current, TDataBereich *area, QWidget *control);
