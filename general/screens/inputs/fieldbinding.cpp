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

void MarkUnresolvedFeldname(TQORColor &color)
{
    if (vcl::isDesigning())
        color.setColor(clRed);
}

void ShowSettingsTakenOver(const QString &feldBez)
{
    vcl::showMessage(QStringLiteral("Hinweis: \r\nEinstellungen für Dateifeld ") + feldBez +
                     QStringLiteral("\r\nwurden erfolgreich übernommen!"));
}

QString ValueListCode(const QString &entry)
{
    return entry.section(u'=', 0, 0);
}

QString ValueListText(const QString &entry)
{
    return entry.section(u'=', 1);
}

void MoveToDataBereich(QPointer<TDataBereich> &current, TDataBereich *area, QWidget *control)
{
    if (current == area)
        return;
    if (current)
        current->ControlAbmelden(control);
    current = area;
    if (area)
        area->ControlAnmelden(control);
}
