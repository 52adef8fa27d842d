// What a grid and the editor of its cells say to each other. The grid owns no editor: a descendant of
// TExtCustomGrid answers per cell with an editor (GetCellEditor), and the grid drives it through
// IGridCellEditor while the cell is edited. The editor belongs to whoever made it (the framework grid's editor
// list); the grid only holds the pointer while an editor is open, and its owner attaches it to the grid
// (SetGrid) before the grid first opens it.
#pragma once

#include <QChar>
#include <QRect>
#include <QString>

#include <cstdint>

class QEvent;
class QWidget;
class TExtCustomGrid;

// The drawing attributes a descendant hands to an editor (font, colours); the grid passes them through
// without looking into them.
class TCellDrawInfo
{
public:
    virtual ~TCellDrawInfo() = default;
};

// A cell-editor class (a class reference): its name and how to make an editor of it.
struct TGridCellEditorClass
{
    QString ClassName;
    QWidget *(*Create)(QWidget *owner) = nullptr;
};

class IGridCellEditor
{
public:
    virtual ~IGridCellEditor() = default;

    // Take the cell's font, font colour and colour (when opening).
    virtual void ApplyCellDrawInfo(TCellDrawInfo *info) = 0;
    virtual void UpdateContents() = 0;
    // The text being edited (on every change and when closing).
    virtual QString GetCellText() = 0;
    // The text to edit (when opening).
    virtual void SetCellText(const QString &text) = 0;
    // Caret to the end, nothing selected (when EditorMode is switched on).
    virtual void Deselect() = 0;
    // Hide the editor window (when closing).
    virtual void HideEditor() = 0;
    // The editor's window: the grid tells its notifications and the focus moving into it apart by it.
    virtual QWidget *GetEditHandle() = 0;
    virtual void Invalidate() = 0;
    // Place the editor on a cell rectangle (grid viewport coordinates), show it and take the focus if the grid
    // has it (after opening).
    virtual void MoveEditor(const QRect &rect) = 0;
    virtual bool PosEqual(const QRect &rect) = 0;
    // Select the whole text (when opening).
    virtual void SelectAll() = 0;
    // Focus the editor window if it is visible (when the open editor is asked for again).
    virtual void SetEditorFocus() = 0;
    virtual void InvalidateEditor() = 0;
    // Deliver a typed character (when typing starts editing).
    virtual void SendChar(QChar ch) = 0;
    // Move the editor without changing its visibility (after the view scrolled).
    virtual void UpdateLoc(const QRect &rect) = 0;
    virtual bool EditorVisible() = 0;
    // A message for the editor's window: the grid passes its cancel-mode event (CancelModeEvent()) first.
    virtual void WndProc(QEvent *message) = 0;
    // The time of the grid's last left-button press (set on every press while an editor is open).
    virtual std::uint32_t GetClickTime() = 0;
    virtual void SetClickTime(std::uint32_t time) = 0;
    virtual TExtCustomGrid *GetGrid() = 0;
    virtual void SetGrid(TExtCustomGrid *grid) = 0;
};
