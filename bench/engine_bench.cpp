// Times the record-file engine against the same work done with raw SQLite prepared statements, in the
// same run and on the same disk, for 100,000 and 1,000,000 records, and prints engine/raw ratios.
//
//   insert     records of 100 bytes in random key order, each its own transaction (goal: at most 1.3)
//   get-equal  as many random Get Equal (goal: at most 1.3)
//   walk       Get First, then Get Next through all records, against the floor of one SQLite cursor over
//              the index that holds one read for the whole walk (goal: at most 1.5). A walk by a search per
//              step is printed as well, for orientation.
//
// Both sides use WAL with synchronous = NORMAL. Each figure is the best of several rounds (one for 1,000,000
// records), raw and engine taking turns (inserts in slices of 10,000), so that load from other programs on
// the machine touches both alike.
//
// Usage: bench_engine [--max N]   (leaves out the sets of more than N records)
#include "platform/btrieve/btrieveapi.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int RecordLength = 100;
constexpr int KeyLength = 8;

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void fail(const char *what, int code)
{
    std::fprintf(stderr, "bench_engine: %s failed (%d)\n", what, code);
    std::exit(1);
}

// Record i: its key (little-endian uint64) at 0, then filler.
void makeRecord(std::uint64_t key, std::uint8_t *record)
{
    for (int b = 0; b < KeyLength; ++b)
        record[b] = std::uint8_t(key >> (8 * b));
    for (int b = KeyLength; b < RecordLength; ++b)
        record[b] = std::uint8_t(key * 31 + std::uint64_t(b));
}

// The key as a memcmp-sortable blob (big-endian), as a hand-written SQLite program would store it.
void sortableKey(std::uint64_t key, std::uint8_t *out)
{
    for (int b = 0; b < KeyLength; ++b)
        out[b] = std::uint8_t(key >> (8 * (KeyLength - 1 - b)));
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr); rc != SQLITE_OK)
        fail(sql, rc);
    return stmt;
}

// The same work with raw SQLite: one table, a unique index over the sortable key. Its row numbers keep the
// engine's promise that a position is never used again in the file (AUTOINCREMENT), which costs every insert
// an update of SQLite's sequence table.
class RawSide
{
public:
    explicit RawSide(const std::string &path)
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            ::unlink((path + suffix).c_str());
        if (const int rc = sqlite3_open_v2(path.c_str(), &m_db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            rc != SQLITE_OK)
            fail("open", rc);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL, k BLOB NOT NULL);"
                     "CREATE UNIQUE INDEX t_k ON t(k);",
                     nullptr, nullptr, nullptr);
        m_insert = prepare(m_db, "INSERT INTO t(data, k) VALUES(?1, ?2)");
        m_equal = prepare(m_db, "SELECT id, data FROM t WHERE k = ?1");
        m_first = prepare(m_db, "SELECT id, data, k FROM t ORDER BY k LIMIT 1");
        m_next = prepare(m_db, "SELECT id, data, k FROM t WHERE k > ?1 ORDER BY k LIMIT 1");
        m_scan = prepare(m_db, "SELECT id, data, k FROM t ORDER BY k");
    }
    ~RawSide()
    {
        for (sqlite3_stmt *s : {m_insert, m_equal, m_first, m_next, m_scan})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    void insert(std::span<const std::uint64_t> keys)
    {
        std::uint8_t record[RecordLength];
        std::uint8_t key[KeyLength];
        for (std::uint64_t k : keys) {
            makeRecord(k, record);
            sortableKey(k, key);
            sqlite3_bind_blob(m_insert, 1, record, RecordLength, SQLITE_STATIC);
            sqlite3_bind_blob(m_insert, 2, key, KeyLength, SQLITE_STATIC);
            if (const int rc = sqlite3_step(m_insert); rc != SQLITE_DONE)
                fail("raw insert", rc);
            sqlite3_reset(m_insert);
        }
    }

    void getEqual(const std::vector<std::uint64_t> &keys)
    {
        std::uint8_t key[KeyLength];
        for (std::uint64_t k : keys) {
            sortableKey(k, key);
            sqlite3_bind_blob(m_equal, 1, key, KeyLength, SQLITE_STATIC);
            if (const int rc = sqlite3_step(m_equal); rc != SQLITE_ROW)
                fail("raw get equal", rc);
            std::memcpy(m_buffer, sqlite3_column_blob(m_equal, 1), std::size_t(sqlite3_column_bytes(m_equal, 1)));
            sqlite3_reset(m_equal);
        }
    }

    void walk(int records)
    {
        int walked = 0;
        std::uint8_t last[KeyLength];
        sqlite3_stmt *stmt = m_first;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::memcpy(m_buffer, sqlite3_column_blob(stmt, 1), std::size_t(sqlite3_column_bytes(stmt, 1)));
            std::memcpy(last, sqlite3_column_blob(stmt, 2), KeyLength);
            sqlite3_reset(stmt);
            ++walked;
            stmt = m_next;
            sqlite3_bind_blob(m_next, 1, last, KeyLength, SQLITE_STATIC);
        }
        sqlite3_reset(stmt);
        if (walked != records)
            fail("raw walk", walked);
    }

    void cursor(int records)
    {
        int walked = 0;
        while (sqlite3_step(m_scan) == SQLITE_ROW) {
            std::memcpy(m_buffer, sqlite3_column_blob(m_scan, 1), std::size_t(sqlite3_column_bytes(m_scan, 1)));
            ++walked;
        }
        sqlite3_reset(m_scan);
        if (walked != records)
            fail("raw cursor", walked);
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert, *m_equal, *m_first, *m_next, *m_scan;
    std::uint8_t m_buffer[RecordLength];
};

// The engine through its C entry: 100-byte records, one unique 8-byte unsigned binary key at position 1.
class EngineSide
{
public:
    EngineSide()
    {
        std::uint8_t spec[32] = {};
        spec[0] = RecordLength;
        spec[3] = 0x10; // page size 4096
        spec[4] = 1;    // one key
        spec[14] = 1;   // preallocation
        spec[16] = 1;   // position 1
        spec[18] = KeyLength;
        spec[21] = 0x01; // key flags 0x100: extended type
        spec[26] = btrieve::TypeUnsignedBinary;
        std::strcpy(reinterpret_cast<char *>(m_key), "c:\\bench.bt");
        if (const int rc = call(btrieve::BtrOp::Create, spec, sizeof spec, btrieve::CreateReplace); rc != 0)
            fail("engine create", rc);
        std::strcpy(reinterpret_cast<char *>(m_key), "c:\\bench.bt");
        if (const int rc = call(btrieve::BtrOp::Open, m_buffer, 0, btrieve::OpenNormal); rc != 0)
            fail("engine open", rc);
    }
    ~EngineSide() { (void)call(btrieve::BtrOp::Close, m_buffer, 0, 0); }

    void insert(std::span<const std::uint64_t> keys)
    {
        std::uint8_t record[RecordLength];
        for (std::uint64_t k : keys) {
            makeRecord(k, record);
            if (const int rc = call(btrieve::BtrOp::Insert, record, RecordLength, 0); rc != 0)
                fail("engine insert", rc);
        }
    }

    void getEqual(const std::vector<std::uint64_t> &keys)
    {
        for (std::uint64_t k : keys) {
            for (int b = 0; b < KeyLength; ++b)
                m_key[b] = std::uint8_t(k >> (8 * b));
            if (const int rc = call(btrieve::BtrOp::GetEqual, m_buffer, RecordLength, 0); rc != 0)
                fail("engine get equal", rc);
        }
    }

    void walk(int records)
    {
        int walked = 0;
        int rc = call(btrieve::BtrOp::GetFirst, m_buffer, RecordLength, 0);
        while (rc == 0) {
            ++walked;
            rc = call(btrieve::BtrOp::GetNext, m_buffer, RecordLength, 0);
        }
        if (rc != int(btrieve::BtrStatus::EndOfFile) || walked != records)
            fail("engine walk", rc);
    }

private:
    int call(btrieve::BtrOp op, void *data, std::uint32_t length, std::uint8_t keyNumber)
    {
        m_length = length;
        return BTRCALLID(std::uint16_t(op), m_block, data, &m_length, m_key, 255, keyNumber, m_client);
    }

    std::uint8_t m_block[btrieve::PositionBlockSize] = {};
    std::uint8_t m_client[btrieve::ClientIdSize] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', 'T', 0, 0};
    std::uint8_t m_key[255] = {};
    std::uint8_t m_buffer[RecordLength] = {};
    std::uint32_t m_length = 0;
};

// Best (smallest) time of each kind of work.
struct Best
{
    double insert = 1e9, getEqual = 1e9, walk = 1e9, cursor = 1e9;
};

void keep(double &best, const std::function<void()> &work)
{
    best = std::min(best, seconds(work));
}

// One set: `records` records, `rounds` times built (each building both files again) with `readRounds` reads
// each time; the best figures.
void benchSet(const std::string &dir, int records, int rounds, int readRounds, std::mt19937_64 &random)
{
    std::vector<std::uint64_t> insertOrder(std::size_t(records), 0);
    std::iota(insertOrder.begin(), insertOrder.end(), 1);
    for (std::uint64_t &k : insertOrder)
        k = k * 0x9E3779B97F4A7C15ull; // distinct keys spread over the whole range
    std::shuffle(insertOrder.begin(), insertOrder.end(), random);
    std::vector<std::uint64_t> lookups(std::size_t(records), 0);
    for (std::uint64_t &k : lookups)
        k = insertOrder[random() % std::uint64_t(records)];

    Best raw, engine;
    for (int round = 0; round < rounds; ++round) {
        RawSide rawSide(dir + "/raw.db");
        EngineSide engineSide;
        // The inserts take turns in slices, so that a change of load on the machine meets both sides alike.
        constexpr std::size_t Slice = 10000;
        double rawInsert = 0, engineInsert = 0;
        for (std::size_t at = 0; at < insertOrder.size(); at += Slice) {
            const std::span<const std::uint64_t> slice(insertOrder.data() + at,
                                                       std::min(Slice, insertOrder.size() - at));
            rawInsert += seconds([&] { rawSide.insert(slice); });
            engineInsert += seconds([&] { engineSide.insert(slice); });
        }
        raw.insert = std::min(raw.insert, rawInsert);
        engine.insert = std::min(engine.insert, engineInsert);
        for (int read = 0; read < readRounds; ++read) {
            keep(raw.getEqual, [&] { rawSide.getEqual(lookups); });
            keep(engine.getEqual, [&] { engineSide.getEqual(lookups); });
            keep(raw.cursor, [&] { rawSide.cursor(records); });
            keep(engine.walk, [&] { engineSide.walk(records); });
            keep(raw.walk, [&] { rawSide.walk(records); });
        }
    }
    std::printf("%d records\n", records);
    std::printf("%-10s %12s %12s %8s %8s\n", "work", "raw SQLite", "engine", "ratio", "goal");
    const auto line = [](const char *name, double r, double e, const char *goal) {
        std::printf("%-10s %10.3f s %10.3f s %8.2f %8s\n", name, r, e, e / r, goal);
    };
    line("insert", raw.insert, engine.insert, "1.30");
    line("get-equal", raw.getEqual, engine.getEqual, "1.30");
    line("walk", raw.cursor, engine.walk, "1.50");
    std::printf("(the floor of the walk is one SQLite cursor; a search per step takes %.3f s, %.2f times that)\n",
                raw.walk, raw.walk / raw.cursor);
}

} // namespace

int main(int argc, char **argv)
{
    int maxRecords = 1000000;
    if (argc == 3 && std::strcmp(argv[1], "--max") == 0)
        maxRecords = std::atoi(argv[2]);
    char base[] = "/tmp/bench_engine-XXXXXX";
    if (!::mkdtemp(base))
        fail("mkdtemp", errno);
    const std::string dir = base;
    ::setenv("TEMLOR_DRIVES", (dir + "/drives").c_str(), 1);

    std::mt19937_64 random(4711);
    if (maxRecords >= 100000)
        benchSet(dir, 100000, 3, 5, random);
    if (maxRecords >= 1000000)
        benchSet(dir, 1000000, 1, 3, random);
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}
