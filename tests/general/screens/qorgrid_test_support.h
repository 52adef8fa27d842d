// The framework grid on a test form: QORGridForm puts a TQORGrid at (10, 10), 320 x 120 pixels; EditGridForm
// adds an in-place editor "Edit1" that the default style names, so every cell can be edited. PaintCounter
// counts the paints of a widget.
#pragma once

#include "general/screens/grids/qorcustomgrid.h"
#include "general/screens/grids/qorgridstrings.h"
#include "general/screens/grids/qorinplaceedit.h"
#include "general/screens/grids/sparselist.h"
#include "tests/general/screens/grid_test_support.h"

using QORGridForm = BasicGridForm<TQORGrid>;

struct EditGridForm : QORGridForm
{
    TQORInplaceEdit *editor = new TQORInplaceEdit(form.get());

    explicit EditGridForm(int cols = 5, int rows = 5, TGridOptions options = DefaultGridOptions | goEditing)
        : QORGridForm(cols, rows)
    {
        editor->setObjectName(QStringLiteral("Edit1"));
        grid->AddEditor(editor);
        grid->DefaultStyle().setEditor(QStringLiteral("Edit1"));
        grid->setOptions(options);
    }
    // The editor is open and shown on the cell.
    bool editing(int col, int row) const
    {
        return grid->Editor() == editor && grid->EditorCol() == col && grid->EditorRow() == row && editor->isVisible();
    }
};

struct PaintCounter : QObject
{
    int paints = 0;
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    // Lets pending repaints happen, then answers how many there were since the last call.
    int take()
    {
        QApplication::processEvents();
        return std::exchange(paints, 0);
    }
};

inline void PrintTo(const TQORCustomGridCellDrawInfo &info, std::ostream *os)
{
    *os << "{alignment " << int(info.Alignment) << ", layout " << int(info.Layout) << ", font "
        << info.Font.Name.toStdString() << ", font colour " << std::hex << info.FontColor << ", colour " << info.Color
        << std::dec << ", wrap " << info.WordWrap << "}";
}
