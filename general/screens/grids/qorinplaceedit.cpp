#include "general/screens/grids/qorinplaceedit.h"

#include "general/screens/grids/qorcustomgrid.h"
#include "platform/vcl/control.h"

#include <QCoreApplication>
#include <QKeyEvent>

TQORInplaceEdit::TQORInplaceEdit(QWidget *owner) : TCustomQORMaskEdit(owner)
{
    setFrame(false);
    vcl::setTabStop(this, false);
    BoundsChanged();
    hide();
}

TQORInplaceEdit::~TQORInplaceEdit() = default;

TExtCustomGrid *TQORInplaceEdit::GetGrid()
{
    return m_grid;
}

void TQORInplaceEdit::SetGrid(TExtCustomGrid *grid)
{
    if (!grid) {
        m_grid = nullptr;
        return;
    }
    auto *own = qobject_cast<TQORCustomGrid *>(grid);
    if (!own)
        throw Exception(QStringLiteral("Ungültige Typumwandlung"));
    m_grid = own;
    if (parentWidget() != own->viewport()) {
        setParent(own->viewport());
        hide();
    }
}

void TQORInplaceEdit::BoundsChanged()
{
    setTextMargins(2, 2, 2, 0);
}

void TQORInplaceEdit::ApplyCellDrawInfo(TCellDrawInfo *info)
{
    const auto *cell = dynamic_cast<const TQORCustomGridCellDrawInfo *>(info);
    if (!cell)
        return;
    setFont(cell->Font.toQFont());
    look::setWidgetTextColor(this, cell->FontColor);
    look::setWidgetColor(this, cell->Color);
}

QString TQORInplaceEdit::GetCellText()
{
    m_textBuffer = text();
    return m_textBuffer;
}

void TQORInplaceEdit::SetCellText(const QString &text)
{
    SetEditText(text);
}

void TQORInplaceEdit::Deselect()
{
    setCursorPosition(int(text().size()));
}

void TQORInplaceEdit::Invalidate()
{
    update();
    if (QWidget *area = parentWidget())
        area->update(geometry());
}

void TQORInplaceEdit::HideEditor()
{
    if (!isVisible())
        return;
    Invalidate();
    // The grid takes the focus before the editor goes, so that it moves nowhere else in between.
    if (hasFocus() && m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    hide();
}

void TQORInplaceEdit::internalMove(const QRect &rect, bool redraw)
{
    if (rect.isEmpty()) {
        HideEditor();
        return;
    }
    redraw = redraw || !isVisible();
    Invalidate();
    setGeometry(rect);
    show();
    BoundsChanged();
    if (redraw)
        Invalidate();
    if (m_grid && m_grid->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TQORInplaceEdit::MoveEditor(const QRect &rect)
{
    internalMove(rect, true);
}

void TQORInplaceEdit::UpdateLoc(const QRect &rect)
{
    internalMove(rect, false);
}

void TQORInplaceEdit::SetEditorFocus()
{
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TQORInplaceEdit::SendChar(QChar ch)
{
    // A character without a key is typed by the field itself; Backspace is its key, as the user presses it.
    const int key = ch == QChar(8) ? int(Qt::Key_Backspace) : 0;
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(ch)));
}

void TQORInplaceEdit::WndProc(QEvent *message)
{
    QCoreApplication::sendEvent(this, message);
}

void TQORInplaceEdit::CellUp()
{
    if (m_grid)
        m_grid->CellUp();
}

void TQORInplaceEdit::CellDown()
{
    if (m_grid)
        m_grid->CellDown();
}

void TQORInplaceEdit::SelectNextField()
{
    if (m_grid)
        m_grid->NextField();
}

void TQORInplaceEdit::SelectPrevField()
{
    if (m_grid)
        m_grid->PrevField();
}

void TQORInplaceEdit::Change()
{
    TCustomQORMaskEdit::Change();
    if (m_grid)
        m_grid->EditorChanged(this);
}

void TQORInplaceEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    TCustomQORMaskEdit::mouseDoubleClickEvent(event);
    if (m_grid)
        m_grid->DblClick();
}

// --- keys

// The caret stands at the left end: the selection starts at 0 and is empty or reaches the end.
bool TQORInplaceEdit::caretAtLeft()
{
    std::int32_t start = 0, stop = 0;
    GetSel(start, stop);
    return start == 0 && (stop == 0 || stop == text().size());
}

// The caret stands at the right end: the selection ends at the end and starts at 0 or is empty.
bool TQORInplaceEdit::caretAtRight()
{
    std::int32_t start = 0, stop = 0;
    GetSel(start, stop);
    return stop == text().size() && (start == 0 || start == stop);
}

bool TQORInplaceEdit::wantsKey(const vcl::KeyStroke &stroke) const
{
    if (!m_grid)
        return TCustomQORMaskEdit::wantsKey(stroke);
    // Tab and Escape go to the grid, Enter finishes the cell: none of them is the form's.
    switch (stroke.vk) {
    case vcl::Vk::Tab:
        return !(stroke.shift & vcl::Shift::Alt);
    case vcl::Vk::Escape:
    case vcl::Vk::Return:
        return true;
    default:
        return false;
    }
}

void TQORInplaceEdit::keyDown(int &vk, vcl::ShiftState shift)
{
    namespace Vk = vcl::Vk;
    m_numPadStar = false;
    m_numPadSlash = false;
    if (!m_grid) {
        TCustomQORMaskEdit::keyDown(vk, shift);
        return;
    }
    const bool ctrl = shift & vcl::Shift::Ctrl;
    const bool alwaysShow = m_grid->Options() & goAlwaysShowEditor;
    const vcl::ShiftState modifiers = shift & (vcl::Shift::Shift | vcl::Shift::Alt | vcl::Shift::Ctrl);
    bool toGrid = false;
    bool drop = false;
    switch (vk) {
    case Vk::Tab:
        toGrid = !(shift & vcl::Shift::Alt);
        break;
    case Vk::Escape:
    case Vk::Prior:
    case Vk::Next:
        toGrid = true;
        break;
    case Vk::Left:
    case Vk::Home:
        toGrid = alwaysShow && (ctrl || caretAtLeft());
        break;
    case Vk::Right:
    case Vk::End:
        toGrid = alwaysShow && (ctrl || caretAtRight());
        break;
    case Vk::Insert:
        if (!modifiers)
            toGrid = true;
        else if (modifiers == vcl::ShiftState(vcl::Shift::Shift))
            drop = !m_grid->CanEditModify();
        break;
    case Vk::Multiply:
        if (GetmyNumFlags().contains(mnfNextWhenNumPlus)) {
            vk = 0;
            CellDown();
            m_numPadStar = true;
            return;
        }
        break;
    case Vk::Divide:
        if (GetmyNumFlags().contains(mnfPrevWhenNumMinus)) {
            vk = 0;
            CellUp();
            m_numPadSlash = true;
            return;
        }
        break;
    case Vk::Delete:
        drop = !m_grid->CanEditModify();
        break;
    default:
        break;
    }
    if (toGrid) {
        int key = vk;
        vk = 0;
        m_grid->keyDown(key, shift);
        return;
    }
    if (drop) {
        vk = 0;
        return;
    }
    m_grid->OnKeyDown(m_grid, vk, shift);
    if (vk != 0)
        TCustomQORMaskEdit::keyDown(vk, shift);
}

void TQORInplaceEdit::keyPress(QChar &ch)
{
    // The character of a keypad * or / that moved the editor is not typed.
    if ((ch == u'*' && m_numPadStar) || (ch == u'/' && m_numPadSlash)) {
        ch = QChar();
        return;
    }
    TCustomQORMaskEdit::keyPress(ch);
}

void TQORInplaceEdit::keyUp(int &vk, vcl::ShiftState shift)
{
    if (vk == vcl::Vk::Multiply && m_numPadStar) {
        m_numPadStar = false;
        vk = 0;
        return;
    }
    if (vk == vcl::Vk::Divide && m_numPadSlash) {
        m_numPadSlash = false;
        vk = 0;
        return;
    }
    if (m_grid)
        m_grid->keyUp(vk, shift);
    else
        TCustomQORMaskEdit::keyUp(vk, shift);
}

// --- the cell-editor classes

static QWidget *createInplaceEdit(QWidget *owner)
{
    return new TQORInplaceEdit(owner);
}

const std::vector<TGridCellEditorClass> &GridCellEditorClasses()
{
    static const std::vector<TGridCellEditorClass> classes{{QStringLiteral("TQORInplaceEdit"), createInplaceEdit}};
    return classes;
}
