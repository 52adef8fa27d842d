// Sorting the framework grid's data rows by clicks on its header cells: the direction alternating, the
// comparison per column, the hooks that stop a sort, rows moving whole, and comparisons that never answer 0.
#include "tests/general/screens/qorgrid_test_support.h"

#include <algorithm>

namespace {

// A 3 x 6 grid with one header row: column 1 holds `texts`, column 2 a row tag "r<n>" that must stay with
// its row.
struct SortForm : QORGridForm
{
    explicit SortForm(const QStringList &texts) : QORGridForm(3, int(texts.size()) + 1)
    {
        grid->setSortOnHeaderClick(true);
        grid->setCells(1, 0, QStringLiteral("Name"));
        for (int i = 0; i < texts.size(); ++i) {
            grid->setCells(1, i + 1, texts[i]);
            grid->setCells(2, i + 1, QStringLiteral("r%1").arg(i + 1));
        }
        show();
    }
    void clickHeader(int col) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(col, 0)); }
    QStringList column(int col) const
    {
        QStringList texts;
        for (int row = 1; row < grid->RowCount(); ++row)
            texts << grid->Cells(col, row);
        return texts;
    }
};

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
