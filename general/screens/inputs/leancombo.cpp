// The lean combo box and its shared drop-down list.
#include "general/screens/inputs/leancombo.h"

#include "platform/vcl/keys.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

// --- item list

int TLeanComboItems::Add(const QString &text)
{
    // Called before the list changes, so that the combo can compare its selected item with the old
    // list.
    changing();
    int index = Count();
    if (m_sorted) {
        // upper_bound puts the new item after any that compare equal ignoring case. In ["apple",
        // "Banana"], adding "banana" goes to index 2; an unsorted list appends.
        const auto at =
            std::upper_bound(m_strings.begin(), m_strings.end(), text,
                             [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        index = int(at - m_strings.begin());
    }
    m_strings.insert(index, text);
    changed();
    return index;
}

void TLeanComboItems::Insert(int index, const QString &text)
{
    changing();
    // The index is clamped, so −5 inserts first and anything past the end appends. The sort order
    // is not consulted here.
    m_strings.insert(std::clamp(index, 0, Count()), text);
    changed();
}

void TLeanComboItems::Delete(int index)
{
    // Out-of-range indexes are ignored and send no notifications.
    if (index < 0 || index >= Count())
        return;
    changing();
    m_strings.removeAt(index);
    changed();
}

void TLeanComboItems::Clear()
{
    changing();
    m_strings.clear();
    changed();
}

void TLeanComboItems::Assign(const QStringList &strings)
{
    changing();
    m_strings = strings;
    if (m_sorted)
        m_strings.sort(Qt::CaseInsensitive);
    changed();
}

void TLeanComboItems::Put(int index, const QString &text)
{
    if (index < 0 || index >= Count())
        return;
    changing();
    m_strings[index] = text;
    changed();
}

void TLeanComboItems::setSorted(bool sorted)
{
    // Turning sorting off keeps the current order and sends no notifications.
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (sorted) {
        changing();
        m_strings.sort(Qt::CaseInsensitive);
        changed();
    }
}

void TLeanComboItems::changing()
{
    // Either hook may be unset, in which case the change goes unreported.
    if (m_onChanging)
        m_onChanging();
}

void TLeanComboItems::changed()
{
    if (m_onChanged)
        m_onChanged();
}

// --- the shared list

static QString asciiUpper(const QString &text)
{
    QString result = text;
    // Only ASCII letters are shifted, so "abc1é" becomes "ABC1é".
    for (QChar &ch : result) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - 32);
    }
    return result;
}

static QString asciiLower(const QString &text)
{
    QString result = text;
    for (QChar &ch : result) {
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + 32);
    }
    return result;
}

static int scrollBarWidth()
{
    // The style's scroll-bar extent is used as the width of the combo's button and of the text
    // margin next to it.
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The list window: a frameless tool window that never takes the focus, with one list filling it but a
// one-pixel border. Mouse moves over the list select the row under the pointer; a release takes it.
class LeanComboPopup : public QWidget
{
public:
    LeanComboPopup()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("LeanComboPopup"));
        list = new QListWidget(this);
        list->setFrameShape(QFrame::NoFrame);
        list->setFocusPolicy(Qt::NoFocus);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMouseTracking(true);
        list->viewport()->setMouseTracking(true);
        // The filter on the viewport takes over the list's mouse handling (see eventFilter).
        list->viewport()->installEventFilter(this);
    }

    // Owned by the popup as its child widget.
    QListWidget *list = nullptr;
    // The combo whose items the list is showing, or null; it clears itself if that combo is
    // destroyed.
    QPointer<TCustomLeanCombo> owner;
    // The number of live combos; the last one to go deletes the popup.
    int instances = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (owner)
            owner->DrawPopupBorder(painter);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != list->viewport() || !owner)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Hovering only moves the list's current row. The combo's selection changes on
            // release.
            if (QListWidgetItem *item = list->itemAt(pos))
                list->setCurrentItem(item);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The combo is held in a local QPointer because taking the row changes its text. It is
            // checked again before CloseUp, in case it is gone.
            QPointer<TCustomLeanCombo> combo = owner;
            combo->takeListRow();
            if (combo)
                combo->CloseUp();
            return true;
        }
        // Presses and double clicks are swallowed so the list's own selection handling never runs;
        // only the release counts.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
};

static LeanComboPopup *&sharedPopup()
{
    // One popup serves every combo. The first combo creates it and the last one deletes it.
    static LeanComboPopup *popup = nullptr;
    return popup;
}

QWidget *TCustomLeanCombo::PopupForm()
{
    return sharedPopup();
}

QListWidget *TCustomLeanCombo::PopupList()
{
    // Null while no combo exists.
    return sharedPopup() ? sharedPopup()->list : nullptr;
}

TCustomLeanCombo *TCustomLeanCombo::ListOwner()
{
    return sharedPopup() ? sharedPopup()->owner.data() : nullptr;
}

// --- creation

TCustomLeanCombo::TCustomLeanCombo(QWidget *owner) : QLineEdit(owner)
{
    m_style = GetDefaultStyle(); // the virtual call reaches this class only; descendants set theirs again
    if (!sharedPopup())
        sharedPopup() = new LeanComboPopup;
    ++sharedPopup()->instances;
    // The frame is drawn by DrawFrameEdge instead of the line edit.
    setFrame(false);
    // The hooks capture this, which holds because the item list is a member and dies with the
    // combo.
    m_items.m_onChanging = [this] { itemsChanging(); };
    m_items.m_onChanged = [this] { itemsChanged(); };
    // textChanged is also emitted by setText, so programmatic text changes go through textEdited
    // too.
    connect(this, &QLineEdit::textChanged, this, [this] { textEdited(); });
    resize(145, 21);
    updateMargins();
}

TCustomLeanCombo::~TCustomLeanCombo()
{
    // From here on setItemIndex, textEdited, focusOutEvent and changeEvent do nothing, so teardown
    // sends no handlers.
    m_destroying = true;
    LeanComboPopup *popup = sharedPopup();
    // The list is closed without OnCloseUp or a pending change.
    if (popup->owner == this)
        closeUpPopup(/*notify=*/false);
    if (--popup->instances == 0) {
        delete popup;
        sharedPopup() = nullptr;
    }
}

// --- settings

void TCustomLeanCombo::setStyle(TComboBoxStyle style)
{
    if (style == m_style)
        return;
    // Any other style is refused with a message and the old style stays.
    if (style != csDropDown && style != csDropDownList) {
        vcl::showMessage(QStringLiteral("Choosen style not supported!"));
        return;
    }
    m_style = style;
    if (style == csDropDownList) {
        // In list style the text must be an item: the selected item's text, or empty with no
        // selection.
        const int index = ItemIndex();
        setText(index >= 0 ? m_items[index] : QString());
    }
    raiseToMinimumHeight();
    updateMargins();
    update();
}

void TCustomLeanCombo::setCharCase(TEditCharCase charCase)
{
    m_charCase = charCase;
    applyCharCase();
}

void TCustomLeanCombo::setItems(const QStringList &items)
{
    m_items.Assign(items);
    applyCharCase();
}

void TCustomLeanCombo::applyCharCase()
{
    // With ecNormal the items are left as they are.
    if (m_charCase == ecNormal)
        return;
    QStringList strings = m_items.Strings();
    for (QString &item : strings)
        item = m_charCase == ecUpperCase ? asciiUpper(item) : asciiLower(item);
    // Items are only reassigned when the case actually changed something. This avoids the changing
    // and changed notifications and re-sorting.
    if (strings != m_items.Strings())
        m_items.Assign(strings);
}

int TCustomLeanCombo::ItemIndex() const
{
    // The index is mutable so this const getter can drop a stale index: 5 with 3 items becomes −1.
    if (m_itemIndex >= m_items.Count())
        m_itemIndex = -1;
    return m_itemIndex;
}

void TCustomLeanCombo::setItemIndex(int index)
{
    // The comparison uses the cleaned-up index. An out-of-range index is stored as given but reads
    // back as −1.
    if (m_destroying || index == ItemIndex())
        return;
    m_itemIndex = index;
    // An item index sets the text. Outside the items a restricted combo empties its text, while an
    // unrestricted one keeps what was typed.
    if (index >= 0 && index < m_items.Count())
        setText(m_items[index]);
    else if (restricted())
        setText(QString());
    if (DroppedDown())
        PopupList()->setCurrentRow(ItemIndex());
}

bool TCustomLeanCombo::DroppedDown() const
{
    LeanComboPopup *popup = sharedPopup();
    // Open means the shared popup is visible and this combo owns it.
    return popup && popup->isVisible() && popup->owner == this;
}

void TCustomLeanCombo::Clear()
{
    m_items.Clear();
    setText(QString());
}

bool TCustomLeanCombo::restricted() const
{
    // Restricted means the text must be one of the items, either through list style or through
    // autocomplete.
    return m_style == csDropDownList || m_autoComplete;
}

// --- geometry

int TCustomLeanCombo::MinimumHeight() const
{
    const QFontMetrics screenFont(QApplication::font());
    const QFontMetrics own(font());
    // Example: a screen font 16 high and an own font 13 high give extra 13 / 4 = 3, so the minimum
    // is 13 + 3 + 4 = 20, or 21 at 9 points. A pixel-sized font has a point size of −1 and gets no
    // extra pixel.
    const int extra = std::min(screenFont.height(), own.height()) / 4;
    int minimum = own.height() + extra + 4 * /*border height*/ 1;
    if (font().pointSize() > 0 && font().pointSize() < 10)
        ++minimum;
    return minimum;
}

QRect TCustomLeanCombo::ButtonRect() const
{
    const int s = scrollBarWidth();
    // Example: width 145, height 21 and an extent of 16 give a button from (127, 2) to (142, 18),
    // inside the 2-pixel sunken edge.
    return QRect(QPoint(width() - s - 2, 2), QPoint(width() - 3, height() - 3));
}

QRect TCustomLeanCombo::ListStyleTextRect() const
{
    // Example: width 145 and an extent of 16 give a text area 125 wide starting at (2, 2).
    return QRect(2, 2, width() - 4 - scrollBarWidth(), height() - 4);
}

void TCustomLeanCombo::raiseToMinimumHeight()
{
    const int minimum = MinimumHeight();
    if (height() < minimum)
        resize(width(), minimum);
}

void TCustomLeanCombo::updateMargins()
{
    // The text stops inside the sunken edge and before the button.
    setTextMargins(3, 2, scrollBarWidth() + 3, 2);
}

void TCustomLeanCombo::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // Runs after every resize, so the combo cannot be made shorter than MinimumHeight.
    raiseToMinimumHeight();
}

// --- text and items

void TCustomLeanCombo::textEdited()
{
    // The flag stops re-entry, because applyTextRule may call setText, which emits textChanged
    // again.
    if (m_destroying || m_inTextChange)
        return;
    m_inTextChange = true;
    TextChanged();
    m_inTextChange = false;
    // Change runs after the flag is cleared, so text set by OnChange handlers goes through the
    // rules again.
    Change();
}

void TCustomLeanCombo::writeTextQuietly(const QString &text)
{
    // The old flag is restored rather than cleared, so this works inside a running text change.
    const bool inChange = m_inTextChange;
    m_inTextChange = true;
    const int cursor = cursorPosition();
    setText(text);
    // The cursor stays where it was, clamped to the new text: position 7 in a 4-character text
    // becomes 4.
    setCursorPosition(std::min(cursor, int(text.size())));
    m_inTextChange = inChange;
}

void TCustomLeanCombo::TextChanged()
{
    // The rule may replace the text, so the selection is computed after it.
    applyTextRule();
    UpdateTextSelection();
    update();
}

void TCustomLeanCombo::applyTextRule()
{
    const QString current = text();
    int equal = -1;
    for (int i = 0; i < m_items.Count(); ++i) {
        // The first item equal to the text, ignoring case, is the match.
        if (QString::compare(m_items[i], current, Qt::CaseInsensitive) == 0) {
            equal = i;
            break;
        }
    }
    const int selected = ItemIndex();
    if (equal < 0) {
        // Unrestricted text that matches no item drops the selection. Restricted text is reset to
        // the selected item, or emptied; that setText meets the re-entry flag and does not
        // recurse.
        if (!restricted())
            m_itemIndex = -1;
        else
            setText(selected >= 0 ? m_items[selected] : QString());
    } else if (selected >= 0 && m_items[selected] != current) {
        // Example: items ["Red", "Blue"] with 0 selected and "blue" typed. The match is 1, and
        // "Red" differs from "blue", so the selection moves to 1.
        m_itemIndex = equal;
        if (DroppedDown())
            PopupList()->setCurrentRow(equal);
    }
}

void TCustomLeanCombo::Change()
{
    if (DroppedDown()) {
        // While the list is open the change only becomes pending; closeUpPopup fires it after the
        // list closes.
        m_changePending = true;
        return;
    }
    if (!vcl::isLoading(this)) {
        QPointer<TCustomLeanCombo> guard(this);
        // OnChange may destroy the combo, so OnClick and the flag reset only run if it still
        // exists.
        OnChange(this);
        if (guard)
            OnClick(this);
        if (!guard)
            return;
    }
    m_changePending = false;
}

void TCustomLeanCombo::itemsChanging()
{
    const int index = ItemIndex();
    // The index is kept only while the text still equals the selected item ignoring case;
    // otherwise −1.
    m_savedIndex = index >= 0 && QString::compare(text(), m_items[index], Qt::CaseInsensitive) == 0 ? index : -1;
}

void TCustomLeanCombo::itemsChanged()
{
    // Without a saved index or with empty text the selection is not revisited.
    if (m_savedIndex < 0 || text().isEmpty())
        return;
    const QString upper = asciiUpper(text());
    for (int i = 0; i < m_items.Count(); ++i) {
        // Example: text "Red" and new items ["Blue", "red"] reselect index 1. When no item
        // matches, both the selection and the text are cleared.
        if (asciiUpper(m_items[i]) == upper) {
            m_itemIndex = i;
            return;
        }
    }
    m_itemIndex = -1;
    setText(QString());
}

// --- search

void TCustomLeanCombo::prepareSearchText()
{
    const qint64 now = vcl::now().toMSecsSinceEpoch();
    // In list style or with the list open, a pause of 900 ms or more between keys starts a new
    // search: "ab", a one-second pause, then "c" searches for "c".
    if ((m_style == csDropDownList || DroppedDown()) && now - m_lastKeyTime >= 900)
        m_searchText.clear();
    m_lastKeyTime = now;
    // A closed plain drop-down without autocomplete always searches from scratch.
    if (m_style == csDropDown && !m_autoComplete && !DroppedDown())
        m_searchText.clear();
    // A search text the current text no longer starts with (ASCII, ignoring case) is dropped.
    if (!asciiUpper(text()).startsWith(asciiUpper(m_searchText)))
        m_searchText.clear();
}

int TCustomLeanCombo::prefixSearch(const QString &prefix) const
{
    const int count = m_items.Count();
    if (prefix.isEmpty())
        return count > 0 ? 0 : -1;
    const QString upper = asciiUpper(prefix);
    const int selected = ItemIndex();
    for (int step = 1; step <= count; ++step) {
        // after the selected one to the last, then from the first up to and including the selected one
        const int i = (selected + step + count) % count;
        if (asciiUpper(m_items[i]).startsWith(upper))
            return i;
    }
    return -1;
}

bool TCustomLeanCombo::searchAndSelect(const QString &candidate)
{
    int hit = prefixSearch(candidate);
    // When the longer candidate matches nothing, the previous search text is tried again. If that
    // hits, the candidate still becomes the new search text.
    if (hit < 0)
        hit = prefixSearch(m_searchText);
    if (hit < 0)
        return false;
    m_searchText = candidate;
    setItemIndex(hit);
    if (DroppedDown())
        PopupList()->setCurrentRow(hit);
    UpdateTextSelection();
    return true;
}

void TCustomLeanCombo::UpdateTextSelection()
{
    if (!isEnabled() || !(hasFocus() || DroppedDown()) || m_style != csDropDown)
        return;
    // With the list closed, the part after the typed prefix is selected, so the next key replaces
    // the completion. With the list open, the whole text is selected.
    setSelection(DroppedDown() ? 0 : int(m_searchText.size()), int(text().size()));
}

// --- keys

bool TCustomLeanCombo::wantsKey(const vcl::KeyStroke &stroke) const
{
    // Only Return and Escape are claimed, and only while the list is open.
    return DroppedDown() && (stroke.vk == vcl::Vk::Return || stroke.vk == vcl::Vk::Escape);
}

void TCustomLeanCombo::keyDown(int &vk, vcl::ShiftState shift)
{
    if (DroppedDown())
        popupKeyDown(vk);
    else
        KeyDown(vk, shift);
}

void TCustomLeanCombo::keyPress(QChar &ch)
{
    if (DroppedDown())
        popupKeyPress(ch);
    else
        KeyPress(ch);
}

void TCustomLeanCombo::KeyDown(int &key, vcl::ShiftState shift)
{
    // The handler runs first and may change or zero the key before the combo acts on it.
    OnKeyDown(this, key, shift);
    const int count = m_items.Count();
    if (count == 0)
        return;
    // When keys open the list, Up and Down open it without moving the selection. Page keys still
    // move it.
    const bool openOnKey = m_autoDropDown && restricted();
    const int index = ItemIndex();
    switch (key) {
    case vcl::Vk::Up:
        if (!openOnKey && index > 0)
            setItemIndex(index - 1);
        key = 0;
        break;
    case vcl::Vk::Down:
        if (!openOnKey && index < count - 1)
            setItemIndex(index + 1);
        key = 0;
        break;
    case vcl::Vk::Prior:
        // Example with a drop-down count of 8: index 10 gives 2, index 5 gives 0.
        setItemIndex(index - m_dropDownCount >= 1 ? index - m_dropDownCount : 0);
        key = 0;
        break;
    case vcl::Vk::Next:
        // Example with 20 items and a drop-down count of 8: index 3 gives 11, index 15 gives 19.
        setItemIndex(index + m_dropDownCount < count - 1 ? index + m_dropDownCount : count - 1);
        key = 0;
        break;
    case vcl::Vk::Home:
    case vcl::Vk::End:
        // Home and End pick the first and last item only when restricted. Otherwise the key is
        // left as it is.
        if (restricted()) {
            setItemIndex(key == vcl::Vk::Home ? 0 : count - 1);
            key = 0;
        }
        break;
    default:
        break;
    }
    if (openOnKey && key == 0 && !DroppedDown())
        DropDown();
}

void TCustomLeanCombo::KeyPress(QChar &key)
{
    OnKeyPress(this, key);
    // Null, Enter and Escape are not searched.
    if (key.isNull() || key == QChar(13) || key == QChar(27))
        return;
    prepareSearchText();
    QString candidate;
    // In list style each character extends the search. Without autocomplete a drop-down leaves the
    // character to the edit.
    if (m_style == csDropDownList)
        candidate = m_searchText + key;
    else if (!m_autoComplete)
        return; // the edit takes the character
    else if (key == QChar(8))
        candidate = m_searchText.chopped(std::min<qsizetype>(1, m_searchText.size()));
    else
        candidate = m_searchText + key;
    // The character is consumed, so the edit does not insert it; the text comes from the item
    // found.
    key = QChar();
    searchAndSelect(candidate);
    if (m_autoDropDown && restricted() && !DroppedDown())
        DropDown();
}

void TCustomLeanCombo::popupKeyDown(int &vk)
{
    QListWidget *list = PopupList();
    const int count = list->count();
    // A drop-down count of 0 still pages by one row.
    const int page = std::max(m_dropDownCount, 1);
    int row = list->currentRow();
    switch (vk) {
    case vcl::Vk::Return: {
        QPointer<TCustomLeanCombo> guard(this);
        // Taking the row may destroy the combo through its handlers, hence the guard before
        // CloseUp.
        takeListRow();
        if (guard)
            CloseUp();
        break;
    }
    case vcl::Vk::Escape:
        // Escape keeps the current selection. Arrow keys have already taken their rows, so only
        // rows merely hovered are not taken.
        CloseUp();
        break;
    case vcl::Vk::Up:
    case vcl::Vk::Down:
    case vcl::Vk::Prior:
    case vcl::Vk::Next:
    case vcl::Vk::Home:
    case vcl::Vk::End:
        if (count == 0)
            break;
        if (vk == vcl::Vk::Up)
            row = std::max(row - 1, 0);
        else if (vk == vcl::Vk::Down)
            row = std::min(row + 1, count - 1);
        else if (vk == vcl::Vk::Prior)
            row = std::max(row - page, 0);
        else if (vk == vcl::Vk::Next)
            row = std::min(row + page, count - 1);
        else
            row = vk == vcl::Vk::Home ? 0 : count - 1;
        list->setCurrentRow(row);
        // Moving in the open list selects the item at once. Its Change waits until the list
        // closes.
        takeListRow();
        break;
    default:
        break;
    }
    vk = 0; // the open list takes every key
}

void TCustomLeanCombo::popupKeyPress(QChar &ch)
{
    const QChar typed = ch;
    // The open list swallows every character, Enter and Escape included.
    ch = QChar();
    if (typed == QChar(13) || typed == QChar(27))
        return;
    prepareSearchText();
    searchAndSelect(m_searchText + typed);
}

void TCustomLeanCombo::takeListRow()
{
    if (QListWidget *list = PopupList(); list && list->currentRow() >= 0)
        setItemIndex(list->currentRow());
}

void TCustomLeanCombo::keyPressEvent(QKeyEvent *event)
{
    // Only strokes that type a character reach the edit (typing, Backspace, Ctrl+C/V/X); the edit's own
    // cursor keys are never used.
    const vcl::KeyStroke stroke = vcl::translate(*event);
    // Non-character strokes and Enter, Escape and Tab are accepted here without reaching
    // QLineEdit, so the edit never acts on them.
    if (!stroke.isChar() || stroke.ch == QChar(13) || stroke.ch == QChar(27) || stroke.ch == QChar(9)) {
        event->accept();
        return;
    }
    if (m_charCase == ecNormal || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Typed text is cased with Qt's full Unicode conversion, unlike the ASCII-only casing of the
    // items.
    const QString cased = m_charCase == ecUpperCase ? event->text().toUpper() : event->text().toLower();
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), cased, event->isAutoRepeat(),
                       ushort(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    // The replacement's accepted state is copied back so the original event reports what the edit
    // did.
    event->setAccepted(replaced.isAccepted());
}

// --- opening and closing

void TCustomLeanCombo::DropDown()
{
    LeanComboPopup *popup = sharedPopup();
    // Another combo's open list is closed first, with its OnCloseUp, before this combo takes the
    // popup over.
    if (popup->owner && popup->owner != this)
        popup->owner->CloseUp();
    QPointer<TCustomLeanCombo> guard(this);
    OnDropDown(this);
    if (!guard)
        return;
    // The list never takes the focus, so the combo holds it. Losing it later closes the list.
    setFocus();

    // Preparation: the list takes the combo's colours, font and items.
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, this->palette().color(backgroundRole()));
    palette.setColor(QPalette::Base, this->palette().color(backgroundRole()));
    palette.setColor(QPalette::Text, this->palette().color(foregroundRole()));
    popup->setPalette(palette);
    popup->setLayoutDirection(layoutDirection());
    applyCharCase();
    QListWidget *list = popup->list;
    list->clear();
    list->addItems(m_items.Strings());
    list->setFont(font());
    list->setPalette(palette);

    // Size.
    const int rows = std::max(std::min(m_items.Count(), std::max(m_dropDownCount, 1)), 1);
    const int listWidth = m_popupListWidth >= 1 ? m_popupListWidth : width();
    // Example: a minimum height of 20 gives rows 12 pixels high.
    const int rowHeight = MinimumHeight() - 8;
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSizeHint(QSize(listWidth - 2, rowHeight));
    // The list leaves a one-pixel margin on each side for the border that DrawPopupBorder paints.
    list->setGeometry(1, 1, listWidth - 2, rows * rowHeight);
    list->setVerticalScrollBarPolicy(m_items.Count() > rows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize formSize(listWidth, rows * rowHeight + 2);

    // Place: below the combo, right-aligned when it would leave the screen on the right, above the combo
    // when it would leave it at the bottom.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const QSize screen = vcl::screenSize();
    QPoint pos = below;
    if (below.x() + formSize.width() >= screen.width())
        pos.setX(below.x() + width() - formSize.width());
    if (below.y() + formSize.height() > screen.height())
        pos.setY(below.y() - height() - formSize.height());
    popup->setGeometry(QRect(pos, formSize));

    list->setCurrentRow(ItemIndex());
    // The owner is set only now, just before show, so DroppedDown stays false while the list is
    // being prepared.
    popup->owner = this;
    popup->show();
    UpdateTextSelection();
    m_searchText.clear();
}

void TCustomLeanCombo::CloseUp()
{
    closeUpPopup(/*notify=*/true);
}

void TCustomLeanCombo::closeUpPopup(bool notify)
{
    LeanComboPopup *popup = sharedPopup();
    // Only the owning combo can close the list. Without a popup nothing happens.
    if (!popup || popup->owner != this)
        return;
    // The list is hidden before OnCloseUp, so DroppedDown is already false inside the handler.
    popup->hide();
    if (notify) {
        QPointer<TCustomLeanCombo> guard(this);
        OnCloseUp(this);
        if (!guard)
            return;
    }
    m_searchText.clear();
    // The owner is cleared before the pending change runs. Change then sees a closed list and
    // fires at once instead of deferring again.
    popup->owner = nullptr;
    if (notify && m_changePending)
        Change();
}

// --- painting

void TCustomLeanCombo::paintEvent(QPaintEvent *event)
{
    // A drop-down lets the edit paint its text. List style paints its own text below instead.
    if (m_style == csDropDown)
        QLineEdit::paintEvent(event);
    QPainter painter(this);
    if (m_style == csDropDownList) {
        try {
            PaintListStyleText(painter);
        } catch (...) {
            // a failed paint leaves the text area as it was
        }
    }
    // Frame and button are painted after the edit, on top of it.
    DrawFrameEdge(painter);
    DrawButton(painter);
    if (m_style == csDropDown) {
        // Covers the edit's inner edge next to the text.
        const QRect button = ButtonRect();
        painter.setPen(palette().color(backgroundRole()));
        painter.drawPolyline(QList<QPoint>{{button.left() - 1, 2}, {2, 2}, {2, button.bottom()}});
    }
}

void TCustomLeanCombo::PaintListStyleText(QPainter &painter)
{
    QRect area = ListStyleTextRect();
    QColor textColor;
    if (hasFocus()) {
        // A focused list-style combo shows its text on the highlight colour, inside a focus
        // rectangle.
        painter.fillRect(area, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(backgroundRole()));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = area;
        option.backgroundColor = palette().color(QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        textColor = palette().color(QPalette::HighlightedText);
    } else {
        painter.fillRect(area, palette().color(backgroundRole()));
        area.adjust(1, 1, -1, -1);
        textColor =
            isEnabled() ? palette().color(foregroundRole()) : palette().color(QPalette::Disabled, QPalette::Text);
    }
    painter.save();
    painter.setClipRect(area);
    painter.setPen(textColor);
    painter.setFont(font());
    // The text position is fixed relative to the widget, not to the area. The clip keeps it inside
    // the area.
    painter.drawText(QPoint(3, 3 + painter.fontMetrics().ascent()), text());
    painter.restore();
}

void TCustomLeanCombo::DrawFrameEdge(QPainter &painter)
{
    const QRect button = ButtonRect();
    // Example: width 145 gives a button right edge of 142, so the panel spans 142 + 3 = 145, the
    // whole widget.
    qDrawWinPanel(&painter, 0, 0, button.right() + 3, button.bottom() + 3, palette(), /*sunken=*/true);
}

void TCustomLeanCombo::DrawButton(QPainter &painter)
{
    const QRect button = ButtonRect();
    // The button looks pressed only while the mouse is held and still over it.
    const bool down = m_buttonPressed && m_buttonHot;
    qDrawWinButton(&painter, button, palette(), down, &palette().brush(QPalette::Button));
    QStyleOption arrow;
    arrow.initFrom(this);
    // A pressed button shifts its arrow one pixel down and right.
    arrow.rect = button.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
    if (!isEnabled())
        arrow.state &= ~QStyle::State_Enabled;
    arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::ButtonText));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}

void TCustomLeanCombo::DrawPopupBorder(QPainter &painter)
{
    const QWidget *popup = PopupForm();
    // Painted from the popup's paintEvent with the owning combo's palette.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(popup->rect().adjusted(0, 0, -1, -1));
}

// --- mouse, focus and state changes

void TCustomLeanCombo::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && ButtonRect().contains(pos)) {
        // A press on the button opens the list and starts tracking the button. The edit never sees
        // it.
        DropDown();
        m_buttonPressed = true;
        m_buttonHot = true;
        update();
        return;
    }
    // In list style a press on the text area also opens the list, and the edit still gets the
    // press.
    if (event->button() == Qt::LeftButton && m_style == csDropDownList && ListStyleTextRect().contains(pos))
        DropDown();
    QLineEdit::mousePressEvent(event);
}

void TCustomLeanCombo::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_buttonPressed) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // While the button is held, moves only change whether it looks pressed.
    const bool hot = ButtonRect().contains(event->position().toPoint());
    if (hot != m_buttonHot) {
        m_buttonHot = hot;
        update();
    }
}

void TCustomLeanCombo::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_buttonPressed) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // Release only ends the tracking; the list stays open. Choosing a row by release happens in
    // the popup's event filter.
    m_buttonPressed = false;
    m_buttonHot = false;
    update();
}

void TCustomLeanCombo::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on the button is ignored, so the edit does not select a word.
    if (ButtonRect().contains(event->position().toPoint()))
        return;
    QLineEdit::mouseDoubleClickEvent(event);
}

void TCustomLeanCombo::contextMenuEvent(QContextMenuEvent *event)
{
    // No context menu while the list is open.
    if (DroppedDown()) {
        event->accept();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}

void TCustomLeanCombo::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A combo that gains the focus starts a new search.
    m_searchText.clear();
    update();
}

void TCustomLeanCombo::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The list never has the focus: the combo losing it (another control, another window) closes the list.
    if (!m_destroying)
        CloseUp();
    update();
}

void TCustomLeanCombo::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (m_destroying)
        return;
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Disabling the combo closes its list.
        if (!isEnabled())
            CloseUp();
        update();
        break;
    case QEvent::FontChange:
        raiseToMinimumHeight();
        if (DroppedDown()) {
            QListWidget *list = PopupList();
            list->setFont(font());
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setSizeHint(QSize(list->width(), MinimumHeight() - 6));
            list->update();
        }
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
        if (DroppedDown())
            PopupForm()->setLayoutDirection(layoutDirection());
        update();
        break;
    default:
        break;
    }
}
