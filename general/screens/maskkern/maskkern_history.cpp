// TMaskKern: the value history (storing, browsing, removing), the content of the field's popup menu and its
// clicks, and the persisted settings: key, record, loading, saving and the siblings that share them.
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/maskkern_p.h"

#include "general/foundation/datetime.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/system.h"

#include <algorithm>

using maskkern_detail::rightTrimmed;
using maskkern_detail::upperCased;

// ---------------------------------------------------------------------------------------------------------
// History

bool TMaskKern::StoreInHistory(bool onlyIfNew)
{
    if (!m_hasHistory || m_field.hasPasswordChar())
        return false;
    if (!(myNumFlags.contains(mnfUpDownHistory) || myNumFlags.contains(mnfMouseHistory) ||
          !myNumFlags.contains(mnfNoHistory)))
        return false;
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    const QString value = rightTrimmed(NormalizeValueText(GetText(), true));
    if (StripLiterals(value).trimmed().isEmpty()) // blank, or nothing but the mask's literals
        return false;
    SetText(value);
    if (myFeldTyp >= QOR_Datum)
        SelectAll();
    else
        m_field.SetSel(s, e);
    if (onlyIfNew && FindHistoryEntry(value) >= 0)
        return false;
    m_settingsDirty = true;
    m_history.removeOne(value);
    while (m_history.size() >= MaxHistory)
        m_history.removeFirst();
    m_history.append(value);
    return true;
}

int TMaskKern::FindHistoryEntry(const QString &text) const
{
    return int(m_history.indexOf(rightTrimmed(text)));
}

QString TMaskKern::historyCompletion(const QString &text) const
{
    if (text.isEmpty())
        return {};
    for (qsizetype i = m_history.size() - 1; i >= 0; --i) {
        if (m_history[i].startsWith(text, Qt::CaseInsensitive))
            return m_history[i];
    }
    return {};
}

void TMaskKern::BrowseHistory(bool up)
{
    if (m_history.isEmpty()) {
        vcl::beep(vcl::BeepKind::Error);
        return;
    }
    const bool added = StoreInHistory(true);
    m_historyBrowsing = true; // from the first step on: Delete removes the entry shown
    const int newest = int(m_history.size()) - 1;
    int index = m_historyIndex;
    if (up) {
        if (index >= 1000) {
            index = newest;
        } else if (!m_historyEntryDeleted) {
            if (index >= newest) {
                vcl::beep(vcl::BeepKind::Error);
                index = newest;
            } else {
                ++index;
            }
        }
    } else if (index >= 1000) {
        index = added ? newest - 1 : newest;
    } else if (index <= 0) {
        vcl::beep(vcl::BeepKind::Error);
        index = 0;
    } else {
        --index;
    }
    m_historyEntryDeleted = false;
    m_historyIndex = std::clamp(index, 0, newest);
    try {
        SetText(m_history[m_historyIndex]);
    } catch (const Exception &) {
        vcl::beep();
    }
}

void TMaskKern::RemoveBrowsedEntry()
{
    const QString value = rightTrimmed(NormalizeValueText(GetText(), true));
    const qsizetype i = m_history.indexOf(value);
    if (i < 0 || i == m_history.size() - 1)
        return;
    m_history.removeAt(i);
    m_settingsDirty = true;
    m_historyEntryDeleted = true;
}

// ---------------------------------------------------------------------------------------------------------
// Popup menu

void TMaskKern::BuildPopupMenu()
{
    for (MaskMenuItem &item : m_menuItems)
        item = MaskMenuItem{};
    const bool canModify = m_field.CanModify();
    const bool maskEdit = m_field.fieldKind() == MaskField::Kind::MaskEdit;
    MaskMenuItem &first = m_menuItems[0];
    if (OnF2Spezial) {
        first.caption =
            myMenuEintragF2Spezial.trimmed().isEmpty() ? QStringLiteral("Eingabe&hilfe") : myMenuEintragF2Spezial;
        first.shortCut = QStringLiteral("F2");
    } else if (myFeldTyp == QOR_Datum && !myNumFlags.contains(mnfNoCalendar) && canModify) {
        first.caption = QStringLiteral("Kalen&der");
        if (!myNumFlags.contains(mnfNoCalendarKey))
            first.shortCut = QStringLiteral("F2");
    } else if ((myFeldTyp == QOR_Float || myFeldTyp == QOR_Integer) && !myNumFlags.contains(mnfNoMiniRechner) &&
               canModify) {
        first.caption = QStringLiteral("Mini-&Rechner");
        if (!myNumFlags.contains(mnfNoMiniRechnerKey))
            first.shortCut = QStringLiteral("F2");
    }
    if (!first.caption.isEmpty())
        m_menuItems[1].caption = QStringLiteral("-");
    if (!myNumFlags.contains(mnfNoHistory) && canModify) {
        if (m_history.isEmpty()) {
            m_menuItems[2].caption = QStringLiteral("(leer)");
            m_menuItems[2].enabled = false;
        }
        for (int k = 0; k < MaxHistory && k < m_history.size(); ++k) {
            const int index = int(m_history.size()) - 1 - k;
            QString entry = m_history[index];
            entry.replace(QStringLiteral("&"), QStringLiteral("&&"));
            m_menuItems[2 + k].caption = QStringLiteral("&%1  ").arg(k % 10) + entry;
            m_menuItems[2 + k].tag = index;
        }
        m_menuItems[22].caption = QStringLiteral("-");
    }
    if (m_field.hasOwnPopupMenu()) {
        m_menuItems[23].caption = QStringLiteral("&Zusatzmenü");
        const bool readOnlyComboOnDialog = !canModify && !maskEdit &&
                                           m_field.fieldKind() == MaskField::Kind::MaskCombo &&
                                           m_field.isOnPropertiesDialog();
        if (!readOnlyComboOnDialog)
            m_menuItems[24].caption = QStringLiteral("-");
    }
    if (!m_field.isOnPropertiesDialog())
        m_menuItems[25].caption = QStringLiteral("Ei&genschaften");
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    const bool selection = e > s;
    const bool clipboardOk = selection && !(maskEdit && m_field.hasPasswordChar());
    if (canModify || maskEdit) {
        m_menuItems[26].caption = QStringLiteral("-");
        m_menuItems[28].caption = QStringLiteral("&Kopieren");
        m_menuItems[28].enabled = clipboardOk;
        m_menuItems[31].caption = QStringLiteral("-");
        m_menuItems[32].caption = QStringLiteral("Alles &markieren");
    }
    if (canModify) {
        m_menuItems[27].caption = QStringLiteral("&Ausschneiden");
        m_menuItems[27].enabled = clipboardOk;
        m_menuItems[29].caption = QStringLiteral("&Einfügen");
        m_menuItems[29].enabled = CanPasteText();
        m_menuItems[30].caption = QStringLiteral("&Löschen");
        m_menuItems[30].enabled = selection;
    }
    for (MaskMenuItem &item : m_menuItems) {
        if (item.caption.isEmpty())
            item.visible = false;
    }
}

void TMaskKern::PopupItemClick(int item)
{
    if (item < 0 || item >= MenuItemCount)
        return;
    if (item == 0) {
        if (OnF2Spezial) {
            OnF2Spezial(m_field);
            return;
        }
        StoreInHistory(false);
        if (myFeldTyp == QOR_Datum)
            m_field.openCalendar();
        else
            m_field.openCalculator();
        return;
    }
    if (item >= 2 && item <= 21) {
        const int index = m_menuItems[std::size_t(item)].tag;
        if (index < 0 || index >= m_history.size())
            return;
        m_historyBrowsing = true;
        SetText(rightTrimmed(m_history[index]));
        SelectAll();
        return;
    }
    switch (item) {
    case 23:
        if (!m_field.hasOwnPopupMenu() || !m_field.showOwnPopupMenu())
            vcl::beep();
        break;
    case 25:
        StoreInHistory(false);
        if (m_field.openPropertiesDialog()) {
            m_settingsDirty = true;
            if (myNumFlags.contains(mnfNoHistory)) {
                m_history.clear();
                m_historyIndex = NotBrowsing;
            }
            m_field.freeFocusFrame();
            if (FocusHighLight)
                m_field.showFocusFrame(m_field.highlightColor());
        }
        break;
    case 27:
        CutCopy(true);
        break;
    case 28:
        CutCopy(false);
        break;
    case 29:
        Paste();
        break;
    case 30:
        DeleteKeys(vcl::Vk::Delete, {}, true);
        break;
    case 32:
        SelectAll();
        break;
    default:
        break;
    }
}

void TMaskKern::OpenPopupMenu()
{
    if (myNumFlags.contains(mnfNoPopUpKey) || !m_hasPopupMenu)
        return;
    StoreInHistory(false);
    m_field.showPopupMenu();
}

void TMaskKern::RightButtonUp()
{
    if (!m_hasPopupMenu || m_field.isOnPropertiesDialog() || !m_field.setActiveControl())
        return;
    StoreInHistory(false);
    m_field.showPopupMenu();
}

// ---------------------------------------------------------------------------------------------------------
// Persisted settings

QString TMaskKern::PersedKey()
{
    const MaskField::Kind kind = m_field.fieldKind();
    const QString form = m_field.formName();
    QString name = upperCased(m_field.componentName());
    const qsizetype cut = name.indexOf(QStringLiteral("__"));
    if (cut > 0 && !(kind == MaskField::Kind::MaskEdit && m_field.hasPasswordChar()))
        name = name.left(cut + 2);
    const QString kindCode = kind == MaskField::Kind::MaskEdit    ? QStringLiteral("ED")
                             : kind == MaskField::Kind::MaskCombo ? QStringLiteral("CB")
                                                                  : QStringLiteral("??");
    const QString letters = QStringLiteral("UCZDTFI");
    const QString letter = myFeldTyp < letters.size() ? QString(letters[myFeldTyp]) : QStringLiteral("?");
    const QString length = kind == MaskField::Kind::MaskCombo && isTextKind() ? QStringLiteral("99")
                                                                              : QString::number(m_field.GetMaxLength());
    return QStringList{upperCased(PersedProgramName()),
                       form.isEmpty() ? QStringLiteral("????") : upperCased(form),
                       name,
                       kindCode,
                       letter,
                       length}
        .join(u'|');
}

// Which record offsets a prohibit flag blanks.
static constexpr std::pair<TMyProhibitUserChangeFlag, int> ProhibitedOffsets[] = {
    {pucUpdateInsertToggleBehavior, TPersedInfo::InsertToggle},
    {pucHistoryBehavior, TPersedInfo::HistoryMode},
    {pucUpDownBehavior, TPersedInfo::UpDown},
    {pucMouseScrollBehavior, TPersedInfo::MouseScroll},
    {pucAutoCompleteBehavior, TPersedInfo::AutoComplete},
    {pucFirstLetterCapBehavior, TPersedInfo::FirstLetterCap},
    {pucKommaSpecialBehavior, TPersedInfo::Komma},
    {pucNumPlusSpecialBehavior, TPersedInfo::NumPlus},
    {pucNumMinusSpecialBehavior, TPersedInfo::NumMinus},
    {pucCalendarCalculatorBehavior, TPersedInfo::CalendarCalculator},
};

// The simple "J"/"N" entries and their flags.
static constexpr std::pair<int, TMyNumFlag> SwitchOffsets[] = {
    {TPersedInfo::AutoComplete, mnfAutoComplete},     {TPersedInfo::Komma, mnfFormatWhenKomma},
    {TPersedInfo::NumPlus, mnfNextWhenNumPlus},       {TPersedInfo::NumMinus, mnfPrevWhenNumMinus},
    {TPersedInfo::FirstLetterCap, mnfFirstLetterCap},
};

static void applyRules(TPersedInfo &record, TMyProhibitUserChangeFlags prohibited, bool password, bool found)
{
    for (const auto &[flag, offset] : ProhibitedOffsets) {
        if (prohibited & pucBit(flag))
            record.at(offset) = ' ';
    }
    if (!password)
        return;
    for (int offset = TPersedInfo::AutoComplete; offset <= TPersedInfo::FirstLetterCap; ++offset) {
        if (offset != TPersedInfo::InsertToggle)
            record.at(offset) = 'N';
    }
    if (!found)
        record.at(TPersedInfo::InsertToggle) = ' ';
    record.History.clear();
}

void TMaskKern::LoadPersed()
{
    TPersedStore *store = GetPersedInfo();
    if (!store || !m_settingsDirty)
        return;
    TPersedInfo record;
    record.Eintrag.fill(' ');
    const bool found = store->Read(PersedKey(), record);
    const bool password = m_field.hasPasswordChar();
    if (found || password) {
        applyRules(record, MyProhibitUserChangeFlags, password, found);
        if (m_hasHistory && !myNumFlags.contains(mnfNoPersistentHistory)) {
            m_history.clear();
            m_historyIndex = NotBrowsing;
            for (const QString &line : record.History.split(u'\n', Qt::SkipEmptyParts))
                m_history.append(rightTrimmed(QString(line).remove(u'\r')));
        }
        for (const auto &[offset, flag] : SwitchOffsets) {
            if (record.at(offset) == 'J')
                myNumFlags.include(flag);
            else if (record.at(offset) == 'N')
                myNumFlags.exclude(flag);
        }
        const char calc = record.at(TPersedInfo::CalendarCalculator);
        const TMyNumFlag calcFlag = myFeldTyp == QOR_Datum ? mnfNoCalendar : mnfNoMiniRechner;
        if ((myFeldTyp == QOR_Datum || myFeldTyp == QOR_Float || myFeldTyp == QOR_Integer) && calc != ' ') {
            if (calc == 'J')
                myNumFlags.exclude(calcFlag);
            else if (calc == 'N')
                myNumFlags.include(calcFlag);
        }
        switch (record.at(TPersedInfo::InsertToggle)) {
        case 'e':
            MyOverwriteInsertToggle = oitDefault;
            m_insertMode = true;
            break;
        case 'u':
            MyOverwriteInsertToggle = oitDefault;
            m_insertMode = false;
            break;
        case 'D':
            MyOverwriteInsertToggle = oitDefault;
            break;
        case 'O':
            MyOverwriteInsertToggle = oitAlwaysOverwrite;
            break;
        case 'I':
            MyOverwriteInsertToggle = oitAlwaysInsert;
            break;
        case 'o':
            MyOverwriteInsertToggle = oitOnEnterOverwrite;
            break;
        case 'i':
            MyOverwriteInsertToggle = oitOnEnterInsert;
            break;
        default:
            break;
        }
        switch (record.at(TPersedInfo::HistoryMode)) {
        case 'N':
            myNumFlags.include(mnfNoHistory);
            myNumFlags.include(mnfNoPersistentHistory);
            break;
        case 'P':
            myNumFlags.exclude(mnfNoHistory);
            myNumFlags.exclude(mnfNoPersistentHistory);
            break;
        case 'T':
            myNumFlags.include(mnfNoPersistentHistory);
            break;
        default:
            break;
        }
        const std::pair<int, std::pair<TMyNumFlag, TMyNumFlag>> pairs[] = {
            {TPersedInfo::UpDown, {mnfUpDownIncDec, mnfUpDownHistory}},
            {TPersedInfo::MouseScroll, {mnfMouseIncDec, mnfMouseHistory}}};
        for (const auto &[offset, flags] : pairs) {
            switch (record.at(offset)) {
            case 'Z':
                myNumFlags.include(flags.first);
                myNumFlags.exclude(flags.second);
                break;
            case 'B':
                myNumFlags.exclude(flags.first);
                myNumFlags.include(flags.second);
                break;
            case 'N':
                myNumFlags.exclude(flags.first);
                myNumFlags.exclude(flags.second);
                break;
            default:
                break;
            }
        }
    }
    m_settingsDirty = false;
}

void TMaskKern::SavePersed()
{
    TPersedStore *store = GetPersedInfo();
    if (!store || !m_settingsDirty)
        return;
    TPersedInfo record;
    record.Eintrag.fill(' ');
    if (m_hasHistory && !myNumFlags.contains(mnfNoPersistentHistory))
        record.History = rightTrimmed(m_history.join(u'\n'));
    const TMyNumFlags now = myNumFlags;
    const TMyNumFlags designed = m_designedFlags;
    auto deviation = [&](TMyNumFlag flag) {
        if (now.contains(flag) == designed.contains(flag))
            return ' ';
        return now.contains(flag) ? 'J' : 'N';
    };
    for (const auto &[offset, flag] : SwitchOffsets) {
        if (offset != TPersedInfo::Komma)
            record.at(offset) = deviation(flag);
    }
    if (myFeldTyp == QOR_Float && myNumNachkomma != 0)
        record.at(TPersedInfo::Komma) = deviation(mnfFormatWhenKomma);
    if (myFeldTyp == QOR_Datum || myFeldTyp == QOR_Float || myFeldTyp == QOR_Integer) {
        const char d = deviation(myFeldTyp == QOR_Datum ? mnfNoCalendar : mnfNoMiniRechner);
        record.at(TPersedInfo::CalendarCalculator) = d == 'J' ? 'N' : d == 'N' ? 'J' : ' ';
    }
    if (MyOverwriteInsertToggle != m_designedToggle) {
        static const char letters[] = {'D', 'O', 'I', 'o', 'i'};
        record.at(TPersedInfo::InsertToggle) = letters[MyOverwriteInsertToggle];
    }
    if (MyOverwriteInsertToggle == oitDefault)
        record.at(TPersedInfo::InsertToggle) = m_insertMode ? 'e' : 'u';
    auto pairChanged = [&](TMyNumFlag a, TMyNumFlag b) {
        return now.contains(a) != designed.contains(a) || now.contains(b) != designed.contains(b);
    };
    if (pairChanged(mnfNoHistory, mnfNoPersistentHistory))
        record.at(TPersedInfo::HistoryMode) = now.contains(mnfNoHistory)             ? 'N'
                                              : now.contains(mnfNoPersistentHistory) ? 'T'
                                                                                     : 'P';
    if (pairChanged(mnfUpDownIncDec, mnfUpDownHistory))
        record.at(TPersedInfo::UpDown) = now.contains(mnfUpDownIncDec)    ? 'Z'
                                         : now.contains(mnfUpDownHistory) ? 'B'
                                                                          : 'N';
    if (pairChanged(mnfMouseIncDec, mnfMouseHistory))
        record.at(TPersedInfo::MouseScroll) = now.contains(mnfMouseIncDec)    ? 'Z'
                                              : now.contains(mnfMouseHistory) ? 'B'
                                                                              : 'N';
    applyRules(record, MyProhibitUserChangeFlags, m_field.hasPasswordChar(), true);
    record.Datum = Date();
    store->Write(PersedKey(), record);
    m_settingsDirty = false;
    PropagateToSiblings();
}

void TMaskKern::CopySettingsFrom(TMaskKern &other)
{
    if (!m_designedSaved) {
        m_designedFlags = myNumFlags;
        m_designedToggle = MyOverwriteInsertToggle;
        m_designedSaved = true;
    }
    m_history = other.m_history;
    MyOverwriteInsertToggle = other.MyOverwriteInsertToggle;
    m_insertMode = other.m_insertMode;
    for (TMyNumFlag flag : {mnfNextWhenNumPlus, mnfPrevWhenNumMinus, mnfFormatWhenKomma, mnfUpDownIncDec,
                            mnfMouseIncDec, mnfUpDownHistory, mnfMouseHistory, mnfNoHistory, mnfNoPersistentHistory}) {
        if (other.myNumFlags.contains(flag))
            myNumFlags.include(flag);
        else
            myNumFlags.exclude(flag);
    }
    m_settingsDirty = false;
}

void TMaskKern::PropagateToSiblings()
{
    if (m_field.hasPasswordChar())
        return;
    const QString name = upperCased(m_field.componentName());
    const qsizetype cut = name.indexOf(QStringLiteral("__"));
    if (cut < 0)
        return;
    const QString prefix = name.left(cut + 2);
    for (MaskField *other : m_field.formFields()) {
        TMaskKern *kern = other ? other->maskKern() : nullptr;
        if (!kern || kern == this || other->hasPasswordChar())
            continue;
        if (other->fieldKind() != m_field.fieldKind() || kern->myFeldTyp != myFeldTyp ||
            other->GetMaxLength() != m_field.GetMaxLength())
            continue;
        if (!upperCased(other->componentName()).startsWith(prefix))
            continue;
        kern->CopySettingsFrom(*this);
    }
}
