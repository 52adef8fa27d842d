// Sorting the framework grid's data rows by clicks on its header cells: the direction alternating, the
// comparison per column, the hooks that stop a sort, rows moving whole, what RowMoved and the handlers see
// while the sort runs, comparisons that never answer 0, the order of equal rows, and sorts that fail on the
// way.
#include "general/foundation/qorinfo.h"
#include "tests/general/foundation/scriptedpresenter.h"
#include "tests/general/screens/qorgrid_test_support.h"
#include "tests/support/qtprint.h"

#include <QCollator>
#include <QScopeGuard>

#include <algorithm>
#include <functional>

namespace {

// A grid of 3 columns with one header row: column 1 holds `texts`, column 2 a row tag "r<n>" that must stay
// with its row.
template <class Grid = TQORGrid> struct BasicSortForm : BasicGridForm<Grid>
{
    explicit BasicSortForm(const QStringList &texts) : BasicGridForm<Grid>(3, int(texts.size()) + 1)
    {
        Grid &g = *this->grid;
        g.setSortOnHeaderClick(true);
        g.setCells(1, 0, QStringLiteral("Name"));
        for (int i = 0; i < texts.size(); ++i) {
            g.setCells(1, i + 1, texts[i]);
            g.setCells(2, i + 1, QStringLiteral("r%1").arg(i + 1));
        }
        this->show();
    }
    void clickHeader(int col) { QTest::mouseClick(this->viewport(), Qt::LeftButton, {}, this->centre(col, 0)); }
    // The texts of a column from `first` row on.
    QStringList column(int col, int first = 1) const
    {
        QStringList texts;
        for (int row = first; row < this->grid->RowCount(); ++row)
            texts << this->grid->Cells(col, row);
        return texts;
    }
};
using SortForm = BasicSortForm<>;

QStringList split(const char *texts)
{
    return QString::fromUtf8(texts).split(u' ');
}

} // namespace

TEST(TQORCustomGrid, HeaderClicksSortAscendingThenDescending)
{
    SortForm f(split("d b e a c"));
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("a b c d e"));
    EXPECT_EQ(f.column(2), split("r4 r2 r5 r1 r3")) << "rows move whole";
    EXPECT_EQ(f.grid->SortDirection(), sdAscending);
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("e d c b a"));
    EXPECT_EQ(f.grid->SortDirection(), sdDescending);
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("a b c d e"));
    f.clickHeader(1);
    f.clickHeader(2);
    EXPECT_EQ(f.column(2), split("r1 r2 r3 r4 r5")) << "another column: ascending after a descending sort";
    EXPECT_EQ(f.grid->LastSortColumn(), 2);
    EXPECT_EQ(f.grid->LastSortDirection(), sdAscending);
    EXPECT_EQ(f.grid->Cells(1, 0), QStringLiteral("Name")) << "the header row stays";

    // A click on a data cell sorts nothing.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.centre(1, 2));
    EXPECT_EQ(f.column(2), split("r1 r2 r3 r4 r5"));
}

TEST(TQORCustomGrid, SortingComparesWithoutRegardToCaseAndMovesRowsTwicePerExchange)
{
    // Equal rows are exchanged when the scans meet them: "abc" and "ABC" swap places.
    SortForm f(split("abc ABC"));
    int exchanges = 0;
    int moves = 0;
    f.grid->OnSortExchange = [&](int, int) { ++exchanges; };
    f.grid->OnRowMoved = [&](QObject *, int, int) { ++moves; };
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("ABC abc"));
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(moves, 2);

    SortForm g(split("Über zebra Apfel äpfel Birne"));
    exchanges = moves = 0;
    g.grid->OnSortExchange = [&](int, int) { ++exchanges; };
    g.grid->OnRowMoved = [&](QObject *, int, int) { ++moves; };
    g.grid->setRow(3); // "Apfel" is current and stays current
    g.clickHeader(1);
    EXPECT_EQ(g.column(1).mid(2), split("Birne Über zebra")) << "German order";
    EXPECT_EQ(QStringList(g.column(1).mid(0, 2)).join(u' ').toLower(), QStringLiteral("apfel äpfel"));
    EXPECT_GT(exchanges, 0);
    EXPECT_EQ(moves, 2 * exchanges);
    EXPECT_EQ(g.grid->Cells(1, g.grid->Row()), QStringLiteral("Apfel")) << "the current cell moved with its row";
}

namespace {

// A descendant that keeps a text per row beside the grid and takes it along through RowMoved.
class RowDataGrid : public TQORGrid
{
public:
    using TQORGrid::TQORGrid;
    QStringList rowData;

protected:
    void RowMoved(int fromIndex, int toIndex) override
    {
        TQORGrid::RowMoved(fromIndex, toIndex);
        rowData.move(fromIndex, toIndex);
    }
};

} // namespace

TEST(TQORCustomGrid, SortTellsOfEachExchangeOnceTheRowsHaveMoved)
{
    // Each exchange reaches RowMoved as two moves, so the descendant's data stays beside its rows. The
    // handlers follow the moves and exchanges in lists of their own and read the grid where they are told:
    // the row that moved stands at its new index, the current row is still the row that was current, and at
    // each exchange the whole grid matches.
    QStringList texts;
    for (int i = 0; i < 60; ++i)
        texts << QStringLiteral("%1").arg((i * 37) % 60, 2, 10, QLatin1Char('0'));
    BasicSortForm<RowDataGrid> f(texts);
    RowDataGrid &grid = *f.grid;
    grid.rowData = f.column(2, 0);
    QStringList moved = grid.rowData;
    QStringList exchanged = grid.rowData;
    grid.setRow(3);
    const QString current = grid.Cells(2, 3);
    QStringList faults;
    auto fault = [&](const QString &text) {
        if (faults.size() < 5)
            faults << text;
    };
    int exchanges = 0;
    grid.OnRowMoved = [&](QObject *, int from, int to) {
        moved.move(from, to);
        if (grid.Cells(2, to) != moved[to] || grid.Rows(to)->Index() != to + 1)
            fault(QStringLiteral("move %1 to %2: row %2 holds %3").arg(from).arg(to).arg(grid.Cells(2, to)));
        if (grid.Cells(2, grid.Row()) != current)
            fault(QStringLiteral("move %1 to %2: the current row holds %3")
                      .arg(from)
                      .arg(to)
                      .arg(grid.Cells(2, grid.Row())));
    };
    grid.OnSortExchange = [&](int i, int j) {
        ++exchanges;
        exchanged.swapItemsAt(i, j);
        if (f.column(2, 0) != exchanged || moved != exchanged || grid.rowData != exchanged)
            fault(QStringLiteral("exchange %1 and %2: the grid, the moves and the descendant differ").arg(i).arg(j));
    };
    f.clickHeader(1);
    EXPECT_EQ(faults, QStringList());
    EXPECT_GT(exchanges, 10);
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(f.column(1), sorted);
    EXPECT_EQ(grid.rowData, f.column(2, 0)) << "the descendant's data stayed with its rows";
}

TEST(TQORCustomGrid, SortTextsCanBeReplacedAndKeepTheDirection)
{
    // The texts compared are the lengths of the column's texts: the default comparison still applies the
    // direction.
    SortForm f(split("zzz a yy bbbb"));
    QList<int> columns;
    f.grid->OnGetSortText = [&](QObject *, int col, QString &rowText, QString &pivotText) {
        columns << col;
        rowText = QString::number(rowText.size());
        pivotText = QString::number(pivotText.size());
    };
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("a yy zzz bbbb"));
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("bbbb zzz yy a"));
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns.count(1), columns.size());
}

TEST(TQORCustomGrid, WhatKeepsAHeaderClickFromSorting)
{
    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> setup;
    };
    const Row rows[] = {
        {"a column style that is not sortable",
         [](TQORGrid &g) {
             TColGridStyle style;
             style.setSortable(false);
             g.setColStyles(1, &style);
         }},
        {"OnBeforeSort refusing",
         [](TQORGrid &g) { g.OnBeforeSort = [](QObject *, int, std::uint8_t &, bool &allow) { allow = false; }; }},
        {"SortOnHeaderClick off", [](TQORGrid &g) { g.setSortOnHeaderClick(false); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SortForm f(split("d b e a c"));
        f.clickHeader(2);
        row.setup(*f.grid);
        f.clickHeader(1);
        EXPECT_EQ(f.column(1), split("d b e a c"));
        EXPECT_EQ(f.grid->LastSortColumn(), 2);
        EXPECT_EQ(f.grid->LastSortDirection(), sdAscending);
    }
}

TEST(TQORCustomGrid, OwnComparisonsGetNoDirectionAndAlwaysEnd)
{
    // A column's compare function, by length, is used as it answers: the second click sorts the same way.
    SortForm f(split("ccc a bb dddd"));
    TColGridStyle byLength;
    byLength.setRowCompareFunc([](vcl::StringList &row, vcl::StringList &pivot) {
        return int(row.Strings(1).size() - pivot.Strings(1).size());
    });
    f.grid->setColStyles(1, &byLength);
    f.grid->ColStyles(1)->setRowCompareFunc(byLength.RowCompareFunc()); // a copy leaves the function behind
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("a bb ccc dddd"));
    f.clickHeader(1);
    EXPECT_EQ(f.column(1), split("a bb ccc dddd"));
    EXPECT_EQ(f.grid->LastSortDirection(), sdDescending);

    // Comparisons that never answer 0, or answer at random, end with the rows a permutation of the old.
    struct Row
    {
        const char *name;
        std::function<int()> answer;
    };
    unsigned seed = 12345;
    const Row rows[] = {
        {"always -1", [] { return -1; }},
        {"always +1", [] { return 1; }},
        {"at random",
         [&seed] {
             seed = seed * 1103515245u + 12345u;
             return int((seed >> 16) % 3) - 1;
         }},
    };
    QStringList texts;
    for (int i = 0; i < 40; ++i)
        texts << QString::number(i);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SortForm g(texts);
        g.grid->OnCompare = [&](vcl::StringList &, vcl::StringList &) { return row.answer(); };
        g.clickHeader(1);
        QStringList after = g.column(1);
        std::sort(after.begin(), after.end());
        QStringList before = texts;
        std::sort(before.begin(), before.end());
        EXPECT_EQ(after, before);
        for (int r = 1; r < g.grid->RowCount(); ++r)
            EXPECT_EQ(g.grid->Cells(2, r), QStringLiteral("r%1").arg(g.grid->Cells(1, r).toInt() + 1));
    }
}

namespace {

// The sort as it was first built, kept to compare with: the same quicksort of column `col` on the grid
// itself, each exchange of rows I < J made as the moves (I, J) and (J - 1, I).
void slowSort(TQORGrid &grid, int col, bool descending)
{
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto compare = [&](int row, const QString &pivot) {
        const int result = collator.compare(grid.Cells(col, row), pivot);
        return descending ? -result : result;
    };
    std::function<void(int, int)> sort = [&](int lo, int hi) {
        do {
            const QString pivot = grid.Cells(col, (lo + hi) / 2);
            int i = lo;
            int j = hi;
            do {
                while (compare(i, pivot) < 0)
                    ++i;
                while (compare(j, pivot) > 0)
                    --j;
                if (i <= j) {
                    if (i < j) {
                        grid.MoveRow(i, j);
                        grid.MoveRow(j - 1, i);
                    }
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (lo < j)
                sort(lo, j);
            lo = i;
        } while (lo < hi);
    };
    sort(grid.FixedRows(), grid.RowCount() - 1);
}

// A row's tag and everything that must travel with it.
struct RowState
{
    QString tag;
    int height;
    bool marked;
    int rowStyleTag; // -1: none
    int rowStyleRow;
    int cellStyleTag; // -1: none
    int cellStyleRow;
    int objectIndex;
    bool operator==(const RowState &) const = default;
};

void PrintTo(const RowState &s, std::ostream *os)
{
    *os << s.tag.toStdString() << " height " << s.height << " marked " << s.marked << " row style " << s.rowStyleTag
        << "@" << s.rowStyleRow << " cell style " << s.cellStyleTag << "@" << s.cellStyleRow << " index "
        << s.objectIndex;
}

std::vector<RowState> rowStates(TQORGrid &grid)
{
    std::vector<RowState> states;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const TRowGridStyle *rowStyle = grid.RowStyles(row);
        const TGridStyle *cellStyle = grid.CellStyles(0, row);
        states.push_back({grid.Cells(2, row), grid.RowHeights(row), grid.IsRowMarked(row),
                          rowStyle ? rowStyle->Tag() : -1, rowStyle ? rowStyle->Row() : -1,
                          cellStyle ? cellStyle->Tag() : -1, cellStyle ? cellStyle->Row() : -1,
                          grid.Rows(row)->Index()});
    }
    return states;
}

} // namespace

TEST(TQORCustomGrid, SortPutsEqualRowsInTheOrderOfTheRowByRowSort)
{
    // Texts from a few keys in several spellings, shuffled by a fixed seed.
    auto mixed = [](int count, const QStringList &keys, unsigned seed) {
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            QString key = keys[int((seed >> 16) % unsigned(keys.size()))];
            if ((seed >> 8) & 1)
                key = key.toUpper();
            texts << key;
        }
        return texts;
    };
    const QStringList words = split("Apfel äpfel Birne birne zebra Über über Öl oel");
    struct Row
    {
        const char *name;
        QStringList texts;
        int clicks;
    };
    const Row rows[] = {
        {"one word in several spellings", split("abc ABC Abc aBC abc ABc abC"), 1},
        {"umlauts and case", split("Äpfel apfel Apfel äpfel Birne birne Äpfel"), 1},
        {"sorted, with repeats", split("a a b b b c d d d d e"), 1},
        {"reversed, with repeats", split("e d d d d c b b b a a"), 1},
        {"empty texts among others", {"b", "", "a", "", "b", "", "A"}, 1},
        {"few keys, many rows", mixed(300, words, 7), 1},
        {"few keys, many rows, descending", mixed(300, words, 7), 2},
        {"mostly different texts", mixed(200, split("k1 k2 k3 k4 k5 k6 k7 k8 k9 k10 k11 k12 k13 k14 k15"), 99), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SortForm fast(row.texts);
        SortForm slow(row.texts);
        for (SortForm *f : {&fast, &slow}) {
            TQORGrid &grid = *f->grid;
            grid.setMarkMode(1);
            for (int r = 1; r < grid.RowCount(); ++r) {
                grid.setRowHeights(r, 16 + r % 9);
                grid.SetRowMark(r, r % 3 == 0);
                if (r % 4 == 0) {
                    TRowGridStyle style;
                    style.setTag(r);
                    grid.setRowStyles(r, &style);
                }
                if (r % 5 == 0) {
                    TGridStyle style;
                    style.setTag(r);
                    grid.setCellStyles(0, r, &style);
                }
            }
            grid.setRow(3);
        }
        for (int click = 0; click < row.clicks; ++click) {
            fast.clickHeader(1);
            slowSort(*slow.grid, 1, click % 2 == 1);
        }
        EXPECT_EQ(rowStates(*fast.grid), rowStates(*slow.grid));
        EXPECT_EQ(fast.grid->Cells(2, fast.grid->Row()), slow.grid->Cells(2, slow.grid->Row()))
            << "the current cell moved with its row";
        EXPECT_EQ(fast.grid->MarkedCount(), slow.grid->MarkedCount());
    }
}

TEST(TQORCustomGrid, SortThatFailsOnTheWay)
{
    // The failure is shown and the sort is not remembered; the rows stay where the exchanges told so far
    // took them. A sort whose rows were removed under it stops at once.
    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> sixtiethComparison;
        QString message;
    };
    const Row rows[] = {
        {"a comparison that raises", [](TQORGrid &) { throw Exception(QStringLiteral("Vergleich kaputt")); },
         QStringLiteral("Vergleich kaputt")},
        {"a comparison that removes the last row", [](TQORGrid &grid) { grid.setRowCount(grid.RowCount() - 1); },
         QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs")},
    };
    QStringList texts;
    for (int i = 0; i < 40; ++i)
        texts << QString::number((i * 17) % 40);
    startMessageService();
    auto stop = qScopeGuard([] {
        GlobalInfo->Clear();
        stopMessageService();
    });
    // The text of each failure shown.
    struct Presenter : tarvos::test::ScriptedPresenter
    {
        QStringList failures;
        int showMessage(const MessageRequest &request) override
        {
            failures << GlobalInfo->Params().AsArray().at(2).toString();
            return ScriptedPresenter::showMessage(request);
        }
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Presenter presenter;
        SortForm f(texts);
        const QStringList before = f.column(2);
        QStringList followed = before;
        int calls = 0;
        f.grid->OnCompare = [&](vcl::StringList &item, vcl::StringList &pivot) {
            if (++calls == 60)
                row.sixtiethComparison(*f.grid);
            return item.Strings(1).toInt() - pivot.Strings(1).toInt();
        };
        f.grid->OnSortExchange = [&](int i, int j) { followed.swapItemsAt(i - 1, j - 1); };
        f.clickHeader(1);
        ASSERT_NE(followed, before) << "rows were exchanged before the failure";
        EXPECT_EQ(calls, 60) << "no comparison after the failure";
        EXPECT_EQ(f.column(2), followed.mid(0, f.grid->RowCount() - 1));
        EXPECT_EQ(presenter.failures, QStringList{row.message});
        EXPECT_EQ(f.grid->LastSortColumn(), -1);
    }
}
