// TMaskKern: key dispatch (F2, Ctrl+P, keypad plus and minus, counting or history on Up and Down, Enter), the
// per-kind filter of typed characters, the date shortcuts, the comma handling of decimal fields, the capital
// first letter, auto completion, auto exit, counting, and entering a field.
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/maskkern_p.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/system.h"

#include <algorithm>
#include <cmath>

using maskkern_detail::rightTrimmed;

using vcl::Shift;
namespace Vk = vcl::Vk;
static constexpr int VkF2 = vcl::Vk::fKey(2);

static bool noModifiers(vcl::ShiftState shift)
{
    return !(shift & (Shift::Shift | Shift::Alt | Shift::Ctrl));
}

void TMaskKern::KeyDown(std::uint16_t &key, vcl::ShiftState shift)
{
    if (key == VkF2 && noModifiers(shift) && OnF2Spezial) {
        OnF2Spezial(m_field);
        return;
    }
    m_numPlusConsumed = false;
    m_numMinusConsumed = false;
    if (m_settingCursor)
        return;
    const bool onlyShift = (shift & (Shift::Shift | Shift::Alt | Shift::Ctrl)) == vcl::ShiftState(Shift::Shift);
    const bool shiftMove = onlyShift && (key == Vk::Left || key == Vk::Right || key == Vk::Home || key == Vk::End);
    if (key != Vk::Shift && !shiftMove)
        m_direction = u'?';
    if (shift & Shift::Alt) {
        m_field.InheritedKeyDown(key, shift);
        return;
    }
    const bool canModify = m_field.CanModify();
    if (canModify && key == VkF2 && noModifiers(shift)) {
        if (myFeldTyp == QOR_Datum && !myNumFlags.contains(mnfNoCalendar) && !myNumFlags.contains(mnfNoCalendarKey)) {
            StoreInHistory(false);
            m_field.openCalendar();
            key = 0;
            return;
        }
        if ((myFeldTyp == QOR_Float || myFeldTyp == QOR_Integer) && !myNumFlags.contains(mnfNoMiniRechner) &&
            !myNumFlags.contains(mnfNoMiniRechnerKey)) {
            StoreInHistory(false);
            m_field.openCalculator();
            key = 0;
            return;
        }
    }
    if (m_historyBrowsing && key == Vk::Delete && noModifiers(shift))
        RemoveBrowsedEntry();
    m_historyBrowsing = false;

    if (key == Vk::Add && myNumFlags.contains(mnfNextWhenNumPlus)) {
        m_field.FocusNextControl();
        key = 0;
        m_numPlusConsumed = true;
        return;
    }
    if (key == Vk::Subtract && myNumFlags.contains(mnfPrevWhenNumMinus)) {
        m_field.FocusPrevControl();
        key = 0;
        m_numMinusConsumed = true;
        return;
    }

    if ((key == Vk::Up || key == Vk::Down) && !(shift & (Shift::Alt | Shift::Ctrl))) {
        const bool password = m_field.hasPasswordChar();
        const bool dropped = m_field.isDroppedDown();
        const bool counting = canModify && myNumFlags.contains(mnfUpDownIncDec) &&
                              (myFeldTyp == QOR_Ziffern || myFeldTyp == QOR_Datum || myFeldTyp == QOR_Integer) &&
                              !password;
        if (counting && !dropped) {
            m_field.InheritedKeyDown(key, shift);
            CountUpDown(key == Vk::Up);
            SelectAll();
            key = 0;
            return;
        }
        if (canModify && !counting && myNumFlags.contains(mnfUpDownHistory) && !password && !dropped) {
            m_field.InheritedKeyDown(key, shift);
            BrowseHistory(key == Vk::Up);
            SelectAll();
            key = 0;
            return;
        }
        if (m_field.fieldKind() == MaskField::Kind::MaskCombo)
            m_field.InheritedKeyDown(key, shift);
        else
            key = 0;
        return;
    }
    if ((key == Vk::Left || key == Vk::Right) && (shift & Shift::Ctrl)) {
        WordJump(key == Vk::Right);
        key = 0;
        return;
    }
    const std::uint16_t pressed = key;
    m_field.InheritedKeyDown(key, shift);
    if (key == 0)
        return;
    switch (key) {
    case Vk::Left:
    case Vk::Right:
        ArrowKeys(key, shift);
        key = 0;
        break;
    case Vk::Home:
    case Vk::End:
        HomeEnd(key, shift);
        key = 0;
        break;
    case Vk::Back:
        if (DeleteKeys(key, shift, true) == 0)
            vcl::beep();
        key = 0;
        break;
    case Vk::Delete:
        if (shift & (Shift::Shift | Shift::Ctrl)) {
            CheckCursor();
            break;
        }
        if (DeleteKeys(key, shift, true) == 0)
            vcl::beep();
        key = 0;
        break;
    case Vk::Insert:
        if (shift & Shift::Ctrl) {
            CheckCursor();
            break;
        }
        if (InsertKey(shift, true) == 0 && (shift & Shift::Shift))
            vcl::beep();
        key = 0;
        break;
    default:
        CheckCursor();
        break;
    }
    if (pressed == Vk::Right && noModifiers(shift))
        CheckAutoExit();
}

void TMaskKern::KeyUp(std::uint16_t &key, vcl::ShiftState shift)
{
    if (m_settingCursor)
        return;
    if (!(shift & Shift::Alt)) {
        if (key == Vk::Right && noModifiers(shift) && myAutoExit) {
            std::int32_t s = 0, e = 0;
            m_field.GetSel(s, e);
            if (m_field.GetMaxLength() > 0 && s == m_field.GetMaxLength()) {
                CheckAutoExit();
                return;
            }
        }
        if (key == Vk::Add && m_numPlusConsumed) {
            m_numPlusConsumed = false;
            key = 0;
            return;
        }
        if (key == Vk::Subtract && m_numMinusConsumed) {
            m_numMinusConsumed = false;
            key = 0;
            return;
        }
    }
    m_field.InheritedKeyUp(key, shift);
}

void TMaskKern::KeyPress(QChar &key)
{
    if (m_settingCursor)
        return;
    m_direction = u'?';
    if (key == QChar(16)) {
        if (!m_field.isOnPropertiesDialog())
            OpenPopupMenu();
        key = QChar();
        return;
    }
    if ((key == u'+' && m_numPlusConsumed) || (key == u'-' && m_numMinusConsumed)) {
        key = QChar();
        return;
    }
    if (!m_field.CanModify()) {
        m_field.InheritedKeyPress(key);
        return;
    }
    m_field.SaveSelStart();
    if (key == QChar(3) || key == QChar(22) || key == QChar(24)) {
        if (m_field.fieldKind() == MaskField::Kind::MaskEdit)
            return; // the edit control turns them into copy, paste and cut
        if (key == QChar(3))
            CutCopy(false);
        else if (key == QChar(24))
            CutCopy(true);
        else
            Paste();
        key = QChar();
        return;
    }
    m_field.InheritedKeyPress(key);
    const QChar ch = key;
    ProcessChar(ch);
    if (ch == QChar(13))
        m_field.FocusNextControl();
    key = QChar();
}

bool TMaskKern::FilterKey(QChar &ch)
{
    const FormatSettings &fs = formatSettings();
    const bool digitBlank = (ch >= u'0' && ch <= u'9') || ch == u' ' || ch == QChar(8) || ch == QChar(27);
    bool ok = true;
    switch (myFeldTyp) {
    case QOR_Uppercase:
        ch = maskUpper(ch);
        break;
    case QOR_Datum:
    case QOR_Zeit: {
        const QChar sep = myFeldTyp == QOR_Datum ? fs.DateSeparator : fs.TimeSeparator;
        if (ch == u'-' || ch == u'.' || ch == u'/')
            ch = sep;
        ok = digitBlank || ch == sep;
        break;
    }
    case QOR_Float:
    case QOR_Integer: {
        const bool sign = myMin < 0 || myMax < 0 || myNumFlags.contains(mnfAlwaysSign);
        ok = digitBlank || (ch == u'-' && sign) || (ch == u'+' && myNumFlags.contains(mnfAlwaysSign)) ||
             (ch == fs.ThousandSeparator && myNumFlags.contains(mnfThousandSeparator)) ||
             (myFeldTyp == QOR_Float && ch == fs.DecimalSeparator && myNumNachkomma != 0);
        break;
    }
    case QOR_Ziffern:
        ok = digitBlank;
        break;
    default:
        break;
    }
    if (!ok)
        vcl::beep();
    return ok;
}

void TMaskKern::ProcessChar(QChar ch)
{
    if (ch.isNull()) {
        CheckAutoExit();
        return;
    }
    int s = 0, e = 0;
    GetSelection(s, e);
    const int maxLength = m_field.GetMaxLength();
    if (maxLength > 0 && s == maxLength) { // 0: no limit
        if (myAutoExit)
            CheckAutoExit();
        else
            vcl::beep();
        return;
    }
    const QChar dateSep = formatSettings().DateSeparator;
    if (myFeldTyp == QOR_Datum && s == 0) {
        const char16_t c = maskLower(ch).unicode();
        if (c == u'a' || c == u'e') {
            const QString text = c == u'a' ? QStringLiteral("01") + dateSep + QStringLiteral("01") + dateSep
                                           : QStringLiteral("31") + dateSep + QStringLiteral("12") + dateSep;
            m_field.SetEditText(InsertLiterals(StripLiterals(text)));
            SetCursor(int(text.size()));
            return;
        }
        if (c == u'h') {
            const QString text = DatumToStrDMY(maxLength, Date());
            m_field.SetEditText(text);
            SetCursor(int(text.size()));
            CheckAutoExit();
            return;
        }
    }
    if (isUniformMask() && !m_expanded[0].isEmpty() && !inAlphabet(1, ch)) {
        vcl::beep();
        return;
    }
    if (ch.unicode() >= 1 && ch.unicode() <= 26)
        return;
    if (!FilterKey(ch) || !InsertChar(ch))
        return;
    if (myFeldTyp == QOR_Float && myNumNachkomma != 0 && isUniformMask() && myNumFlags.contains(mnfFormatWhenKomma) &&
        ch == formatSettings().DecimalSeparator) {
        commaHandling();
        return;
    }
    if (myNumFlags.contains(mnfFirstLetterCap)) {
        const QString text = rightTrimmed(m_field.GetEditText());
        if (text.size() == 1) {
            const char16_t c = text[0].unicode();
            if (c >= u'a' && c <= u'z') {
                QString edit = m_field.GetEditText();
                edit[0] = maskUpper(edit[0]);
                m_field.SetEditText(edit);
                SetCursor(1);
            }
        }
    }
    if (myNumFlags.contains(mnfAutoComplete))
        autoComplete();
    CheckAutoExit();
}

bool TMaskKern::commaHandling()
{
    const FormatSettings &fs = formatSettings();
    const bool negative = m_field.GetEditText().contains(u'-') && !(myMin >= 0 && myNumLeerWert >= 0);
    const TMyNumFlags saved = myNumFlags;
    myNumFlags.include(mnfShowWhenZero);
    myNumFlags.include(mnfShowTrailingZeroes);
    myNumFlags.include(mnfShowTrailingZero);
    if (negative) {
        myNumFlags.include(mnfAlwaysSign);
        myNumFlags.include(mnfZeroWithPlus);
    }
    SetText(GetText());
    myNumFlags = saved;
    QString text = m_field.GetEditText();
    if (negative) {
        text.replace(u'+', u'-');
        m_field.SetEditText(text);
    }
    qsizetype at = text.indexOf(fs.DecimalSeparator);
    if (at < 0) {
        vcl::showMessage(QStringLiteral("Programmierfehler: kann nicht sein"));
        int status = 0;
        const QString sample = FormatNumberText(m_field.GetMaxLength(), myNumNachkomma, myNumFlags, 1.1L, 3.1L, status);
        at = sample.indexOf(fs.DecimalSeparator);
        if (at < 0)
            return false;
        if (text.size() <= at)
            text += QString(at + 1 - text.size(), u' ');
        text[at] = fs.DecimalSeparator;
        if (at > 0 && text[at - 1] == u' ')
            text[at - 1] = u'0';
        m_field.SetEditText(text);
        SetSelectionPlain(int(at) + 1, int(at) + 1);
        return true;
    }
    if (m_insertMode)
        SetSelectionPlain(int(at) + 1, int(at) + 1);
    else
        SetSelectionPlain(int(at) + 1, int(at) + 2);
    return true;
}

void TMaskKern::autoComplete()
{
    const bool combo = m_field.fieldKind() == MaskField::Kind::MaskCombo;
    if (myFeldTyp > QOR_Zeit && !combo)
        return;
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    const QString edit = m_field.GetEditText();
    QString before = edit.left(s);
    QString after = edit.mid(s);
    if (!m_literalsSaved) {
        before = StripLiterals(before);
        after = StripLiterals(edit).mid(inputIndex(s));
    }
    if (!after.trimmed().isEmpty())
        return;
    QString completion = myFeldTyp <= QOR_Zeit ? historyCompletion(before) : QString();
    if (completion.isEmpty() && combo && !before.isEmpty()) {
        for (const QString &item : m_field.comboItems()) {
            if (item.startsWith(before, Qt::CaseInsensitive)) {
                completion = item;
                break;
            }
        }
    }
    if (completion.isEmpty())
        return;
    SetText(completion);
    const int end = int(rightTrimmed(m_field.GetEditText()).size());
    SetSelectionPlain(s, end > s ? end : s + 1);
}

void TMaskKern::CheckAutoExit()
{
    const int maxLength = m_field.GetMaxLength();
    if (!m_field.isVisibleAndEnabled() || !myAutoExit || maxLength <= 0)
        return;
    if (m_field.GetEditText().size() >= maxLength && m_selectionLength == 0)
        m_field.FocusNextControl();
}

void TMaskKern::CountUpDown(bool up)
{
    if (myFeldTyp == QOR_Datum) {
        // Limits are whole days from today; with the time of day in them Up could pass the upper limit.
        const double today = Date();
        const bool limited = !(myMin == 0 && myMax == 0);
        const double low = today + double(myMin);
        const double high = today + double(myMax);
        double date = 0;
        try {
            date = StrToDatumDMY(GetText());
        } catch (const Exception &) {
            vcl::beep();
            return;
        }
        const double original = date;
        if (up) {
            if (limited && date >= high) {
                vcl::beep();
                return;
            }
            date += 1;
            if (limited && date < low) {
                date = std::trunc(low);
                vcl::beep();
            }
        } else {
            if (limited && date <= low) {
                vcl::beep();
                return;
            }
            date -= 1;
            if (limited && date > high) {
                date = std::trunc(high);
                vcl::beep();
            }
        }
        if (date != original)
            SetText(DatumToStrDMY(m_field.GetMaxLength(), date));
        return;
    }
    if (myFeldTyp != QOR_Integer && myFeldTyp != QOR_Ziffern)
        return;
    qint64 low = 0, high = 0;
    bool limited = true;
    if (myFeldTyp == QOR_Integer) {
        low = qint64(std::trunc(myMin));
        high = qint64(std::trunc(myMax));
        limited = !(myMin == 0 && myMax == 0);
    } else {
        high = qint64(std::pow(10.0L, inputIndex(positionCount()))) - 1;
    }
    int status = 0;
    const QString checked = IntegerTextPruefen(GetText(), true, status);
    if (status != 0)
        vcl::beep();
    qint64 value = 0;
    if (!TryStrToInt64(checked.trimmed(), value))
        value = 0;
    const qint64 original = value;
    if (up) {
        if (limited && value >= high) {
            vcl::beep();
            return;
        }
        ++value;
        if (limited && value < low) {
            value = low;
            vcl::beep();
        }
    } else {
        if (limited && value <= low) {
            vcl::beep();
            return;
        }
        --value;
        if (limited && value > high) {
            value = high;
            vcl::beep();
        }
    }
    if (value != original)
        SetText(QString::number(value));
}

void TMaskKern::DoEnterField()
{
    if (m_field.fieldKind() == MaskField::Kind::MaskCombo && m_field.comboStyle() == MaskField::ComboStyle::DropDown)
        FitComboLength();
    if (!m_designedSaved) {
        m_designedFlags = myNumFlags;
        m_designedToggle = MyOverwriteInsertToggle;
        m_designedSaved = true;
    }
    LoadPersed();
    if (MyOverwriteInsertToggle == oitAlwaysOverwrite || MyOverwriteInsertToggle == oitOnEnterOverwrite)
        m_insertMode = false;
    else if (MyOverwriteInsertToggle == oitAlwaysInsert || MyOverwriteInsertToggle == oitOnEnterInsert)
        m_insertMode = true;
    m_direction = u'?';
    StoreInHistory(false);
    m_historyIndex = NotBrowsing;
    m_historyEntryDeleted = false;
    m_historyBrowsing = false;
    m_savedColor = NoSavedColor;
    if (FocusHighLight) {
        if (m_field.focusFrameMode() == 1) {
            m_savedColor = m_field.fieldColor();
            m_field.setFieldColor(m_field.highlightColor());
        }
        m_field.showFocusFrame(m_field.highlightColor());
    }
    if (m_hasPopupMenu && !m_menuItemsCreated) {
        m_menuItems = {};
        m_menuItemsCreated = true;
    }
    m_enterSelectionPending = true;
}

void TMaskKern::FitComboLength()
{
    const int vgl = m_field.myStringVglLaenge();
    int maxLength = m_field.GetMaxLength();
    int wanted = maxLength;
    if (vgl <= 0 || vgl < maxLength) {
        int needed = int(m_field.GetEditText().size());
        const QStringList items = m_field.comboItems();
        if (isTextKind()) {
            for (const QString &item : items)
                needed = std::max(needed, int(rightTrimmed(item).size()));
        }
        if (maxLength < needed)
            wanted = needed;
        if (wanted == 0)
            wanted = 20;
    } else if (maxLength < vgl) {
        wanted = vgl;
    }
    if (wanted != maxLength) {
        m_field.SetMaxLength(wanted);
        deriveMask();
    }
}

void TMaskKern::ApplyEnterSelection()
{
    if (m_mouseButtonDown || !m_enterSelectionPending)
        return;
    m_enterSelectionPending = false;
    if (OnEnterSelStart < 0 || OnEnterSelLength < 0) {
        if (m_field.fieldKind() == MaskField::Kind::MaskCombo || m_field.autoSelect())
            SelectAll();
        else
            SetSelection(0, 1);
        return;
    }
    SetSelectionPlain(OnEnterSelStart, OnEnterSelStart + OnEnterSelLength);
}
