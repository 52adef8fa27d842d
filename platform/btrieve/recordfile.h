// One record file on disk: an SQLite database that holds the create specification and the records with
// one sortable index column per key. Every file is opened once per process and shared by all handles on it.
// Internal to the engine library; the only place that knows SQLite.
//
// Walking: step() keeps its statement open between calls (a cursor), so that consecutive steps along one
// key in one direction read on instead of searching again. Any other use of the file ends the cursor first,
// and a step goes on with it only while no connection has committed anything since it began (the shared
// WAL index tells); otherwise it searches afresh. So a step finds exactly what a search would.
#pragma once

#include "platform/btrieve/filespec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace btrieve {

// Where a search lands along one key (ties between duplicates go by position).
enum class Seek {
    Equal,   // first record with the index key
    Greater, // first record above it
    GreaterOrEqual,
    Less,        // last record below it
    LessOrEqual, // last record at or below it
    First,
    Last,
};

struct Row
{
    std::int64_t position = 0;
    std::string data;  // the whole record
    std::string index; // index form of the key the row was found by (empty for reads by position)
};

class Statement;

class RecordFile
{
public:
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    // Opens the file at the Linux path `path`, or shares the connection this process already has on it.
    [[nodiscard]] static BtrStatus open(const std::string &path, std::shared_ptr<RecordFile> &out);
    // Makes a new, empty file at `path` (the folder exists). An existing file is replaced only when
    // `replace` is set; a file open in this process is never replaced. The file appears whole or not at all.
    [[nodiscard]] static BtrStatus create(const std::string &path, const FileSpec &spec, bool replace);

    const FileSpec &spec() const { return m_spec; }

    // `record` holds at least the fixed part; `length` bytes are stored.
    [[nodiscard]] BtrStatus insert(const std::uint8_t *record, std::uint32_t length, std::int64_t &position);
    // Reads the record at `position`, lets `change` turn it into the new record (it returns Ok or a status
    // that cancels), checks the keys that may not change, and stores it; all in one transaction.
    [[nodiscard]] BtrStatus modify(std::int64_t position, const std::function<BtrStatus(std::string &)> &change);
    [[nodiscard]] BtrStatus remove(std::int64_t position);
    // The record at `position`; its index key of `keyNumber` too when that is a key of the file.
    [[nodiscard]] BtrStatus read(std::int64_t position, int keyNumber, Row &row);
    // Searches along key `keyNumber` from the index key `index`.
    [[nodiscard]] BtrStatus seek(int keyNumber, Seek how, const std::string &index, Row &row);
    // The record after (`forward`) or before the one at (`index`, `position`) along key `keyNumber`: for a key
    // with duplicates the next duplicate of the same index key, else the first record of the next index key;
    // for a unique key the next index key.
    [[nodiscard]] BtrStatus step(int keyNumber, bool forward, const std::string &index, std::int64_t position,
                                 Row &row);
    // Lets go of the cursor, and so of the read it holds open.
    void endCursor();

private:
    RecordFile() = default;
    [[nodiscard]] BtrStatus load();
    // The statement in `slot`, prepared from `sql()` on first use; nullptr when it cannot be prepared.
    template <typename Sql> Statement *statement(std::unique_ptr<Statement> &slot, const Sql &sql);
    void computeIndexKeys(const std::uint8_t *record);
    // The row at the statement's current result (pos, data, index key).
    static void takeRow(sqlite3_stmt *stmt, Row &row);

    // The open walk: where it stands and the WAL index header from before it began.
    struct Cursor
    {
        Statement *statement = nullptr; // open while not null
        int key = -1;
        bool forward = true;
        std::string index;
        std::int64_t position = 0;
        std::array<unsigned char, 48> walHeader{};
    };

    sqlite3 *m_db = nullptr;
    std::string m_path;
    FileSpec m_spec;
    std::int64_t m_generation = 0;
    std::string m_table;                  // records table of that generation
    std::vector<std::string> m_indexKeys; // scratch: index keys of the record being written
    std::string m_scratch;
    std::unique_ptr<Statement> m_insert, m_update, m_delete, m_select, m_begin, m_commit, m_rollback;
    std::vector<std::unique_ptr<Statement>> m_seeks; // [key * SeekKinds + kind]
    std::vector<std::unique_ptr<Statement>> m_walks; // [key * 2 + forward]
    Cursor m_cursor;
};

} // namespace btrieve
