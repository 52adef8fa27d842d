// The field binding shared by the data-bound controls.
#include "general/screens/inputs/fieldbinding.h"

#include "general/foundation/qorcolor.h"
#include "general/screens/data/databereich.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

GuardedField::GuardedField(TDatenFeld *field) : m_owner(field ? field->DataMenge : nullptr), m_field(field) {}

TDatenFeld *FindDatenFeld(TDataMenge *dataMenge, const QString &name)
{
    TDatenFeld *field = nullptr;
    if (!dataMenge || !dataMenge->Felder()->ExistsFeldName(name, field))
        return nullptr;
    return field;
}

QString BoundFeldname(const TDatenFeld *field)
{
    QString name = field->GetNamePath();
    for (QChar &c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return name;
}

QString ValueListCode(const QString &entry)
{
    return entry.section(u'=', 0, 0);
}

QString ValueListText(const QString &entry)
{
    return entry.section(u'=', 1);
}

void QORBoundControl::setMyDataBereich(TDataBereich *area)
{
    if (area != m_dataBereich) {
        if (m_dataBereich)
            m_dataBereich->ControlAbmelden(m_control);
        m_dataBereich = area;
        if (area)
            area->ControlAnmelden(m_control);
    }
    if (area && area->myDatei() && takesRecordSetOf(*area))
        m_datei = area->myDatei();
}

bool QORBoundControl::looksUp() const
{
    return m_datei && !vcl::isLoading(m_control);
}

void QORBoundControl::finishLookup(const QString &name, bool found, const QString &errorMark, TQORColor &color)
{
    if (!found && !name.isEmpty()) {
        m_feldname = errorMark + name;
        if (vcl::isDesigning())
            color.setColor(clRed);
    }
    if (!vcl::isDesigning() || !m_boundField.get() || keepsBinding())
        return;
    const QString feldBez = boundFeldBez();
    m_boundField = GuardedField();
    m_feldname.clear();
    setBoundFeldBez(QString());
    vcl::showMessage(QStringLiteral("Hinweis: \r\nEinstellungen für Dateifeld ") + feldBez +
                     QStringLiteral("\r\nwurden erfolgreich übernommen!"));
}
