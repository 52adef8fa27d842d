// The field binding of the data-bound edit and combo box.
#include "general/screens/inputs/qoredit.h"

#include "general/records/chardatenfeld.h"
#include "general/records/datumdatenfeld.h"
#include "general/records/floatdatenfeld.h"
#include "general/records/integerdatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "general/screens/data/databereich.h"

QORFieldBinding::QORFieldBinding(QWidget *control, QORMaskHost &host, QORProxySupport &proxy, TQORColor &color,
                                 TCustomQORMaskCombo *combo)
    : QORBoundControl(control), m_host(host), m_proxy(proxy), m_color(color), m_combo(combo)
{
}

void QORFieldBinding::setMyFeldname(const QString &name)
{
    m_feldname = name;
    if (!looksUp())
        return;
    TDatenFeld *field = FindDatenFeld(m_datei, name);
    BindDatenFeld(field);
    finishLookup(name, field, QStringLiteral("#ERR#"), m_color);
}

void QORFieldBinding::BindDatenFeld(TDatenFeld *field)
{
    if (field == m_boundField.get())
        return;
    m_boundField = GuardedField(field);
    if (!field) {
        m_feldname.clear();
        m_host.setMyFeldBez(QString());
        return;
    }
    m_feldname = BoundFeldname(field);
    m_host.setMyFeldBez(field->FeldBez);
    m_host.SetmyFeldTyp(field->FeldTyp);
    m_host.setMyPflichtfeld(field->Muss);
    m_proxy.setMyAenderbar(field->Aenderbar);
    takeSettings(field);
}

// The settings of the field's family, each through the control's setter and in this order.
void QORFieldBinding::takeSettings(TDatenFeld *field)
{
    QORMaskHost &host = m_host;
    const auto numbers = [&host](long double min, long double max, std::int32_t laenge, std::int32_t nachkomma,
                                 std::int32_t mindestLaenge) {
        host.SetmyMin(min);
        host.SetmyMax(max);
        host.SetmyNumLaenge(laenge);
        host.SetmyNumNachkomma(nachkomma);
        host.SetmyStringMindestLaenge(mindestLaenge);
    };
    if (auto *string = dynamic_cast<TStringDatenFeld *>(field)) {
        const bool comparing = m_combo && m_combo->myStringVglLaenge() != 0;
        host.setMaxLengthProperty(comparing ? 30 : string->Laenge + extraStringLength(string->Laenge));
        numbers(0, 0, 0, 0, string->MinLaenge);
    } else if (auto *character = dynamic_cast<TCharDatenFeld *>(field)) {
        if (!m_combo || character->WerteListe.isEmpty()) {
            host.setMaxLengthProperty(1);
        } else {
            host.setMaxLengthProperty(30);
            host.SetmyFeldTyp(QOR_Character);
            m_combo->setMyStringVglLaenge(0);
            m_combo->Items().Clear();
            m_combo->setSorted(false);
            for (const QString &entry : character->WerteListe)
                m_combo->Items().Add(ValueListText(entry));
        }
        numbers(0, 0, 0, 0, 0);
    } else if (auto *integer = dynamic_cast<TIntegerDatenFeld *>(field)) {
        host.setMaxLengthProperty(integer->Stellen);
        numbers(integer->Min, integer->Max, integer->Stellen, 0, 0);
    } else if (auto *decimal = dynamic_cast<TFloatDatenFeld *>(field)) {
        host.setMaxLengthProperty(decimal->Stellen);
        numbers(decimal->Min, decimal->Max, decimal->Stellen, decimal->Nachkomma, 0);
    } else if (auto *date = dynamic_cast<TDatumDatenFeld *>(field)) {
        host.setMaxLengthProperty(10);
        numbers(date->MinTage, date->MaxTage, 0, 0, 0);
    } else if (dynamic_cast<TZeitDatenFeld *>(field)) {
        if (host.MaxLength() < 5 || host.MaxLength() > 11)
            host.setMaxLengthProperty(11);
        host.SetmyNumLaenge(0);
        host.SetmyNumNachkomma(0);
        host.SetmyStringMindestLaenge(0);
    }
}

// What a string field of `length` characters needs beyond its length in a mask that shows literal characters
// without keeping them in the text: the literals the mask shows among its positions up to the length-th input
// position (those right behind it included).
std::int32_t QORFieldBinding::extraStringLength(std::int32_t length)
{
    TMaskKern &kern = m_host.kern();
    if (kern.literalsSaved() || kern.freeText())
        return 0;
    int shown = 0;
    int inputs = 0;
    for (int position = 0; position < kern.positionCount(); ++position) {
        if (kern.isInputPosition(position)) {
            if (inputs == length)
                break;
            ++inputs;
        }
        ++shown;
    }
    return shown - inputs;
}

TQOREditDB::TQOREditDB(QWidget *owner) : TQOREdit(owner), QORFieldBinding(this, *this, *this, Color(), nullptr) {}

TQOREditDB::~TQOREditDB()
{
    setMyDataBereich(nullptr);
}

TQORComboBoxDB::TQORComboBoxDB(QWidget *owner) : TQORComboBox(owner), QORFieldBinding(this, *this, *this, Color(), this)
{
}

TQORComboBoxDB::~TQORComboBoxDB()
{
    setMyDataBereich(nullptr);
}
