// The data area: registration, states, moving values between fields and controls, record operations.
#include "general/screens/data/databereich.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "general/foundation/qortyco.h"
#include "general/records/chardatenfeld.h"
#include "general/records/stringdatenfeld.h"
#include "general/screens/data/radiogroup.h"
#include "general/screens/inputs/qoredit.h"
#include "general/screens/inputs/qorlabel.h"
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/qorform.h"
#include "platform/vcl/control.h"
#include "platform/vcl/system.h"

#include <QGuiApplication>

#include <functional>
#include <limits>

// The message of an operation that found no record: "DATABRCH" 1000.
static QString dataBrch()
{
    return QStringLiteral("DATABRCH");
}
constexpr std::int32_t NothingFound = 1000;

// The mouse cursor of an operation: saved when made, the hourglass while hourglass() holds, the saved cursor
// again on restore() and in any case when the operation ends.
class TDataBereich::WaitCursor
{
public:
    WaitCursor() = default;
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    void hourglass()
    {
        if (m_active)
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }
    void restore()
    {
        if (!m_active)
            return;
        QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = false;
};

// The operations whose failures keep the area as it is: whatever the outcome, the pending message's trace
// gets the operation's context with the area's name.
template <typename F> static void withAreaContext(const char *context, const TDataBereich *area, F &&body)
{
    struct Trace
    {
        const char *context;
        const TDataBereich *area;
        ~Trace()
        {
            if (GlobalInfo)
                GlobalInfo->AddContextBereich(QString::fromLatin1(context), area);
        }
    } trace{context, area};
    body();
}

template <typename F> void TDataBereich::forEachCommand(F &&body) const
{
    for (QObject *button : buttons()) {
        if (auto *command = dynamic_cast<QORDataCommand *>(button))
            body(*command);
    }
}

TDataBereich::TDataBereich(QObject *owner) : QObject(owner)
{
    m_controls.reserve(10);
    m_buttons.reserve(10);
}

TDataBereich::~TDataBereich()
{
    for (QWidget *control : controls()) {
        if (auto *bound = dynamic_cast<QORBoundControl *>(control))
            bound->setMyDataBereich(nullptr);
    }
    for (TDataBereich *detail : details())
        detail->setMyMasterBereich(nullptr);
    forEachCommand([](QORDataCommand &command) { command.setMyDataBereich(nullptr); });
    m_controls.clear();
    m_buttons.clear();
    m_details.clear();
    setMyMasterBereich(nullptr);
}

// --- registration

void TDataBereich::ControlAnmelden(QWidget *control)
{
    if (!control || m_controls.contains(control))
        return;
    // Bound controls are kept in the tab order of their window.
    QWidget *window = control->window();
    if (window != control) {
        const QList<QWidget *> order = vcl::tabOrderList(window);
        qsizetype position = order.indexOf(control);
        if (position < 0)
            position = std::numeric_limits<qsizetype>::max();
        for (qsizetype i = 0; i < m_controls.size(); ++i) {
            if (order.indexOf(m_controls[i].data()) > position) {
                m_controls.insert(i, control);
                return;
            }
        }
    }
    m_controls.append(control);
}

void TDataBereich::ControlAbmelden(QWidget *control)
{
    m_controls.removeAll(control);
}

void QORDataCommand::setMyDataBereich(TDataBereich *area)
{
    if (area == m_dataBereich)
        return;
    if (m_dataBereich)
        m_dataBereich->ButtonAbmelden(m_self);
    m_dataBereich = area;
    if (area)
        area->ButtonAnmelden(m_self);
}

void TDataBereich::ButtonAnmelden(QObject *button)
{
    if (button && !m_buttons.contains(button))
        m_buttons.append(button);
}

void TDataBereich::ButtonAbmelden(QObject *button)
{
    m_buttons.removeAll(button);
}

void TDataBereich::DetailAnmelden(TDataBereich *detail)
{
    if (detail && !m_details.contains(detail))
        m_details.append(detail);
}

void TDataBereich::DetailAbmelden(TDataBereich *detail)
{
    m_details.removeAll(detail);
}

// The lists as they are now, without what has been freed: callers may change the lists while they walk them.
template <typename T> static QList<T *> alive(const QList<QPointer<T>> &list)
{
    QList<T *> result;
    for (const QPointer<T> &item : list) {
        if (item)
            result.append(item.data());
    }
    return result;
}

QList<QWidget *> TDataBereich::controls() const
{
    return alive(m_controls);
}

QList<QObject *> TDataBereich::buttons() const
{
    return alive(m_buttons);
}

QList<TDataBereich *> TDataBereich::details() const
{
    return alive(m_details);
}

bool TDataBereich::hasInMasters(const TDataBereich *area) const
{
    for (const TDataBereich *master = m_master; master; master = master->m_master) {
        if (master == area)
            return true;
    }
    return false;
}

void TDataBereich::setMyMasterBereich(TDataBereich *master)
{
    if (master == m_master)
        return;
    if (m_master)
        m_master->DetailAbmelden(this);
    if (master == this || (master && master->hasInMasters(this))) {
        m_master = nullptr;
        vcl::showMessage(QStringLiteral("Programmierfehler: Zyklische Bereiche!\r\n") + objectName() +
                         QStringLiteral(".myMasterBereich wird auf nil gesetzt."));
        return;
    }
    m_master = master;
    if (master)
        master->DetailAnmelden(this);
}

// --- states, fields and buttons

void TDataBereich::SetZustand(std::uint8_t state)
{
    if (state == bzEmpty)
        FelderLeeren();
    if (state == m_zustand) {
        ButtonsFreigeben();
        return;
    }
    m_zustand = state;
    FelderFreigeben();
    ButtonsFreigeben();
    ErstesFeldFokussieren();
    if (OnMyZustandsWechsel)
        OnMyZustandsWechsel(this, TBearbeitungszustand(state));
}

void TDataBereich::FelderLeeren()
{
    for (QWidget *control : controls()) {
        if (auto *label = qobject_cast<TQORDataLabel *>(control)) {
            label->clear();
            continue;
        }
        if (auto *edit = qobject_cast<TQOREdit *>(control))
            edit->SetText(QString());
        else if (auto *combo = qobject_cast<TQORComboBox *>(control))
            combo->SetText(QString());
        else if (auto *group = qobject_cast<TQORRadioGroup *>(control))
            group->setItemIndex(0);
        else
            continue;
        auto *proxy = dynamic_cast<QORProxySupport *>(control);
        if (ProxyAktiv && proxy && proxy->proxyLabel())
            proxy->proxyLabel()->clear();
    }
    if (OnMyFelderLeer)
        OnMyFelderLeer(this);
}

void TDataBereich::FelderFreigeben()
{
    for (QWidget *control : controls()) {
        auto *field = dynamic_cast<QORProxySupport *>(control); // edits, combos and radio groups
        if (!field)
            continue;
        control->setEnabled(m_zustand == bzInserting || (m_zustand == bzUpdating && field->myAenderbar()));
    }
}

bool TDataBereich::enabledInState(TDataButtonTyp typ) const
{
    switch (m_zustand) {
    case bzShowing:
        return TDataButtonTypen{dbtFirst, dbtLast, dbtPrevious, dbtNext, dbtUpdate, dbtDelete, dbtExit}.contains(typ) ||
               (typ == dbtInsert && m_multi);
    case bzInserting:
    case bzUpdating:
        return typ == dbtExecute || typ == dbtCancel;
    default: // empty, and before the first change
        return typ == dbtInsert || typ == dbtExit || (m_hauptBereich && (typ == dbtFirst || typ == dbtLast));
    }
}

// While the area is locked by another area's editing, the enabling goes to the states its buttons get back.
static void setCommandState(QORDataCommand &command, bool enabled, bool locked)
{
    if (locked)
        command.savedEnabled = enabled;
    else
        command.setCommandEnabled(enabled);
}

void TDataBereich::ButtonsFreigeben()
{
    forEachCommand([this](QORDataCommand &command) {
        setCommandState(command, enabledInState(command.dataButtonTyp()), !m_buttonsEnabled);
    });
}

void TDataBereich::ButtonsSchalten(TDataButtonTypen enable, TDataButtonTypen disable)
{
    forEachCommand([&](QORDataCommand &command) {
        if (enable.contains(command.dataButtonTyp()))
            setCommandState(command, true, !m_buttonsEnabled);
        if (disable.contains(command.dataButtonTyp()))
            setCommandState(command, false, !m_buttonsEnabled);
    });
}

void TDataBereich::ErstesFeldFokussieren()
{
    for (QWidget *control : controls()) {
        if (!dynamic_cast<QORProxySupport *>(control)) // labels take no focus
            continue;
        if (Ggf_SetActiveControl(control))
            return;
    }
}

bool TDataBereich::FelderPruefen()
{
    const QList<QWidget *> bound = controls();
    for (QWidget *control : bound) {
        if (auto *host = dynamic_cast<QORMaskHost *>(control); host && !host->Validate(true, false))
            return false;
        if (auto *group = qobject_cast<TQORRadioGroup *>(control); group && !group->Validate(true, false))
            return false;
    }
    for (QWidget *control : bound) {
        if (auto *host = dynamic_cast<QORMaskHost *>(control); host && !host->Validate(false, true))
            return false;
        if (auto *group = qobject_cast<TQORRadioGroup *>(control); group && !group->Validate(false, true))
            return false;
    }
    return OnMyValidate ? OnMyValidate(this) : true;
}

// The position of the value-list entry whose code is `code`; -1 when there is none.
static int valueListIndex(const TCharDatenFeld *field, const QString &code)
{
    for (int i = 0; i < field->WerteListe.size(); ++i) {
        if (ValueListCode(field->WerteListe[i]) == code)
            return i;
    }
    return -1;
}

// `text` cut or padded with blanks to `length` characters.
static QString fitted(const QString &text, int length)
{
    return text.left(length).leftJustified(length, u' ');
}

static void comboDatenHolen(TQORComboBoxDB *combo, TDatenFeld *field)
{
    QString text = field->GetStringWert();
    int index = -1;
    if (auto *character = dynamic_cast<TCharDatenFeld *>(field)) {
        index = valueListIndex(character, text);
        if (index >= 0)
            text = ValueListText(character->WerteListe[index]);
    }
    const TLeanComboItems &items = combo->Items();
    const int compareLength = combo->myStringVglLaenge();
    if (index < 0 && dynamic_cast<TStringDatenFeld *>(field) && compareLength > 0) {
        const QString wanted = fitted(text, compareLength);
        for (int i = 0; i < items.Count() && index < 0; ++i) {
            QString item = fitted(items[i], compareLength);
            if (combo->GetmyFeldTyp() == QOR_Uppercase) {
                for (QChar &c : item)
                    c = maskUpper(c);
            }
            if (item == wanted)
                index = i;
        }
    } else if (index < 0) {
        index = text.isEmpty() ? items.Strings().indexOf(QString()) : items.IndexOf(text);
    }
    combo->SetText(text);
    if (index >= 0)
        combo->setItemIndex(index);
}

void TDataBereich::DatenHolen()
{
    const QList<QWidget *> bound = controls();
    for (QWidget *control : bound) {
        if (auto *label = qobject_cast<TQORDataLabel *>(control)) {
            if (TDatenFeld *field = label->boundField()) {
                const QString text = field->GetStringWert();
                label->setText(label->myMaxLength() > 0 ? text.left(label->myMaxLength()) : text);
            }
        } else if (auto *edit = qobject_cast<TQOREditDB *>(control)) {
            if (edit->myDataBereich() == this && edit->boundField())
                edit->SetText(edit->boundField()->GetStringWert());
        } else if (auto *combo = qobject_cast<TQORComboBoxDB *>(control)) {
            if (TDatenFeld *field = combo->boundField())
                comboDatenHolen(combo, field);
        } else if (auto *group = qobject_cast<TQORRadioGroup *>(control)) {
            if (TCharDatenFeld *field = group->boundField()) {
                if (const int index = valueListIndex(field, field->GetStringWert()); index >= 0)
                    group->setItemIndex(index);
                group->Click();
            }
        }
    }
    for (QWidget *control : bound) {
        if (auto *label = qobject_cast<TQORLabel *>(control))
            label->DoDatenGet();
        else if (auto *edit = qobject_cast<TQOREdit *>(control))
            edit->DoDatenGet();
        else if (auto *combo = qobject_cast<TQORComboBox *>(control))
            combo->DoDatenGet();
        else if (auto *group = qobject_cast<TQORRadioGroup *>(control))
            group->DoDatenGet();
    }
    if (OnMyDatenGet)
        OnMyDatenGet(this);
}

static QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

static void comboDatenSchreiben(TQORComboBoxDB *combo, TDatenFeld *field)
{
    const int index = combo->ItemIndex();
    const QString selected = index >= 0 ? combo->Items()[index] : combo->GetText();
    const int compareLength = combo->myStringVglLaenge();
    if (dynamic_cast<TStringDatenFeld *>(field)) {
        field->SetStringWert(compareLength > 0 ? withoutTrailingBlanks(selected.left(compareLength)) : selected);
    } else if (auto *character = dynamic_cast<TCharDatenFeld *>(field); character && combo->Items().Count() > 0) {
        // An item beyond the value list writes its text rather than a code the list does not have.
        if (index >= 0 && index < character->WerteListe.size())
            field->SetStringWert(ValueListCode(character->WerteListe[index]));
        else
            field->SetStringWert(index >= 0 ? selected : combo->GetText());
    } else if (character) {
        field->SetStringWert(combo->GetText());
    } else {
        field->SetStringWert(selected);
    }
}

void TDataBereich::DatenSchreiben()
{
    const QList<QWidget *> bound = controls();
    for (QWidget *control : bound) {
        if (auto *edit = qobject_cast<TQOREditDB *>(control)) {
            if (TDatenFeld *field = edit->boundField())
                field->SetStringWert(edit->GetText());
        } else if (auto *combo = qobject_cast<TQORComboBoxDB *>(control)) {
            if (TDatenFeld *field = combo->boundField())
                comboDatenSchreiben(combo, field);
        } else if (auto *group = qobject_cast<TQORRadioGroup *>(control)) {
            TCharDatenFeld *field = group->boundField();
            const int index = group->ItemIndex();
            if (field && index >= 0 && index < field->WerteListe.size())
                field->SetStringWert(ValueListCode(field->WerteListe[index]));
        }
    }
    for (QWidget *control : bound) {
        if (auto *edit = qobject_cast<TQOREdit *>(control))
            edit->DoDatenPut();
        else if (auto *combo = qobject_cast<TQORComboBox *>(control))
            combo->DoDatenPut();
        else if (auto *group = qobject_cast<TQORRadioGroup *>(control))
            group->DoDatenPut();
    }
    if (OnMyDatenPut)
        OnMyDatenPut(this);
}

// --- record operations

TDataMenge &TDataBereich::datei(const char *context) const
{
    if (!m_datei)
        throw Exception(QStringLiteral("%1: Datenbereich %2 ohne zugeordnete Datei")
                            .arg(QString::fromLatin1(context), objectName()));
    return *m_datei;
}

void TDataBereich::navigate(Direction direction)
{
    static const char *const contexts[] = {"TDataBereich.extended_get_first", "TDataBereich.extended_get_last",
                                           "TDataBereich.extended_get_next", "TDataBereich.extended_get_previous"};
    const char *context = contexts[int(direction)];
    WaitCursor cursor;
    cursor.hourglass();
    try {
        TDataMenge &set = datei(context);
        bool found = false;
        bool atEdge = false; // next on the last record, previous on the first
        switch (direction) {
        case Direction::First:
            found = set.get_first();
            break;
        case Direction::Last:
            found = set.get_last();
            break;
        case Direction::Next:
            found = set.get_next();
            if (set.Status == 9) {
                found = set.get_last();
                atEdge = true;
            }
            break;
        case Direction::Previous:
            found = set.get_previous();
            if (set.Status == 9) {
                found = set.get_first();
                atEdge = true;
            }
            break;
        }
        if (!found) {
            GlobalInfo->CheckRaise(QString::fromLatin1(context), NothingFound, dataBrch());
            return;
        }
        if (atEdge)
            WarnTon();
        DatenHolen();
        SetZustand(bzShowing);
        switch (direction) {
        case Direction::First:
            ButtonsSchalten({dbtLast, dbtNext}, {dbtFirst, dbtPrevious});
            break;
        case Direction::Last:
            ButtonsSchalten({dbtFirst, dbtPrevious}, {dbtLast, dbtNext});
            break;
        case Direction::Next:
            if (atEdge)
                ButtonsSchalten({}, {dbtLast, dbtNext});
            else
                ButtonsSchalten({dbtFirst, dbtPrevious}, {});
            break;
        case Direction::Previous:
            if (atEdge)
                ButtonsSchalten({}, {dbtFirst, dbtPrevious});
            else
                ButtonsSchalten({dbtLast, dbtNext}, {});
            break;
        }
        cursor.restore();
    } catch (...) {
        StandardExceptionBehandlung(std::current_exception(), cursor, NothingFound, dataBrch());
    }
}

void TDataBereich::extended_get_first()
{
    navigate(Direction::First);
}

void TDataBereich::extended_get_last()
{
    navigate(Direction::Last);
}

void TDataBereich::extended_get_next()
{
    navigate(Direction::Next);
}

void TDataBereich::extended_get_previous()
{
    navigate(Direction::Previous);
}

void TDataBereich::StandardExceptionBehandlung(std::exception_ptr failure, WaitCursor &cursor, std::int32_t number,
                                               const QString &group)
{
    cursor.restore();
    if (m_datei)
        m_datei->DatenFelderClear();
    DatenHolen();
    SetZustand(bzEmpty);
    const QString context = QStringLiteral("TDataBereich.StandardExceptionBehandlung");
    GlobalInfo->HandleException(context, failure, /*reraise=*/false);
    // A detail area drops the "nothing found" of its own operation and stays empty.
    if (!m_hauptBereich && (number != 0 || !group.isEmpty()))
        GlobalInfo->ClearIfMatches(number, group);
    GlobalInfo->CheckRaise(context);
}

void TDataBereich::delete_execute()
{
    const char *context = "TDataBereich.delete_execute";
    WaitCursor cursor;
    m_lastAction = 8;
    bool refused = false;
    try {
        TDataMenge &set = datei(context);
        if (set.get_again()) {
            cursor.hourglass();
            if (!m_useRecv)
                set.Delete();
            else if (!m_buchenTesten || set.BuchenTesten(postingkind::Delete))
                set.Buchen(postingkind::Delete, nullptr);
            else
                refused = true;
            if (!refused)
                m_lastAction = 7;
        }
        if (!refused) {
            if (!set.IsOk()) {
                set.ErrorRaise(QString::fromLatin1(context));
            } else {
                bool found = set.get_next();
                if (set.Status == 9)
                    found = set.get_last();
                if (!found) {
                    GlobalInfo->CheckRaise(QString::fromLatin1(context), NothingFound, dataBrch());
                    return;
                }
                DatenHolen();
                SetZustand(bzShowing);
                cursor.restore();
            }
        }
    } catch (...) {
        StandardExceptionBehandlung(std::current_exception(), cursor, 0, QString());
        return;
    }
    // A refused posting test deletes nothing: the record stays shown, and the record set's error is raised.
    if (refused && !m_datei->IsOk())
        m_datei->ErrorRaise(QString::fromLatin1(context));
}

void TDataBereich::insert_request()
{
    withAreaContext("TDataBereich.insert_request", this, [this] {
        TDataMenge &set = datei("TDataBereich.insert_request");
        m_lastAction = 4;
        m_previousState = m_zustand;
        AndereBereicheSperren();
        SetZustand(bzInserting);
        set.DatenFelderClear();
        DatenHolen();
    });
}

void TDataBereich::update_request()
{
    withAreaContext("TDataBereich.update_request", this, [this] {
        TDataMenge &set = datei("TDataBereich.update_request");
        if (!set.get_again()) {
            set.ErrorRaise(QStringLiteral("TDataBereich.update_request"));
            return;
        }
        m_lastAction = 1;
        SetZustand(bzUpdating);
        AndereBereicheSperren();
        DatenHolen();
    });
}

void TDataBereich::update_insert_cancel()
{
    withAreaContext("TDataBereich.update_insert_cancel", this, [this] {
        TDataMenge &set = datei("TDataBereich.update_insert_cancel");
        AndereBereicheFreigeben();
        if (m_zustand == bzInserting && m_previousState == bzEmpty) {
            SetZustand(bzEmpty);
            set.DatenFelderClear();
        } else {
            SetZustand(bzShowing);
            set.Restore();
        }
        DatenHolen();
    });
}

void TDataBereich::update_insert_execute()
{
    withAreaContext("TDataBereich.update_insert_execute", this, [this] {
        TDataMenge &set = datei("TDataBereich.update_insert_execute");
        const bool updating = m_zustand == bzUpdating;
        m_lastAction = updating ? 3 : 6;
        const QString kind = updating ? postingkind::Rewrite : postingkind::Write;
        bool refused = false;
        if (!m_useRecv)
            updating ? set.Update() : set.Insert();
        else if (!m_buchenTesten || set.BuchenTesten(kind))
            set.Buchen(kind, nullptr);
        else
            refused = true; // nothing written: the area keeps editing
        if (!set.IsOk()) {
            set.ErrorRaise(QStringLiteral("TDataBereich.update_insert_execute"));
            return;
        }
        if (refused)
            return;
        m_lastAction = updating ? 2 : 5;
        DatenHolen();
        SetZustand(bzShowing);
        ButtonsSchalten({dbtFirst, dbtPrevious}, {});
        AndereBereicheFreigeben();
    });
}

// --- the master/detail tree

// Every area of the tree but this one, from the topmost master down, leaving out this area's own details.
template <typename F> void TDataBereich::forOtherAreasOfTree(F &&treat)
{
    TDataBereich *top = this;
    while (top->m_master)
        top = top->m_master;
    const std::function<void(TDataBereich *)> walk = [&](TDataBereich *area) {
        if (area != this)
            treat(*area);
        for (TDataBereich *detail : area->details()) {
            if (detail != this)
                walk(detail);
        }
    };
    walk(top);
}

void TDataBereich::lockButtons()
{
    // An area locked already keeps the states it saved then.
    if (!m_buttonsEnabled)
        return;
    forEachCommand([](QORDataCommand &command) {
        command.savedEnabled = command.commandEnabled();
        command.setCommandEnabled(false);
    });
    m_buttonsEnabled = false;
}

void TDataBereich::unlockButtons()
{
    if (m_buttonsEnabled)
        return;
    forEachCommand([](QORDataCommand &command) { command.setCommandEnabled(command.savedEnabled); });
    m_buttonsEnabled = true;
}

void TDataBereich::AndereBereicheSperren()
{
    forOtherAreasOfTree([](TDataBereich &area) { area.lockButtons(); });
}

void TDataBereich::AndereBereicheFreigeben()
{
    forOtherAreasOfTree([](TDataBereich &area) { area.unlockButtons(); });
}
