// Times the record-file engine against the same work done with raw SQLite prepared statements, in the
// same run and on the same disk, and prints engine/raw ratios (goal: at most 1.5).
//
//   insert     100,000 records of 100 bytes in random key order, each its own transaction
//   get-equal  100,000 random Get Equal
//   walk       Get First, then Get Next through all records; each step is its own search, the way an
//              engine call sees other writers. A single SQLite cursor over the index is printed as well,
//              for orientation only (it holds one read transaction for the whole walk).
//
// Both sides use WAL with synchronous = NORMAL. Each figure is the best of three rounds.
#include "platform/btrieve/btrieveapi.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int Records = 100000;
constexpr int RecordLength = 100;
constexpr int KeyLength = 8;
constexpr int Rounds = 3;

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

struct Times
{
    double insert = 1e9, getEqual = 1e9, walk = 1e9, cursor = 1e9;
    void keepBest(const Times &t)
    {
        insert = std::min(insert, t.insert);
        getEqual = std::min(getEqual, t.getEqual);
        walk = std::min(walk, t.walk);
        cursor = std::min(cursor, t.cursor);
    }
};

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr); rc != SQLITE_OK)
        fail(sql, rc);
    return stmt;
}

Times runRaw(const std::string &path, const std::vector<std::uint64_t> &insertOrder,
             const std::vector<std::uint64_t> &lookups)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        ::unlink((path + suffix).c_str());
    sqlite3 *db = nullptr;
    if (const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                       nullptr); rc != SQLITE_OK)
        fail("open", rc);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE t(id INTEGER PRIMARY KEY, data BLOB NOT NULL, k BLOB NOT NULL);"
                     "CREATE UNIQUE INDEX t_k ON t(k);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = prepare(db, "INSERT INTO t(data, k) VALUES(?1, ?2)");
    sqlite3_stmt *equal = prepare(db, "SELECT id, data FROM t WHERE k = ?1");
    sqlite3_stmt *first = prepare(db, "SELECT id, data, k FROM t ORDER BY k LIMIT 1");
    sqlite3_stmt *next = prepare(db, "SELECT id, data, k FROM t WHERE k > ?1 ORDER BY k LIMIT 1");
    sqlite3_stmt *scan = prepare(db, "SELECT id, data, k FROM t ORDER BY k");
    std::uint8_t record[RecordLength];
    std::uint8_t key[KeyLength];
    std::uint8_t buffer[RecordLength];
    Times t;
    t.insert = seconds([&] {
        for (std::uint64_t k : insertOrder) {
            makeRecord(k, record);
            sortableKey(k, key);
            sqlite3_bind_blob(insert, 1, record, RecordLength, SQLITE_STATIC);
            sqlite3_bind_blob(insert, 2, key, KeyLength, SQLITE_STATIC);
            if (const int rc = sqlite3_step(insert); rc != SQLITE_DONE)
                fail("raw insert", rc);
            sqlite3_reset(insert);
        }
    });
    t.getEqual = seconds([&] {
        for (std::uint64_t k : lookups) {
            sortableKey(k, key);
            sqlite3_bind_blob(equal, 1, key, KeyLength, SQLITE_STATIC);
            if (const int rc = sqlite3_step(equal); rc != SQLITE_ROW)
                fail("raw get equal", rc);
            std::memcpy(buffer, sqlite3_column_blob(equal, 1), std::size_t(sqlite3_column_bytes(equal, 1)));
            sqlite3_reset(equal);
        }
    });
    int walked = 0;
    t.walk = seconds([&] {
        std::uint8_t last[KeyLength];
        sqlite3_stmt *stmt = first;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::memcpy(buffer, sqlite3_column_blob(stmt, 1), std::size_t(sqlite3_column_bytes(stmt, 1)));
            std::memcpy(last, sqlite3_column_blob(stmt, 2), KeyLength);
            sqlite3_reset(stmt);
            ++walked;
            stmt = next;
            sqlite3_bind_blob(next, 1, last, KeyLength, SQLITE_STATIC);
        }
        sqlite3_reset(stmt);
    });
    if (walked != Records)
        fail("raw walk", walked);
    t.cursor = seconds([&] {
        while (sqlite3_step(scan) == SQLITE_ROW)
            std::memcpy(buffer, sqlite3_column_blob(scan, 1), std::size_t(sqlite3_column_bytes(scan, 1)));
        sqlite3_reset(scan);
    });
    for (sqlite3_stmt *s : {insert, equal, first, next, scan})
        sqlite3_finalize(s);
    sqlite3_close(db);
    return t;
}

Times runEngine(const std::vector<std::uint64_t> &insertOrder, const std::vector<std::uint64_t> &lookups)
{
    using btrieve::BtrOp;
    std::uint8_t block[btrieve::PositionBlockSize] = {};
    std::uint8_t client[btrieve::ClientIdSize] = {};
    client[12] = 'M';
    client[13] = 'T';
    std::uint8_t key[255] = {};
    std::uint8_t buffer[RecordLength];
    std::uint32_t length = 0;
    const auto call = [&](BtrOp op, void *data, std::uint32_t len, std::uint8_t keyNumber) {
        length = len;
        return BTRCALLID(std::uint16_t(op), block, data, &length, key, 255, keyNumber, client);
    };

    // Create specification: 100-byte records, one unique 8-byte unsigned binary key at position 1.
    std::uint8_t spec[32] = {};
    spec[0] = RecordLength;
    spec[3] = 0x10;   // page size 4096
    spec[4] = 1;      // one key
    spec[14] = 1;     // preallocation
    spec[16] = 1;     // position 1
    spec[18] = KeyLength;
    spec[21] = 0x01;  // flags 0x100: extended type
    spec[26] = btrieve::TypeUnsignedBinary;
    std::strcpy(reinterpret_cast<char *>(key), "c:\\bench.bt");
    if (const int rc = call(BtrOp::Create, spec, sizeof spec, btrieve::CreateReplace); rc != 0)
        fail("engine create", rc);
    std::strcpy(reinterpret_cast<char *>(key), "c:\\bench.bt");
    std::uint8_t none[2] = {};
    if (const int rc = call(BtrOp::Open, none, 0, btrieve::OpenNormal); rc != 0)
        fail("engine open", rc);

    std::uint8_t record[RecordLength];
    Times t;
    t.insert = seconds([&] {
        for (std::uint64_t k : insertOrder) {
            makeRecord(k, record);
            if (const int rc = call(BtrOp::Insert, record, RecordLength, 0); rc != 0)
                fail("engine insert", rc);
        }
    });
    t.getEqual = seconds([&] {
        for (std::uint64_t k : lookups) {
            for (int b = 0; b < KeyLength; ++b)
                key[b] = std::uint8_t(k >> (8 * b));
            if (const int rc = call(BtrOp::GetEqual, buffer, RecordLength, 0); rc != 0)
                fail("engine get equal", rc);
        }
    });
    int walked = 0;
    t.walk = seconds([&] {
        int rc = call(BtrOp::GetFirst, buffer, RecordLength, 0);
        while (rc == 0) {
            ++walked;
            rc = call(BtrOp::GetNext, buffer, RecordLength, 0);
        }
        if (rc != int(btrieve::BtrStatus::EndOfFile))
            fail("engine walk", rc);
    });
    if (walked != Records)
        fail("engine walk count", walked);
    call(BtrOp::Close, none, 0, 0);
    return t;
}

} // namespace

int main()
{
    char base[] = "/tmp/bench_engine-XXXXXX";
    if (!::mkdtemp(base))
        fail("mkdtemp", errno);
    const std::string dir = base;
    ::setenv("TEMLOR_DRIVES", (dir + "/drives").c_str(), 1);

    std::mt19937_64 random(4711);
    std::vector<std::uint64_t> insertOrder(Records);
    std::iota(insertOrder.begin(), insertOrder.end(), 1);
    for (std::uint64_t &k : insertOrder)
        k = k * 0x9E3779B97F4A7C15ull;   // distinct keys spread over the whole range
    std::shuffle(insertOrder.begin(), insertOrder.end(), random);
    std::vector<std::uint64_t> lookups(Records);
    for (std::uint64_t &k : lookups)
        k = insertOrder[random() % Records];

    Times raw, engine;
    for (int round = 0; round < Rounds; ++round) {
        raw.keepBest(runRaw(dir + "/raw.db", insertOrder, lookups));
        engine.keepBest(runEngine(insertOrder, lookups));
    }
    std::printf("%-10s %12s %12s %8s\n", "work", "raw SQLite", "engine", "ratio");
    const auto line = [](const char *name, double r, double e) {
        std::printf("%-10s %10.3f s %10.3f s %8.2f\n", name, r, e, e / r);
    };
    line("insert", raw.insert, engine.insert);
    line("get-equal", raw.getEqual, engine.getEqual);
    line("walk", raw.walk, engine.walk);
    std::printf("(one SQLite cursor over the index: %.3f s; the engine walk is %.2f times that)\n", raw.cursor,
                engine.walk / raw.cursor);
    std::system(("rm -rf '" + dir + "'").c_str());
    return 0;
}
