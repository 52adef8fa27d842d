// Data buttons and data actions: the checks before an operation and the operations themselves.
#include "general/screens/data/databutton.h"

#include "general/foundation/meldungdialog.h"
#include "general/foundation/qorinfo.h"
#include "general/screens/glyphs.h"
#include "general/screens/qorform.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <functional>

namespace {

struct DataButtonRow
{
    const char *caption;
    const char *glyph;
};
// Indexed by TDataButtonTyp.
const DataButtonRow DataButtonTable[] = {
    {"&Vorne", "DFIRST"},     {"&Hinten", "DLAST"},   {"&Zurück", "DPREVIOUS"}, {"&Weiter", "DNEXT"},
    {"&Einfügen", "DINSERT"}, {"&Ändern", "DUPDATE"}, {"&Löschen", "DDELETE"},  {"&Ok", "DEXECUTE"},
    {"&Abbruch", "DCANCEL"},  {"&Beenden", "DEXIT"},
};
constexpr int DataButtonTypCount = int(std::size(DataButtonTable));

// What tells a button's run from an action's.
struct CommandKind
{
    QString navigation;  // "First, Last, Previous und Next Buttons"
    QString exit;        // "Exit-Button nur im Hauptbereich zulässig!"
    QString unexpected;  // "Programmierfehler: \r\nunerwarteter DataButton-Typ!"
    bool deleteAnchored; // the record set's delete test gets the area's owner as anchor
};

// The owner form's instant checks are off while a cancel runs, and back as they were afterwards.
class InstantChecksOff
{
public:
    explicit InstantChecksOff(const TDataBereich &area)
    {
        auto *owner = qobject_cast<QWidget *>(area.parent());
        m_form = owner ? qobject_cast<TQORForm *>(owner->window()) : nullptr;
        if (!m_form)
            return;
        m_saved = m_form->instantCheck();
        m_form->setInstantCheck(false);
    }
    ~InstantChecksOff()
    {
        if (m_form)
            m_form->setInstantCheck(m_saved);
    }
    InstantChecksOff(const InstantChecksOff &) = delete;
    InstantChecksOff &operator=(const InstantChecksOff &) = delete;

private:
    QPointer<TQORForm> m_form;
    bool m_saved = true;
};

} // namespace

// The programmer's message about component `name`: "Programmierfehler bei <name>: " and the lines.
static void showMisconfiguration(const QString &name, const QString &lines)
{
    vcl::showMessage(QStringLiteral("Programmierfehler bei ") + name + QStringLiteral(": \r\n") + lines);
}

// Whether the area allows a command of this type at all; shows why not.
static bool placementAllowed(const QString &name, const TDataBereich &area, TDataButtonTyp typ, const CommandKind &kind)
{
    const bool navigation = typ == dbtFirst || typ == dbtLast || typ == dbtPrevious || typ == dbtNext;
    if (!area.Multi() && navigation) {
        showMisconfiguration(name, kind.navigation + QStringLiteral("\r\nnur in Multibereichen zulässig!\r\n"
                                                                    "Click wird ignoriert!"));
        return false;
    }
    if (!area.HauptBereich() && typ == dbtExit) {
        showMisconfiguration(name, kind.exit + QStringLiteral("\r\nClick wird ignoriert!"));
        return false;
    }
    return true;
}

static void showAreaWithoutFile(const QString &name, const TDataBereich &area)
{
    showMisconfiguration(name, QStringLiteral("Datenbereich ohne zugeordnete Datei\r\nfür Bereich ") +
                                   area.objectName() +
                                   QStringLiteral(" unzulässig!\r\nOrdnen sie MyDatei im Objectinspector zu!"));
}

// The form that owns the area, the anchor of the operations' boxes.
static QWidget *ownerForm(const TDataBereich &area)
{
    return qobject_cast<vcl::Form *>(area.parent());
}

// The operation of a data button or action whose area is set up properly. `before` is empty when the
// component has no OnMyBeforeExecute.
static void runOperation(TDataBereich &area, TDataButtonTyp typ, const CommandKind &kind,
                         const std::function<bool()> &before, const std::function<void()> &after)
{
    TDataMenge &set = *area.myDatei();
    const auto allowed = [&before] { return !before || before(); };
    area.setLastAction(0);
    switch (typ) {
    case dbtFirst:
    case dbtLast:
    case dbtPrevious:
    case dbtNext:
    case dbtInsert:
    case dbtUpdate:
        if (!allowed())
            return;
        switch (typ) {
        case dbtFirst:
            area.extended_get_first();
            break;
        case dbtLast:
            area.extended_get_last();
            break;
        case dbtPrevious:
            area.extended_get_previous();
            break;
        case dbtNext:
            area.extended_get_next();
            break;
        case dbtInsert:
            area.insert_request();
            break;
        default:
            area.update_request();
            break;
        }
        after();
        return;
    case dbtDelete:
        if (before) {
            if (!before())
                return;
        } else if (FrageDialog(set.Caption + QStringLiteral(" wirklich löschen?"), QString(), ownerForm(area)) !=
                   mrYes) {
            return;
        }
        if (!set.DeleteTestDialog(kind.deleteAnchored ? area.parent() : nullptr))
            return;
        area.delete_execute();
        after();
        return;
    case dbtExecute:
        if (!area.FelderPruefen())
            return;
        area.DatenSchreiben();
        if (!allowed())
            return;
        if (area.Zustand() == bzUpdating) {
            if (!set.UpdateTestDialog(area.parent()))
                return;
        } else {
            if (!set.InsertTestDialog(area.parent()))
                return;
            set.WerteNachKeyWerte();
            if (!set.KeyFrei(-1)) {
                HinweisDialog(QStringLiteral("Einen solchen Satz gibt es bereits!"), QString(), ownerForm(area));
                return;
            }
        }
        area.update_insert_execute();
        after();
        return;
    case dbtCancel: {
        InstantChecksOff checksOff(area);
        if (!allowed())
            return;
        area.update_insert_cancel();
        after();
        return;
    }
    case dbtExit:
        if (allowed())
            after();
        return;
    }
    vcl::showMessage(kind.unexpected);
}

QString DataButtonCaption(TDataButtonTyp typ)
{
    return typ < DataButtonTypCount ? QString::fromUtf8(DataButtonTable[typ].caption) : QString();
}

QString DataButtonGlyphName(TDataButtonTyp typ)
{
    return typ < DataButtonTypCount ? QString::fromLatin1(DataButtonTable[typ].glyph) : QString();
}

// --- TQORDataButton

TQORDataButton::TQORDataButton(QWidget *owner) : TQORStdButton(owner), QORDataCommand(this)
{
    setMyDataButtonTyp(dbtExecute);
}

TQORDataButton::~TQORDataButton()
{
    setMyDataBereich(nullptr);
}

void TQORDataButton::setMyDataButtonTyp(TDataButtonTyp typ)
{
    const bool known = typ < DataButtonTypCount;
    if (known && !vcl::isLoading(this) && (typ != m_typ || text() == objectName()))
        setCaption(DataButtonCaption(typ));
    if (known && typ != m_typ) {
        setGlyph(LoadBitmapResource(DataButtonGlyphName(typ)));
        setNumGlyphs(2);
        setKind(bkCustom);
    }
    m_typ = typ;
}

void TQORDataButton::Click()
{
    TDataBereich *area = myDataBereich();
    if (!area) {
        GlobalInfo->CheckRaise(QStringLiteral("TQORDataButton.Click"), 40, QStringLiteral("EDTCLASS"), objectName(), 4,
                               0);
        return;
    }
    static const CommandKind kind{QStringLiteral("First, Last, Previous und Next Buttons"),
                                  QStringLiteral("Exit-Button nur im Hauptbereich zulässig!"),
                                  QStringLiteral("Programmierfehler: \r\nunerwarteter DataButton-Typ!"),
                                  /*deleteAnchored=*/false};
    if (!placementAllowed(objectName(), *area, m_typ, kind))
        return;
    if (!area->myDatei()) {
        TQORStdButton::Click();
        showAreaWithoutFile(objectName(), *area);
        return;
    }
    runOperation(*area, m_typ, kind,
                 OnMyBeforeExecute ? std::function<bool()>([this] { return OnMyBeforeExecute(this); }) : nullptr,
                 [this] {
                     if (OnMyAfterExecute)
                         OnMyAfterExecute(this);
                 });
    TQORStdButton::Click();
}

// --- TQORDataAction

TQORDataAction::TQORDataAction(QObject *owner) : vcl::Action(owner), QORDataCommand(this) {}

TQORDataAction::~TQORDataAction()
{
    setMyDataBereich(nullptr);
}

bool TQORDataAction::execute()
{
    TDataBereich *area = myDataBereich();
    if (!area) {
        showMisconfiguration(objectName(), QStringLiteral("Der TQORDataAction ist kein TDataBereich zugeordnet!\r\n"
                                                          "Click wird ignoriert!"));
        return true;
    }
    static const CommandKind kind{QStringLiteral("First, Last, Previous und Next Actions"),
                                  QStringLiteral("Exit-Action nur im Hauptbereich zulässig!"),
                                  QStringLiteral("Programmierfehler: \r\nunerwarteter DataAction-Typ!"),
                                  /*deleteAnchored=*/true};
    if (!placementAllowed(objectName(), *area, m_typ, kind))
        return true;
    if (!area->myDatei()) {
        showAreaWithoutFile(objectName(), *area);
        return true;
    }
    runOperation(*area, m_typ, kind,
                 OnMyBeforeExecute ? std::function<bool()>([this] { return OnMyBeforeExecute(this); }) : nullptr,
                 [this] {
                     if (OnMyAfterExecute)
                         OnMyAfterExecute(this);
                 });
    return true;
}
