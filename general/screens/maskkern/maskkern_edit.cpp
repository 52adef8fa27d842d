// TMaskKern: caret and selection in insert and overwrite mode, typed characters, Delete, Backspace and
// Insert, arrows, word jumps, Home and End, the mouse, and cut, copy and paste. Characters always move as
// input characters across the literals of the mask.
#include "general/screens/maskkern/maskkern.h"
#include "general/screens/maskkern/maskkern_p.h"

#include "general/foundation/format.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/system.h"

#include <algorithm>

using maskkern_detail::rightTrimmed;

// Puts `ch` at `index` of `inputs`, first filling a shorter text with blanks.
static void insertInput(QString &inputs, int index, const QString &what)
{
    if (inputs.size() < index)
        inputs += QString(index - inputs.size(), u' ');
    inputs.insert(index, what);
}

// ---------------------------------------------------------------------------------------------------------
// Position helpers

int TMaskKern::editCount() const
{
    return freeText() ? int(m_field.GetEditText().size()) : positionCount();
}

int TMaskKern::nextEditPos(int p) const
{
    if (p >= editCount())
        return p;
    for (int q = std::max(p, 0); q < editCount(); ++q) {
        if (!isLiteralPosition(q))
            return q;
    }
    return editCount();
}

int TMaskKern::prevEditPos(int p) const
{
    for (int q = std::min(p, editCount() - 1); q >= 0; --q) {
        if (!isLiteralPosition(q))
            return q;
    }
    return nextEditPos(0);
}

bool TMaskKern::isFilled(const QString &text, int p) const
{
    return isInputPosition(p) && p < text.size() && text[p] != u' ';
}

int TMaskKern::lastFilledUpTo(const QString &text, int p) const
{
    for (int q = std::min(p, editCount() - 1); q >= 0; --q) {
        if (isFilled(text, q))
            return q;
    }
    return -1;
}

int TMaskKern::nextFilled(const QString &text, int p) const
{
    for (int q = std::max(p, 0); q < editCount(); ++q) {
        if (isFilled(text, q))
            return q;
    }
    return editCount();
}

int TMaskKern::endPosition(bool stay, bool *room)
{
    const int last = lastEditPos();
    const int b = lastFilledUpTo(m_field.GetEditText(), last);
    const int r = nextEditPos(b + 1);
    if (r <= last) {
        if (room)
            *room = true;
        return std::max(r, 0);
    }
    if (room)
        *room = false;
    return std::max(stay ? last : last + 1, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Selection and caret

void TMaskKern::SetSelection(int a, int b)
{
    m_selectionLength = b > a ? b - a : 0;
    if (m_insertMode && b - a == 1)
        b = a;
    m_field.SetSel(a, b);
}

void TMaskKern::SetSelectionPlain(int a, int b)
{
    m_selectionLength = b > a ? b - a : 0;
    m_field.SetSel(a, b);
}

void TMaskKern::SetBackwardSelection(int a, int b, bool insertRule)
{
    if (insertRule && m_insertMode && b - a == 1)
        b = a;
    m_selectionLength = b > a ? b - a : 0;
    m_settingCursor = true;
    m_field.SetSel(b, a);
    m_settingCursor = false;
}

void TMaskKern::GetSelection(int &start, int &end)
{
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    start = s;
    end = e;
    if (m_insertMode && end <= start)
        end = start + 1;
}

void TMaskKern::SetCursor(int position)
{
    const int p = std::max(position, 0);
    if (p < editCount())
        SetSelection(p, p + 1);
    else
        SetSelection(editCount(), editCount());
}

void TMaskKern::CheckCursor()
{
    int s = 0, e = 0;
    GetSelection(s, e);
    if (e <= s)
        SetCursor(s);
}

void TMaskKern::cursorIncrement(int p, int n)
{
    int q = nextEditPos(p + n);
    if (isLiteralPosition(q))
        q = lastEditPos();
    SetCursor(q);
}

void TMaskKern::cursorDecrement(int p)
{
    SetCursor(prevEditPos(p - 1));
}

void TMaskKern::SelectAll()
{
    const int a = firstEditPos();
    const int last = myNumFlags.contains(mnfSelectAllWithBlanks)
                         ? lastEditPos()
                         : lastFilledUpTo(m_field.GetEditText(), editCount() - 1);
    int b = std::max(1 + last, a);
    if (!m_insertMode && a == b)
        b = a + 1;
    SetSelectionPlain(a, b);
    m_direction = u'R';
}

// ---------------------------------------------------------------------------------------------------------
// Editing

// A start on a literal position: refused (with a beep) in a mask edit and before the last edit position of
// a mask combo; a mask combo moves a later start to its next edit position.
bool TMaskKern::refusesLiteralStart(int &s, int &e)
{
    if (!isLiteralPosition(s))
        return false;
    if (m_field.fieldKind() != MaskField::Kind::MaskCombo || s < lastEditPos()) {
        vcl::beep();
        return true;
    }
    s = nextEditPos(s);
    e = std::max(e, m_insertMode ? s : s + 1);
    return false;
}

bool TMaskKern::InsertChar(QChar ch)
{
    if (ch == QChar(27) || ch == QChar(8) || ch == QChar(13) || !m_field.CanModify())
        return false;
    std::int32_t s32 = 0, e32 = 0;
    m_field.GetSel(s32, e32);
    int s = s32, e = e32;
    const QString text = m_field.GetEditText();
    if (myFeldTyp == QOR_Float && ch == formatSettings().DecimalSeparator && s == 0 &&
        text.contains(formatSettings().DecimalSeparator) && myNumFlags.contains(mnfFormatWhenKomma))
        return true;
    if (refusesLiteralStart(s, e))
        return false;
    if (!m_editMask.isEmpty() && !MaskCharOK(ch, maskOffset(s))) {
        if (isInputPosition(s)) {
            for (int q = s + 1; q < editCount(); ++q) {
                if (!isLiteralPosition(q))
                    continue;
                const Position &p = m_positions[std::size_t(q)];
                const QChar literal = p.cls == MaskClass::SeparatorLiteral ? separatorChar(p.ch) : p.ch;
                if (literal == ch) {
                    SetCursor(q + 1);
                    return false;
                }
                break;
            }
        }
        vcl::beep();
        return false;
    }
    QString inputs = StripLiterals(text);
    const int c = inputIndex(s);
    const int d = std::max(inputIndex(e), c);
    inputs.remove(c, d - c);
    insertInput(inputs, c, QString(ch));
    m_field.SetEditText(InsertLiterals(inputs));
    cursorIncrement(s, 1);
    return true;
}

int TMaskKern::DeleteKeys(std::uint16_t key, vcl::ShiftState, bool notify)
{
    if (!m_field.CanModify())
        return 0;
    const bool back = key == vcl::Vk::Back;
    int s = 0, e = 0;
    GetSelection(s, e);
    bool stepped = false;
    if (back && m_insertMode && e - s <= 1) {
        const int p = prevEditPos(s - 1);
        if (p >= s) {
            vcl::beep();
            return -1; // beeped already
        }
        s = p;
        e = p + 1;
        SetCursor(p);
        stepped = true;
    }
    if (e <= s && !back)
        return 0;
    const int c = inputIndex(s);
    const int d = std::max(inputIndex(e), c);
    int result = d - c;
    if (c == d) {
        if (!back)
            return 0;
        result = -100;
    }
    QString inputs = StripLiterals(m_field.GetEditText());
    inputs.remove(c, d - c);
    m_field.writeWindowText(InsertLiterals(inputs));
    if (notify)
        m_field.notifyTextChanged();
    if (e - s > 1)
        SetCursor(back ? prevEditPos(std::max(s - 1, 0)) : nextEditPos(s));
    else if (back)
        SetCursor(stepped ? nextEditPos(s) : prevEditPos(std::max(s - 1, 0)));
    else
        SetCursor(nextEditPos(s));
    return result;
}

int TMaskKern::InsertKey(vcl::ShiftState shift, bool notify)
{
    if (!(shift & vcl::Shift::Shift)) {
        if (MyOverwriteInsertToggle == oitAlwaysOverwrite || MyOverwriteInsertToggle == oitAlwaysInsert)
            return 0;
        int s = 0, e = 0;
        GetSelection(s, e);
        m_insertMode = !m_insertMode;
        m_settingsDirty = true;
        m_field.repositionFocusFrame();
        if (!m_insertMode) {
            if (e > lastEditPos() + 1)
                e = lastEditPos() + 1;
            if (s >= e)
                s = e - 1;
        }
        SetSelection(s, e);
        return 0;
    }
    if (!m_field.CanModify())
        return 0;
    int s = 0, e = 0;
    GetSelection(s, e);
    if (e <= s)
        return 0;
    const int c = inputIndex(s);
    const int d = inputIndex(e);
    if (d <= c)
        return 0;
    QString inputs = StripLiterals(m_field.GetEditText());
    insertInput(inputs, c, QString(d - c, u' '));
    m_field.writeWindowText(InsertLiterals(inputs));
    if (notify)
        m_field.notifyTextChanged();
    SetCursor(nextEditPos(s));
    return d - c;
}

// ---------------------------------------------------------------------------------------------------------
// Arrows, word jumps, Home and End

void TMaskKern::ArrowKeys(std::uint16_t key, vcl::ShiftState shift)
{
    if (shift & vcl::Shift::Ctrl)
        return;
    const bool right = key == vcl::Vk::Right;
    if (!(shift & vcl::Shift::Shift)) {
        if (m_insertMode) {
            std::int32_t s = 0, e = 0;
            m_field.GetSel(s, e);
            if (e <= s)
                right ? cursorIncrement(s, 1) : cursorDecrement(s);
            else
                SetCursor(right ? e : s);
            return;
        }
        int s = 0, e = 0;
        GetSelection(s, e);
        if (e - s < 2) {
            if (!right)
                cursorDecrement(s);
            else if (s == e)
                SetCursor(s);
            else
                cursorIncrement(s, 1);
        } else {
            SetCursor(right ? e - 1 : s);
        }
        return;
    }

    const QChar oldDirection = m_direction;
    if (m_direction == u'?')
        m_direction = right ? u'R' : u'L';
    const int m = endPosition(true);
    const int f = firstEditPos();
    int s = 0, e = 0;
    if (m_insertMode) {
        std::int32_t s32 = 0, e32 = 0;
        m_field.GetSel(s32, e32);
        s = s32;
        e = e32;
        const int s0 = s, e0 = e;
        bool caretAtStart = false;
        if (right && m_direction != u'R' && s != e) {
            if (s + 1 == e) {
                s = e;
            } else {
                const int n = nextEditPos(s + 1);
                s = n > m ? e : n;
            }
            if (s == e)
                m_direction = u'?';
            caretAtStart = true;
        } else if (right) {
            e = std::max(e, std::min(nextEditPos(e), m) + 1);
        } else if (m_direction != u'L' && s != e) {
            e = s + 1 == e ? s : std::max(prevEditPos(e - 2) + 1, s);
        } else {
            const int p = prevEditPos(s - 1);
            if (p < s)
                s = std::max(p, 0);
            caretAtStart = true;
        }
        if (s == s0 && e == e0 && m_direction == oldDirection)
            return;
        if (caretAtStart)
            SetBackwardSelection(s, e);
        else
            SetSelectionPlain(s, e);
        return;
    }

    GetSelection(s, e);
    const int s0 = s, e0 = e;
    if (right && m_direction == u'R') {
        e = std::min(nextEditPos(e), m) + 1;
    } else if (right) {
        s = std::min({nextEditPos(s + 1), m, e});
        if (s >= e) {
            m_direction = u'R';
            if (s > f)
                --s;
            e = std::min(nextEditPos(e), m) + 1;
        }
    } else if (m_direction == u'L') {
        s = prevEditPos(s - 1);
    } else {
        e = std::max(prevEditPos(e - 2) + 1, s);
        if (e == s) {
            m_direction = u'L';
            if (e < m)
                ++e;
            s = std::max(prevEditPos(s - 1), f);
        }
    }
    if (s == s0 && e == e0 && m_direction == oldDirection)
        return;
    if (m_direction == u'L')
        SetBackwardSelection(s, e);
    else
        SetSelectionPlain(s, e);
}

void TMaskKern::WordJump(bool right)
{
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    const QString text = m_field.GetEditText();
    auto wordStart = [&](int p) {
        return isFilled(text, p) &&
               (p == 0 || isLiteralPosition(p - 1) || (isInputPosition(p - 1) && !isFilled(text, p - 1)));
    };
    int target = -1;
    if (!right) {
        for (int p = s - 1; p >= 0 && target < 0; --p)
            if (wordStart(p))
                target = p;
        for (int p = s; p < editCount() && target < 0; ++p)
            if (wordStart(p))
                target = p;
    } else {
        for (int p = s + 1; p < editCount() && target < 0; ++p)
            if (wordStart(p))
                target = p;
        for (int p = editCount() - 1; p >= 0 && target < 0; --p)
            if (wordStart(p))
                target = p;
    }
    if (target < 0) {
        m_field.SetSel(-1, -1);
        return;
    }
    SetSelectionPlain(target, m_insertMode ? target : target + 1);
}

void TMaskKern::HomeEnd(std::uint16_t key, vcl::ShiftState shift)
{
    const bool withShift = shift & vcl::Shift::Shift;
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    const int f = firstEditPos();
    if (key == vcl::Vk::Home) {
        if (!withShift) {
            SetCursor(f);
        } else {
            int anchor = m_direction == u'R' ? s : e;
            if (!m_insertMode && anchor <= f && f < editCount())
                anchor = f + 1;
            m_direction = anchor > f ? u'L' : u'?';
            SetBackwardSelection(f, std::max(anchor, f));
        }
    } else if (!withShift) {
        bool room = false;
        const int p = endPosition(!m_insertMode, &room);
        if (room)
            SetSelection(p, p + 1);
        else if (!m_insertMode)
            SetBackwardSelection(p, p + 1);
        else
            SetBackwardSelection(p, p);
    } else {
        int anchor = m_direction == u'L' ? e : s;
        if (!m_insertMode && m_direction == u'L')
            anchor = std::max(anchor - 1, 0);
        const int end = std::max(endPosition(false), 1);
        m_direction = end > anchor ? u'R' : u'?';
        SetSelectionPlain(anchor, std::max(anchor, end));
    }
    CheckCursor();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void TMaskKern::HandleMessage(MaskField::MouseMessage message, int x, int y, std::uint32_t time)
{
    using M = MaskField::MouseMessage;
    switch (message) {
    case M::RightUp:
        RightButtonUp();
        return;
    case M::NcRightDown:
        if (m_hasPopupMenu) {
            StoreInHistory(false);
            m_field.showPopupMenu();
        }
        return;
    case M::Cut:
    case M::Copy:
        CutCopy(message == M::Cut);
        return;
    case M::Paste:
        Paste();
        return;
    case M::Other:
        vcl::showMessage(QStringLiteral("Programmierfehler: Diese Message darf hier nicht ankommen"));
        return;
    default:
        break;
    }
    if (m_field.fieldKind() == MaskField::Kind::MaskCombo && m_field.isDroppedDown())
        return;
    const bool modifiable = m_field.CanModify();
    if (!modifiable) {
        if (message == M::LeftDown)
            m_mouseButtonDown = true;
        else if (message == M::LeftUp)
            m_mouseButtonDown = false;
        m_field.writeWindowText(rightTrimmed(m_field.GetEditText()));
        m_field.inheritedMouseMessage(message, x, y);
        return;
    }
    if (message == M::LeftDown) {
        m_mouseButtonDown = true;
        m_mouseDownTime = time;
        if (m_field.fieldKind() == MaskField::Kind::MaskCombo)
            m_field.setActiveControl();
        m_direction = u'?';
        m_historyBrowsing = false;
        m_field.inheritedMouseMessage(message, x, y);
        m_mouseDownX = x;
        return;
    }
    if (message == M::LeftDoubleClick) {
        m_mouseDownX = -3001;
        m_field.fireDoubleClick();
        return;
    }

    // Button up.
    m_mouseButtonDown = false;
    const bool afterDoubleClick = m_mouseDownX == -3001;
    if (!afterDoubleClick) {
        std::int32_t s = 0, e = 0;
        m_field.GetSel(s, e);
        m_releaseSelStart = s;
        m_releaseSelEnd = e;
    }
    if (m_enterSelectionPending) {
        m_enterSelectionPending = false;
        m_direction = u'?';
        m_field.inheritedMouseMessage(message, x, y);
        std::int32_t s = 0, e = 0;
        m_field.GetSel(s, e);
        const bool shortClick = time - m_mouseDownTime <= m_field.doubleClickTime() && (x == m_mouseDownX || e <= s);
        const bool selectsAll = m_field.fieldKind() == MaskField::Kind::MaskCombo || m_field.autoSelect();
        if (shortClick) {
            if (OnEnterSelStart >= 0 && OnEnterSelLength >= 0) {
                SetSelectionPlain(OnEnterSelStart, OnEnterSelStart + OnEnterSelLength);
                return;
            }
            if (selectsAll) {
                SelectAll();
                return;
            }
            SetCursor(0);
        }
    } else {
        m_field.inheritedMouseMessage(message, x, y);
    }

    const QString text = m_field.GetEditText();
    if (afterDoubleClick) {
        int p = std::clamp(m_releaseSelStart, 0, std::max(editCount() - 1, 0));
        while (p < editCount() && isLiteralPosition(p))
            ++p;
        int a = p, b = p;
        while (a > 0 && isFilled(text, a - 1))
            --a;
        if (a > 0 && !isLiteralPosition(a - 1)) {
            bool inputRunFromStart = true;
            for (int q = 0; q < a; ++q)
                inputRunFromStart = inputRunFromStart && isInputPosition(q);
            if (inputRunFromStart)
                a = 0;
        }
        while (b < editCount() && isFilled(text, b))
            ++b;
        m_mouseDownX = x;
        SetSelectionPlain(a, std::max(a, b));
        m_direction = u'R';
        return;
    }

    std::int32_t s32 = 0, e32 = 0;
    m_field.GetSel(s32, e32);
    int s = s32, e = e32;
    const bool click = x == m_mouseDownX;
    const bool leftward = !click && x < m_mouseDownX;
    if (!m_insertMode && e <= s) {
        const int p = (x < m_field.xOfPosition(s) - 1 && s > 0) ? s - 1 : s;
        s = p;
        e = p + 1;
    }
    const int end = endPosition(false);
    if (e > end) {
        e = end;
        s = std::min(s, e);
    }
    if (!click) {
        const int ns = std::min(nextFilled(text, s), lastEditPos());
        const int ne = std::max(lastFilledUpTo(text, e - 1) + 1, firstEditPos());
        if (ns < ne && ns < e) {
            s = ns;
            e = ne;
        } else if (leftward) {
            s = e;
        } else {
            e = s;
        }
    }
    if (s >= e && !m_insertMode && s < editCount())
        e = s + 1;
    if (leftward)
        SetBackwardSelection(s, e);
    else
        SetSelectionPlain(s, e);
    CheckCursor();
    m_direction = click ? u'?' : leftward ? u'L' : u'R';
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard

bool TMaskKern::CutCopy(bool cut)
{
    // Copying leaves the text as it is, so a read-only field copies too; only cutting needs CanModify.
    if (m_field.fieldKind() == MaskField::Kind::MaskEdit && m_field.hasPasswordChar())
        return false;
    if (cut && !m_field.CanModify())
        return false;
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    if (e <= s)
        return false;
    const QString inputs = StripLiterals(m_field.GetEditText());
    const int c = inputIndex(s);
    const int d = inputIndex(e);
    if (!m_field.setClipboardText(inputs.mid(c, d - c))) {
        vcl::beep();
        return false;
    }
    if (cut) {
        QString rest = inputs;
        rest.remove(c, d - c);
        m_field.writeWindowText(InsertLiterals(rest));
        m_field.notifyTextChanged();
        SetCursor(nextEditPos(s));
    }
    return true;
}

bool TMaskKern::CanPasteText(const std::optional<QString> &text)
{
    QString t;
    if (text) {
        t = *text;
    } else {
        const std::optional<QString> clip = m_field.clipboardText();
        if (!clip)
            return false;
        t = *clip;
    }
    if (rightTrimmed(t).isEmpty())
        return false;
    if (myFeldTyp == QOR_Uppercase || myFeldTyp == QOR_Character || myFeldTyp == QOR_Int64)
        return true;
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void TMaskKern::Paste()
{
    if (!m_field.CanModify())
        return;
    const std::optional<QString> clip = m_field.clipboardText();
    if (!clip) {
        vcl::beep();
        return;
    }
    if (!CanPasteText(*clip))
        return;
    std::int32_t s32 = 0, e32 = 0;
    m_field.GetSel(s32, e32);
    int s = s32, e = std::max(e32, s32);
    if (refusesLiteralStart(s, e))
        return;
    const QString inputs = StripLiterals(m_field.GetEditText());
    const int c = inputIndex(s);
    const int d = std::max(inputIndex(e), c);
    QString before = inputs.left(c);
    if (before.size() < c)
        before += QString(c - before.size(), u' ');
    m_field.SetEditText(InsertLiterals(before + *clip + inputs.mid(d)));
    const int a = positionOfInputIndex(c);
    const int b = std::min(positionOfInputIndex(c + int(clip->size())), lastEditPos() + 1);
    SetSelectionPlain(a, std::max(a, b));
}

void TMaskKern::TextChanged()
{
    std::int32_t s = 0, e = 0;
    m_field.GetSel(s, e);
    if (m_field.fieldKind() == MaskField::Kind::MaskCombo) {
        const int length = int(rightTrimmed(m_field.GetEditText()).size());
        if (e > length) {
            e = length;
            s = std::min(s, e);
            m_field.SetSel(s, e);
        }
    }
    if (isLiteralPosition(s))
        SetCursor(nextEditPos(s));
}
