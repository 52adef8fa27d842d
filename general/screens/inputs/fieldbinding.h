// What the framework's data-bound controls (edit, combo box, label, radio group) share: the data area they
// belong to, the record set they name (myDatei), the name of their field (myFeldname) and the field it
// resolves to, and the rules around a lookup: an unknown name reads an error mark followed by the name (and
// paints the control red at design time); at design time a standard control that took a field's settings
// forgets the field again and says so. What a control takes from its field is its own class's business.
//
// A bound control never owns its area, its record set or its field. The field lives as long as its record
// set, so the reference is kept together with a guard on the record set: once the record set is freed, the
// field reads as none.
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

class QORBoundControl
{
public:
    TDataBereich *myDataBereich() const { return m_dataBereich; }
    // Leaves the old area (ControlAbmelden) and joins the new one (ControlAnmelden); the control may take
    // the new area's record set (takesRecordSetOf).
    void setMyDataBereich(TDataBereich *area);
    TDataMenge *myDatei() const { return m_datei; }
    // A plain reference: writing it binds nothing (writing myFeldname does).
    void setMyDatei(TDataMenge *datei) { m_datei = datei; }
    QString myFeldname() const { return m_feldname; }
    TDatenFeld *boundField() const { return m_boundField.get(); }

protected:
    explicit QORBoundControl(QWidget *control) : m_control(control) {}
    virtual ~QORBoundControl() = default;
    QORBoundControl(const QORBoundControl &) = delete;
    QORBoundControl &operator=(const QORBoundControl &) = delete;

    // Whether the control stays bound at run time (the data variants).
    virtual bool keepsBinding() const { return false; }
    // Whether joining `area` (which has a record set) makes that record set the control's.
    virtual bool takesRecordSetOf(const TDataBereich &area) const { return keepsBinding(); }
    // The field's description as the binding keeps it.
    virtual QString boundFeldBez() const = 0;
    virtual void setBoundFeldBez(const QString &text) = 0;

    // Whether writing the name looks the field up now: a record set is there and the screen is not being
    // built (a data variant binds when its screen has been loaded).
    bool looksUp() const;
    // The end of a lookup of `name`: when nothing was bound, the name reads `errorMark` followed by it (and
    // the control is painted red at design time); at design time a standard control forgets the field it
    // has just taken and shows the notice naming the field's description.
    void finishLookup(const QString &name, bool found, const QString &errorMark, TQORColor &color);

    QWidget *m_control;
    QPointer<TDataBereich> m_dataBereich;
    QPointer<TDataMenge> m_datei;
    QString m_feldname;
    GuardedField m_boundField;
};

// The field `name` of `dataMenge` (without regard to case); nullptr when it has none or there is no record set.
TDatenFeld *FindDatenFeld(TDataMenge *dataMenge, const QString &name);
// A field's name path in capitals (A to Z only), the way bound controls keep the name of their field.
QString BoundFeldname(const TDatenFeld *field);

// The parts of a value-list entry "code=text" of a character field.
QString ValueListCode(const QString &entry);
QString ValueListText(const QString &entry);
