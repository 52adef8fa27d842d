// Grid sort benchmark. A framework grid of 10 columns and one header row is filled with article-like texts
// (many repeated, in upper and lower case) and sorted ascending by a click on the header of column 1; the
// same texts of column 1 are sorted with std::stable_sort and the grid's own comparison (German collation
// without regard to case). Each figure is the best of several runs, the two sorts taking turns so that load
// from other programs touches both alike. Prints the times and their ratio for each number of rows (goal:
// within 3x at 100,000 rows; the times growing like n log n with the rows).
//
// Usage: bench_grid [--runs N] [rows ...]   (default: 3 runs of 25000 50000 100000 rows)
#include "general/screens/grids/qorcustomgrid.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Columns = 10;

// The texts of one row, by a fixed seed: column 1 draws from about a third as many keys as there are rows.
QStringList rowTexts(int row, int rows, quint32 &seed)
{
    static const char *const words[] = {"Herren-Schuh", "Damen-Stiefel", "Kinder-Sandale", "Über-Jacke",
                                        "äpfel-Korb",   "Öl-Lampe",      "Zebra-Decke",    "Birnen-Saft"};
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    QStringList texts;
    for (int col = 0; col < Columns; ++col) {
        if (col == 0) {
            texts << QString::number(row);
            continue;
        }
        const quint32 key = next() % quint32(std::max(1, rows / 3));
        QString text = QStringLiteral("%1 %2").arg(QString::fromUtf8(words[key % 8])).arg(key, 6, 10, QLatin1Char('0'));
        if (next() & 1)
            text = text.toUpper();
        texts << text;
    }
    return texts;
}

struct Figures
{
    double gridMs = 1e300;
    double stableSortMs = 1e300;
};

// The grid's sort: a click on the header of column 1 of a freshly filled grid, shown as a user would see it
// (every exchange of rows invalidates it).
double gridSort(const std::vector<QStringList> &table)
{
    auto grid = std::make_unique<TQORGrid>();
    grid->resize(640, 400);
    grid->show();
    grid->setColCount(Columns);
    grid->setRowCount(int(table.size()) + 1);
    grid->setSortOnHeaderClick(true);
    for (int row = 0; row < int(table.size()); ++row) {
        for (int col = 0; col < Columns; ++col)
            grid->setCells(col, row + 1, table[std::size_t(row)][col]);
    }
    const QPointF header = QRectF(grid->CellRect(1, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, header, grid->viewport()->mapToGlobal(header), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QElapsedTimer timer;
    timer.start();
    QApplication::sendEvent(grid->viewport(), &press);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The sort must have happened, ascending, with the rows whole.
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int row = 2; row < grid->RowCount(); ++row) {
        if (collator.compare(grid->Cells(1, row - 1), grid->Cells(1, row)) > 0 ||
            table[std::size_t(grid->Cells(0, row).toInt())][1] != grid->Cells(1, row)) {
            std::fprintf(stderr, "the grid is not sorted at row %d\n", row);
            std::exit(1);
        }
    }
    return ms;
}

double stableSort(const std::vector<QStringList> &table)
{
    std::vector<QString> texts;
    texts.reserve(table.size());
    for (const QStringList &row : table)
        texts.push_back(row[1]);
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QElapsedTimer timer;
    timer.start();
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 3;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::atoi(argv[i]) > 0)
            sizes.push_back(std::atoi(argv[i]));
        else {
            std::fprintf(stderr, "usage: bench_grid [--runs N] [rows ...]\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {25000, 50000, 100000};

    std::printf("%8s %12s %16s %7s\n", "rows", "grid ms", "stable_sort ms", "ratio");
    for (const int rows : sizes) {
        quint32 seed = 4711;
        std::vector<QStringList> table;
        table.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            table.push_back(rowTexts(row, rows, seed));
        Figures best;
        for (int run = 0; run < runs; ++run) {
            best.stableSortMs = std::min(best.stableSortMs, stableSort(table));
            best.gridMs = std::min(best.gridMs, gridSort(table));
        }
        std::printf("%8d %12.1f %16.1f %7.2f\n", rows, best.gridMs, best.stableSortMs, best.gridMs / best.stableSortMs);
        std::fflush(stdout);
    }
    return 0;
}
