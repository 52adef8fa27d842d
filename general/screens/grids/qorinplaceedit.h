// TQORInplaceEdit, the framework's cell editor: a mask edit (with the input-mask engine behind it) that a
// TQORCustomGrid opens on the cell being edited, so a cell is typed into exactly like an input field of a
// screen. The editor adds the placing on a cell, the keys it hands to the grid and the moving on to the
// next cell.
//
// An editor serves the grid it is attached to (SetGrid; the grid's editor list attaches it when it is
// added) and then lives among the grid's cells; it is hidden until the grid opens it.
//
// Keys: Tab (without Alt), Escape, Page Up and Page Down go to the grid; with goAlwaysShowEditor so do Left
// and Home with the caret at the left end (or with Ctrl) and Right and End at the right end. Insert without
// shift keys goes to the grid. Delete and Shift+Insert are dropped unless the grid lets the text change.
// Keypad * and / move the editor one editable cell down or up when the field's mnfNextWhenNumPlus or
// mnfPrevWhenNumMinus is set (and type nothing); every other key is the mask engine's.
#pragma once

#include "general/screens/grids/gridcelleditor.h"
#include "general/screens/inputs/qormaskedit.h"

#include <QPointer>

#include <vector>

class TQORCustomGrid;

class TQORInplaceEdit : public TCustomQORMaskEdit, public IGridCellEditor
{
    Q_OBJECT
public:
    explicit TQORInplaceEdit(QWidget *owner = nullptr);
    ~TQORInplaceEdit() override;

    TQORCustomGrid *Grid() const { return m_grid; }

    // Move the grid's editor one editable cell up or down.
    virtual void CellUp();
    virtual void CellDown();

    // --- IGridCellEditor
    // Takes the font, font colour and colour of a TQORCustomGridCellDrawInfo.
    void ApplyCellDrawInfo(TCellDrawInfo *info) override;
    void UpdateContents() override {}
    // The raw edit text (with the mask's literals), not the formatted value.
    QString GetCellText() override;
    void SetCellText(const QString &text) override;
    void Deselect() override;
    // Hides the editor; when it had the focus, the grid takes it.
    void HideEditor() override;
    QWidget *GetEditHandle() override { return this; }
    // Repaints the editor and the part of the grid under it.
    void Invalidate() override;
    // Shows the editor on the rectangle (grid viewport coordinates) and focuses it when the grid has the
    // focus; an empty rectangle hides it.
    void MoveEditor(const QRect &rect) override;
    bool PosEqual(const QRect &rect) override { return geometry() == rect; }
    void SelectAll() override { selectAll(); }
    void SetEditorFocus() override;
    void InvalidateEditor() override {}
    // Types the character into the editor once the events queued before it have been handled.
    void SendChar(QChar ch) override;
    void UpdateLoc(const QRect &rect) override;
    bool EditorVisible() override { return isVisible(); }
    void WndProc(QEvent *message) override;
    std::uint32_t GetClickTime() override { return m_clickTime; }
    void SetClickTime(std::uint32_t time) override { m_clickTime = time; }
    TExtCustomGrid *GetGrid() override;
    // Only a TQORCustomGrid (or none); the editor moves into the grid's cell area, hidden.
    void SetGrid(TExtCustomGrid *grid) override;

    // The field's requests for the next and previous field move the grid's editor on.
    void SelectNextField() override;
    void SelectPrevField() override;

    // --- vcl::Control
    bool wantsKey(const vcl::KeyStroke &stroke) const override;
    void keyDown(int &vk, vcl::ShiftState shift) override;
    void keyPress(QChar &ch) override;
    void keyUp(int &vk, vcl::ShiftState shift) override;

protected:
    // The edit rectangle after a move: 2 pixels in from the left, top and right.
    virtual void BoundsChanged();
    void Change() override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void internalMove(const QRect &rect, bool redraw);
    bool caretAtLeft();
    bool caretAtRight();

    std::uint32_t m_clickTime = 0;
    QPointer<TQORCustomGrid> m_grid;
    QString m_textBuffer;
    bool m_numPadStar = false;
    bool m_numPadSlash = false;
};

// The cell-editor classes the framework offers, made on first use: TQORInplaceEdit.
const std::vector<TGridCellEditorClass> &GridCellEditorClasses();
