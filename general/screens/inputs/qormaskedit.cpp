// The mask edit and the mask combo: what they hand to their input-mask engine and what they do for it.
#include "general/screens/inputs/qormaskedit.h"

#include "general/foundation/color.h"
#include "general/foundation/qorallg.h"
#include "general/screens/popups/frmfeldeigenschaften.h"
#include "general/screens/popups/frmminirechner.h"
#include "general/screens/popups/tmpdatumseingabeform.h"
#include "general/screens/qorform.h"
#include "platform/vcl/form.h"
#include "platform/vcl/keys.h"
#include "platform/vcl/loading.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include <cstdlib>

// --- the shared part

QORMaskHost::QORMaskHost(QLineEdit *edit) : OnEnter(edit), OnExit(edit), OnDblClick(edit), OnKeyUp(edit), m_edit(edit)
{
}

QORMaskHost::~QORMaskHost() = default;

void QORMaskHost::createKern()
{
    m_kern = std::make_unique<TMaskKern>(*this);
    m_highlightFront = std::make_unique<TQORStdColor>(
        sctFocusHighlight, [this] { return m_highlightColor; }, [this](TColor color) { m_highlightColor = color; });
}

void QORMaskHost::destroyKern()
{
    m_destroying = true;
    FreeFocusBevel(m_bevel);
    m_kern.reset();
    m_highlightFront.reset();
}

bool QORMaskHost::routesToKern() const
{
    return m_kern && !m_destroying && !vcl::isLoading(m_edit);
}

TComponentState QORMaskHost::GetComponentState()
{
    TComponentState state = 0;
    if (vcl::isLoading(m_edit))
        state |= csLoading;
    if (m_destroying)
        state |= csDestroying;
    if (vcl::isDesigning())
        state |= csDesigning;
    return state;
}

void QORMaskHost::SetEditText(const QString &text)
{
    if (text == m_edit->text())
        return;
    writeTextKeepingSelection(text);
    if (m_kern)
        m_kern->CheckCursor();
}

void QORMaskHost::SetMaxLength(std::int32_t value)
{
    m_maxLength = value;
    // The window's own limit: 0 means none (Qt's line edit would empty itself).
    m_edit->setMaxLength(value <= 0 ? 32767 : value);
}

void QORMaskHost::SaveSelStart()
{
    std::int32_t start = 0, stop = 0;
    GetSel(start, stop);
    m_savedSelStart = start;
}

void QORMaskHost::writeTextKeepingSelection(const QString &text)
{
    const bool selected = m_edit->hasSelectedText();
    const int cursor = m_edit->cursorPosition();
    const int anchor =
        selected ? (m_edit->selectionStart() == cursor ? m_edit->selectionEnd() : m_edit->selectionStart()) : cursor;
    m_edit->setText(text);
    const int length = int(text.size());
    const int newCursor = std::min(cursor, length);
    const int newAnchor = std::min(anchor, length);
    if (newAnchor == newCursor)
        m_edit->setCursorPosition(newCursor);
    else
        m_edit->setSelection(newAnchor, newCursor - newAnchor);
}

QString QORMaskHost::formName()
{
    QWidget *window = m_edit->window();
    return window && window != m_edit ? window->objectName() : QString();
}

bool QORMaskHost::isOnPropertiesDialog()
{
    return IsFieldPropertiesDialog(m_edit->window());
}

bool QORMaskHost::isInstantValidationOff()
{
    auto *form = qobject_cast<TQORForm *>(m_edit->window());
    return form && !form->instantCheck();
}

bool QORMaskHost::setActiveControl()
{
    return Ggf_SetActiveControl(m_edit);
}

bool QORMaskHost::isActiveControl()
{
    vcl::Form *form = vcl::formOf(m_edit);
    return form && form->activeControl() == m_edit;
}

std::optional<QString> QORMaskHost::clipboardText()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    return clipboard->text();
}

bool QORMaskHost::setClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

std::uint32_t QORMaskHost::fieldColor()
{
    return std::uint32_t(look::widgetColor(m_edit));
}

void QORMaskHost::setFieldColor(std::uint32_t color)
{
    look::setWidgetColor(m_edit, TColor(color));
}

int QORMaskHost::focusFrameMode()
{
    return FocusFrameMode();
}

void QORMaskHost::showFocusFrame(std::uint32_t color)
{
    ShowFocusBevel(m_bevel, m_edit, TColor(color));
}

void QORMaskHost::repositionFocusFrame()
{
    if (m_bevel)
        m_bevel->Reposition(m_edit);
}

void QORMaskHost::openCalendar()
{
    ShowCalendar(*m_kern);
}

void QORMaskHost::openCalculator()
{
    MiniRechnerOeffnen(*m_kern);
}

bool QORMaskHost::openPropertiesDialog()
{
    return ShowFieldProperties(anchorForm(), m_edit);
}

bool QORMaskHost::showPopupMenu()
{
    if (!m_kern)
        return false;
    m_kern->BuildPopupMenu();
    QMenu menu(m_edit);
    const auto &items = m_kern->menuItems();
    for (int i = 0; i < int(items.size()); ++i) {
        const MaskMenuItem &item = items[i];
        if (!item.visible || item.caption.isEmpty())
            continue;
        if (item.caption == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QString caption = item.caption;
        if (!item.shortCut.isEmpty())
            caption += QLatin1Char('\t') + item.shortCut;
        QAction *action = menu.addAction(caption);
        action->setEnabled(item.enabled);
        action->setData(i);
    }
    // The menu opens at the field's top right corner.
    QAction *chosen = menu.exec(m_edit->mapToGlobal(QPoint(m_edit->width(), 0)));
    if (chosen && m_kern)
        m_kern->PopupItemClick(chosen->data().toInt());
    return true;
}

bool QORMaskHost::showOwnPopupMenu()
{
    if (!m_ownPopupMenu)
        return false;
    m_ownPopupMenu->popup(m_edit->mapToGlobal(QPoint(m_edit->width(), 0)));
    return true;
}

int QORMaskHost::xOfPosition(int position)
{
    const QFontMetrics metrics(m_edit->font());
    return m_edit->textMargins().left() + 2 + metrics.horizontalAdvance(m_edit->text().left(position));
}

void QORMaskHost::fireDoubleClick()
{
    OnDblClick(m_edit);
}

std::uint32_t QORMaskHost::doubleClickTime()
{
    return std::uint32_t(QApplication::doubleClickInterval());
}

std::vector<MaskField *> QORMaskHost::formFields()
{
    std::vector<MaskField *> fields;
    for (QWidget *widget : m_edit->window()->findChildren<QWidget *>()) {
        auto *field = dynamic_cast<MaskField *>(widget);
        if (field && field != this)
            fields.push_back(field);
    }
    return fields;
}

void QORMaskHost::notifyTextChanged()
{
    hostTextChanged();
}

bool QORMaskHost::focusBevelArrowKeys() const
{
    return m_kern->myNumFlags.contains(mnfUpDownIncDec) || m_kern->myNumFlags.contains(mnfUpDownHistory);
}

IFocusBevelField::Spin QORMaskHost::focusBevelSpin() const
{
    if (m_kern->myNumFlags.contains(mnfMouseIncDec))
        return Spin::Value;
    if (m_kern->myNumFlags.contains(mnfMouseHistory))
        return Spin::History;
    return Spin::None;
}

void QORMaskHost::focusBevelStep(bool up)
{
    if (m_kern->myNumFlags.contains(mnfMouseIncDec))
        m_kern->CountUpDown(up);
    else
        m_kern->BrowseHistory(up);
    m_kern->SelectAll();
}

IFocusBevelField::HintFacts QORMaskHost::focusBevelHintFacts() const
{
    const TMyNumFlags flags = m_kern->myNumFlags;
    const TQORFeldTyp typ = m_kern->myFeldTyp;
    const bool changeable = !m_edit->isReadOnly();
    HintFacts facts;
    facts.noPopUpKey = flags.contains(mnfNoPopUpKey);
    facts.calendar = changeable && typ == QOR_Datum && !flags.contains(mnfNoCalendar);
    facts.miniRechner = changeable && (typ == QOR_Float || typ == QOR_Integer) && !flags.contains(mnfNoMiniRechner);
    facts.history = flags.contains(mnfMouseHistory) || flags.contains(mnfUpDownHistory);
    return facts;
}

void QORMaskHost::focusBevelPopup(const QPoint &)
{
    m_kern->StoreInHistory(false);
    showPopupMenu();
}

// --- events handed to the engine

void QORMaskHost::hostKeyDown(int &vk, vcl::ShiftState shift)
{
    if (!routesToKern())
        return;
    std::uint16_t key = std::uint16_t(vk);
    m_kern->KeyDown(key, shift);
    vk = key;
}

void QORMaskHost::hostKeyPress(QChar &ch)
{
    if (!routesToKern())
        return;
    m_kern->KeyPress(ch);
}

void QORMaskHost::hostKeyUp(int &vk, vcl::ShiftState shift)
{
    if (!routesToKern())
        return;
    std::uint16_t key = std::uint16_t(vk);
    m_kern->KeyUp(key, shift);
    vk = key;
}

void QORMaskHost::hostEnter(QObject *sender)
{
    if (routesToKern()) {
        m_kern->DoEnterField();
        // The selection of entering; a click that brought the focus makes its own.
        if (m_edit->hasFocus() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            m_kern->ApplyEnterSelection();
    }
    OnEnter(sender);
}

bool QORMaskHost::hostCanExit()
{
    if (!routesToKern())
        return true;
    if (m_kern->CanExitField(false))
        return true;
    // The field keeps the focus; only the colour of entering goes back.
    try {
        m_kern->DoExitField(false, false);
    } catch (...) {
        // Leaving a field never fails: the check has already refused the exit and told the user why.
    }
    return false;
}

void QORMaskHost::hostExit(QObject *sender)
{
    OnExit(sender);
    if (!routesToKern())
        return;
    try {
        m_kern->DoExitField(false, !isActiveControl());
    } catch (...) {
        // Leaving a field never fails: the focus has already moved on, and what is left (history, persisted
        // settings, selection) must not stop the move.
    }
}

void QORMaskHost::hostFinalExit()
{
    if (!m_kern)
        return;
    try {
        m_kern->DoExitField(true, true);
    } catch (...) {
        // The field's form is being destroyed: nothing can handle the failure any more.
    }
}

void QORMaskHost::hostFocusIn()
{
    if (routesToKern())
        m_kern->ApplyEnterSelection();
}

void QORMaskHost::hostFocusOut()
{
    if (routesToKern())
        m_kern->StoreInHistory(false);
}

bool QORMaskHost::hostMouse(QMouseEvent *event, MouseMessage message)
{
    if (!routesToKern() || event->button() != Qt::LeftButton)
        return false;
    m_currentMouse = event;
    const QPoint pos = event->position().toPoint();
    m_kern->HandleMessage(message, pos.x(), pos.y(), std::uint32_t(event->timestamp()));
    m_currentMouse = nullptr;
    return true;
}

void QORMaskHost::hostRightButtonUp()
{
    if (!routesToKern())
        return;
    // The engine's menu; a menu of the field's own is reached through its entry "&Zusatzmenü".
    m_kern->HandleMessage(MouseMessage::RightUp, 0, 0, 0);
}

bool QORMaskHost::hostClipboardKey(QChar ch)
{
    if (!routesToKern())
        return false;
    // The edit turns these characters into its cut, copy and paste messages.
    MouseMessage message = MouseMessage::Other;
    if (ch == QChar(3))
        message = MouseMessage::Copy;
    else if (ch == QChar(24))
        message = MouseMessage::Cut;
    else if (ch == QChar(22))
        message = MouseMessage::Paste;
    else
        return false;
    m_kern->HandleMessage(message, 0, 0, 0);
    return true;
}

void QORMaskHost::hostUnroutedKey(QKeyEvent *event)
{
    event->accept();
    const vcl::KeyStroke stroke = vcl::translate(*event);
    if (!stroke.isChar())
        return;
    // A character whose key has no virtual key ("/" typed on any layout) was not routed: it is typed here.
    if (stroke.vk == vcl::Vk::None) {
        QChar ch = stroke.ch;
        hostKeyPress(ch);
        return;
    }
    // What the engine left: only the clipboard characters, which the edit turns into cut, copy and paste.
    hostClipboardKey(stroke.ch);
}

// A focus event that does not make the line edit select or move anything by itself: the engine places the
// caret and the selection.
static QFocusEvent neutralFocusEvent(const QFocusEvent *event)
{
    return QFocusEvent(event->type(), Qt::OtherFocusReason);
}

// --- mask edit

TCustomQORMaskEdit::TCustomQORMaskEdit(QWidget *owner) : QLineEdit(owner), QORMaskHost(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_quietText && !m_destroying)
            hostTextChanged();
    });
    createKern();
}

TCustomQORMaskEdit::~TCustomQORMaskEdit()
{
    destroyKern();
}

void TCustomQORMaskEdit::GetSel(std::int32_t &start, std::int32_t &stop)
{
    if (hasSelectedText()) {
        start = selectionStart();
        stop = selectionEnd();
    } else {
        start = stop = cursorPosition();
    }
}

void TCustomQORMaskEdit::SetSel(std::int32_t start, std::int32_t stop)
{
    if (start == -1 && stop == -1)
        return;
    const int length = int(text().size());
    start = std::clamp(start, 0, length);
    stop = std::clamp(stop, 0, length);
    // The caret ends at stop, for a backward selection too.
    if (start == stop)
        setCursorPosition(start);
    else
        setSelection(start, stop - start);
}

void TCustomQORMaskEdit::InheritedKeyDown(std::uint16_t &key, vcl::ShiftState shift)
{
    int vk = key;
    OnKeyDown(this, vk, shift);
    key = std::uint16_t(vk);
}

void TCustomQORMaskEdit::InheritedKeyUp(std::uint16_t &key, vcl::ShiftState shift)
{
    int vk = key;
    OnKeyUp(this, vk, shift);
    key = std::uint16_t(vk);
}

void TCustomQORMaskEdit::InheritedKeyPress(QChar &key)
{
    OnKeyPress(this, key);
}

void TCustomQORMaskEdit::writeWindowText(const QString &text)
{
    m_quietText = true;
    writeTextKeepingSelection(text);
    m_quietText = false;
}

void TCustomQORMaskEdit::inheritedMouseMessage(MouseMessage message, int, int)
{
    if (!m_currentMouse)
        return;
    switch (message) {
    case MouseMessage::LeftDown:
        QLineEdit::mousePressEvent(m_currentMouse);
        break;
    case MouseMessage::LeftUp:
        QLineEdit::mouseReleaseEvent(m_currentMouse);
        break;
    case MouseMessage::LeftDoubleClick:
        QLineEdit::mouseDoubleClickEvent(m_currentMouse);
        break;
    default:
        break;
    }
}

void TCustomQORMaskEdit::Change()
{
    OnChange(this);
}

void TCustomQORMaskEdit::hostTextChanged()
{
    if (routesToKern())
        kern().TextChanged();
    Change();
}

void TCustomQORMaskEdit::keyPressEvent(QKeyEvent *event)
{
    hostUnroutedKey(event);
}

void TCustomQORMaskEdit::mousePressEvent(QMouseEvent *event)
{
    if (!hostMouse(event, MouseMessage::LeftDown))
        QLineEdit::mousePressEvent(event);
}

void TCustomQORMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        hostRightButtonUp();
        return;
    }
    if (!hostMouse(event, MouseMessage::LeftUp))
        QLineEdit::mouseReleaseEvent(event);
}

void TCustomQORMaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!hostMouse(event, MouseMessage::LeftDoubleClick))
        QLineEdit::mouseDoubleClickEvent(event);
}

void TCustomQORMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button's release opens the engine's menu; the context-menu key comes as a key stroke.
    event->accept();
}

void TCustomQORMaskEdit::focusInEvent(QFocusEvent *event)
{
    QFocusEvent neutral = neutralFocusEvent(event);
    QLineEdit::focusInEvent(&neutral);
    hostFocusIn();
}

void TCustomQORMaskEdit::focusOutEvent(QFocusEvent *event)
{
    QFocusEvent neutral(QEvent::FocusOut, Qt::ActiveWindowFocusReason); // keeps the selection as it is
    QLineEdit::focusOutEvent(&neutral);
    hostFocusOut();
}

void TCustomQORMaskEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (routesToKern())
        repositionFocusFrame();
}

void TCustomQORMaskEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    if (routesToKern())
        repositionFocusFrame();
}

// --- mask combo

TCustomQORMaskCombo::TCustomQORMaskCombo(QWidget *owner) : TCustomLeanCombo(owner), QORMaskHost(this)
{
    createKern();
}

TCustomQORMaskCombo::~TCustomQORMaskCombo()
{
    destroyKern();
}

MaskField::ComboStyle TCustomQORMaskCombo::comboStyle()
{
    switch (Style()) {
    case csDropDownList:
        return ComboStyle::DropDownList;
    case csSimple:
        return ComboStyle::Simple;
    default:
        return ComboStyle::DropDown;
    }
}

void TCustomQORMaskCombo::GetSel(std::int32_t &start, std::int32_t &stop)
{
    if (Style() != csDropDown) {
        start = stop = 0;
        return;
    }
    start = hasSelectedText() ? selectionStart() : cursorPosition();
    stop = start + int(selectedText().size());
}

void TCustomQORMaskCombo::SetSel(std::int32_t start, std::int32_t stop)
{
    if (start == -1 && stop == -1)
        return;
    const int length = std::abs(stop - start);
    if (length == 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

void TCustomQORMaskCombo::writeComboText(const QString &text)
{
    if (Style() == csDropDownList) {
        const QStringList &items = Items().Strings();
        qsizetype index = items.indexOf(text);
        if (index < 0) {
            const QString trimmed = text.trimmed();
            for (qsizetype i = 0; i < items.size() && index < 0; ++i) {
                if (items[i].trimmed() == trimmed)
                    index = i;
            }
        }
        if (index >= 0) {
            setItemIndex(int(index));
            return;
        }
    }
    writeTextKeepingSelection(text);
}

void TCustomQORMaskCombo::SetEditText(const QString &text)
{
    if (text == this->text())
        return;
    writeComboText(text);
    if (maskKern())
        kern().CheckCursor();
}

void TCustomQORMaskCombo::InheritedSetText(const QString &text)
{
    writeComboText(text);
}

void TCustomQORMaskCombo::InheritedKeyDown(std::uint16_t &key, vcl::ShiftState shift)
{
    int vk = key;
    TCustomLeanCombo::KeyDown(vk, shift);
    key = std::uint16_t(vk);
}

void TCustomQORMaskCombo::InheritedKeyUp(std::uint16_t &key, vcl::ShiftState shift)
{
    int vk = key;
    OnKeyUp(this, vk, shift);
    key = std::uint16_t(vk);
}

void TCustomQORMaskCombo::InheritedKeyPress(QChar &key)
{
    TCustomLeanCombo::KeyPress(key);
}

void TCustomQORMaskCombo::writeWindowText(const QString &text)
{
    writeTextQuietly(text);
}

void TCustomQORMaskCombo::inheritedMouseMessage(MouseMessage message, int, int)
{
    if (!m_currentMouse)
        return;
    switch (message) {
    case MouseMessage::LeftDown:
        TCustomLeanCombo::mousePressEvent(m_currentMouse);
        break;
    case MouseMessage::LeftUp:
        TCustomLeanCombo::mouseReleaseEvent(m_currentMouse);
        break;
    case MouseMessage::LeftDoubleClick:
        TCustomLeanCombo::mouseDoubleClickEvent(m_currentMouse);
        break;
    default:
        break;
    }
}

void TCustomQORMaskCombo::TextChanged()
{
    // The engine places caret and selection; of the lean combo only the item rule applies.
    applyTextRule();
    if (routesToKern())
        kern().TextChanged();
    update();
}

void TCustomQORMaskCombo::hostTextChanged()
{
    // After the engine's own writes: its text rule and the change event, no item rule.
    if (routesToKern())
        kern().TextChanged();
    update();
    Change();
}

void TCustomQORMaskCombo::keyPressEvent(QKeyEvent *event)
{
    hostUnroutedKey(event);
}

void TCustomQORMaskCombo::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (ButtonRect().contains(pos) || Style() == csDropDownList || !hostMouse(event, MouseMessage::LeftDown))
        TCustomLeanCombo::mousePressEvent(event);
}

void TCustomQORMaskCombo::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (!DroppedDown())
            hostRightButtonUp();
        return;
    }
    if (Style() == csDropDownList || !hostMouse(event, MouseMessage::LeftUp))
        TCustomLeanCombo::mouseReleaseEvent(event);
}

void TCustomQORMaskCombo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (Style() == csDropDownList || !hostMouse(event, MouseMessage::LeftDoubleClick))
        TCustomLeanCombo::mouseDoubleClickEvent(event);
}

void TCustomQORMaskCombo::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}

void TCustomQORMaskCombo::focusInEvent(QFocusEvent *event)
{
    QFocusEvent neutral = neutralFocusEvent(event);
    TCustomLeanCombo::focusInEvent(&neutral);
    hostFocusIn();
}

void TCustomQORMaskCombo::focusOutEvent(QFocusEvent *event)
{
    TCustomLeanCombo::focusOutEvent(event);
    hostFocusOut();
}

void TCustomQORMaskCombo::resizeEvent(QResizeEvent *event)
{
    TCustomLeanCombo::resizeEvent(event);
    if (routesToKern())
        repositionFocusFrame();
}

void TCustomQORMaskCombo::moveEvent(QMoveEvent *event)
{
    TCustomLeanCombo::moveEvent(event);
    if (routesToKern())
        repositionFocusFrame();
}
