// TQORGridStrings: one row or one column of a TQORCustomGrid as a string list, so that it can be read, filled,
// assigned and compared like any list of strings. A row object's entries are the row's columns, a column
// object's entries the column's rows; reading and writing go through the grid's Cells and Objects, with
// everything those do. The object also carries the row's or column's style.
//
//     grid.Rows(2)->Assign(list);   // cells 0.. of row 2 take the list's texts, no more than the row holds
//
// Rows and columns cannot be inserted or deleted through the list: Insert and Delete raise.
#pragma once

#include "platform/vcl/stringlist.h"

#include <memory>

class TGridStyle;
class TQORCustomGrid;

class TQORGridStrings : public vcl::StringList
{
public:
    // Index n > 0: row n - 1; index -n < 0: column n - 1; 0: no row or column.
    TQORGridStrings(TQORCustomGrid *grid, int index);
    ~TQORGridStrings() override;

    TQORCustomGrid *Grid() const { return m_grid; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    int Count() const override;
    QString Strings(int index) const override;
    void setStrings(int index, const QString &text) override;
    QObject *Objects(int index) const override;
    void setObjects(int index, QObject *object) override;
    // Writes into the first entry without text and answers its position; -1 when every entry has text.
    int Add(const QString &text) override;
    // Raise EInvalidGridOperation: the grid's rows and columns stay as they are.
    void Insert(int index, const QString &text) override;
    void Delete(int index) override;
    // Empties every entry: a column's cells through the grid, a row's cells in its cell list directly (the
    // grid is not repainted and an open editor keeps its text).
    void Clear() override;
    // A grid string list also gives its style; then the first entries, as many as both lists have, take the
    // source's texts and objects.
    void Assign(const vcl::StringList &source) override;

    // The row's or column's style, null when it has none.
    TGridStyle *Style() const { return m_style.get(); }
    // Copies `source` into the own style (made from the grid's row-style class for a row object, else from
    // its column-style class, when missing); null frees it. The copy has no owner until the grid adopts it.
    void setStyle(const TGridStyle *source);

protected:
    void SetUpdateState(bool updating) override;

private:
    bool isRow() const { return m_index > 0; }
    // The entry's cell (col, row); false for the object of no row or column.
    bool cellOf(int index, int &col, int &row) const;

    std::unique_ptr<TGridStyle> m_style;
    TQORCustomGrid *m_grid;
    int m_index;
};
