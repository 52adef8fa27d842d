#include "general/screens/grids/qorgridstrings.h"

#include "general/screens/grids/qorcustomgrid.h"
#include "general/screens/grids/sparselist.h"

#include <algorithm>

TQORGridStrings::TQORGridStrings(TQORCustomGrid *grid, int index) : m_grid(grid), m_index(index) {}

TQORGridStrings::~TQORGridStrings() = default;

bool TQORGridStrings::cellOf(int index, int &col, int &row) const
{
    if (m_index == 0)
        return false;
    if (isRow()) {
        col = index;
        row = m_index - 1;
    } else {
        col = -m_index - 1;
        row = index;
    }
    return true;
}

int TQORGridStrings::Count() const
{
    if (m_index == 0)
        return 0;
    return isRow() ? m_grid->ColCount() : m_grid->RowCount();
}

QString TQORGridStrings::Strings(int index) const
{
    int col = 0, row = 0;
    return cellOf(index, col, row) ? m_grid->Cells(col, row) : QString();
}

void TQORGridStrings::setStrings(int index, const QString &text)
{
    int col = 0, row = 0;
    if (cellOf(index, col, row))
        m_grid->setCells(col, row, text);
}

QObject *TQORGridStrings::Objects(int index) const
{
    int col = 0, row = 0;
    return cellOf(index, col, row) ? m_grid->Objects(col, row) : nullptr;
}

void TQORGridStrings::setObjects(int index, QObject *object)
{
    int col = 0, row = 0;
    if (cellOf(index, col, row))
        m_grid->setObjects(col, row, object);
}

int TQORGridStrings::Add(const QString &text)
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        if (Strings(i).isEmpty()) {
            setStrings(i, text);
            return i;
        }
    }
    return -1;
}

static EInvalidGridOperation noInsertOrDelete()
{
    return EInvalidGridOperation(
        QStringLiteral("Es können keine Zeilen des Tabellengitters gelöscht oder eingefügt werden"));
}

void TQORGridStrings::Insert(int, const QString &)
{
    throw noInsertOrDelete();
}

void TQORGridStrings::Delete(int)
{
    throw noInsertOrDelete();
}

void TQORGridStrings::Clear()
{
    if (m_index == 0)
        return;
    if (!isRow()) {
        // Only rows with cells can hold something in the column; they are emptied from the last up.
        const int col = -m_index - 1;
        std::vector<int> rows;
        m_grid->m_rows->ForAll([&rows](int row, void *) {
            rows.push_back(row);
            return 0;
        });
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (*row >= m_grid->RowCount())
                continue;
            m_grid->setObjects(col, *row, nullptr);
            m_grid->setCells(col, *row, QString());
        }
        return;
    }
    TStringSparseList *cells = m_grid->rowCells(m_index - 1);
    if (!cells)
        return;
    std::vector<int> occupied;
    cells->List().ForAll([&occupied](int index, void *) {
        occupied.push_back(index);
        return 0;
    });
    for (const int index : occupied) {
        cells->setObjects(index, nullptr);
        cells->setStrings(index, QString());
    }
}

void TQORGridStrings::Assign(const vcl::StringList &source)
{
    if (&source == this)
        return;
    if (const auto *gridStrings = dynamic_cast<const TQORGridStrings *>(&source))
        setStyle(gridStrings->Style());
    BeginUpdate();
    try {
        const int count = std::min(source.Count(), Count());
        for (int i = 0; i < count; ++i) {
            setStrings(i, source.Strings(i));
            setObjects(i, source.Objects(i));
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TQORGridStrings::setStyle(const TGridStyle *source)
{
    if (!source) {
        m_style.reset();
        return;
    }
    if (!m_style) {
        if (isRow())
            m_style = m_grid->RowStyleClass()();
        else
            m_style = m_grid->ColStyleClass()();
    }
    m_style->Assign(*source);
}

void TQORGridStrings::SetUpdateState(bool updating)
{
    m_grid->SetUpdateState(updating);
}
