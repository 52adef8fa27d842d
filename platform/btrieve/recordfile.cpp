// The SQLite side of the record-file engine: file layout, creation and replacement, and the statements
// behind every engine operation.
//
// File layout (all of it stored, so it may never change without a new application id):
//   application_id   0x54425452 ("TBTR"): marks a record file of this engine
//   journal mode     WAL (kept in the file header)
//   meta(spec, generation)   one row: the create specification as created, and the generation n
//   rec<n>(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB, k0 BLOB, k1 BLOB ...)
//                    pos is the record's position, data the whole record, k<i> the index form of key i
//   rec<n>_k<i>      index on k<i>, UNIQUE unless the key allows duplicates; its entries are (k<i>, pos),
//                    so duplicates are ordered by position
// Replacing a file in place drops rec<n> and makes rec<n+1>: a connection of another process that still
// holds the old layout fails its next statement instead of writing with the old keys.
#include "platform/btrieve/recordfile.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace btrieve {

namespace {

constexpr int ApplicationId = 0x54425452;
// How long an operation waits for another process's write to finish before it gives FileInUse.
constexpr int BusyTimeoutMs = 10000;
constexpr int SeekKinds = 7;

// Files open in this process, by canonical path. Never destroyed: handles may still close files while
// the process ends.
std::map<std::string, std::weak_ptr<RecordFile>> &openFiles()
{
    static auto *files = new std::map<std::string, std::weak_ptr<RecordFile>>;
    return *files;
}

std::string canonicalPath(const std::string &path)
{
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string result(real);
    ::free(real);
    return result;
}

BtrStatus statusOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return BtrStatus::Ok;
    case SQLITE_CONSTRAINT:
        return BtrStatus::DuplicateKey; // the only constraints are the unique key indexes
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return BtrStatus::FileInUse;
    case SQLITE_FULL:
        return BtrStatus::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return BtrStatus::AccessDenied;
    case SQLITE_NOTADB:
        return BtrStatus::NotAnEngineFile;
    default:
        return BtrStatus::IoError;
    }
}

BtrStatus exec(sqlite3 *db, const std::string &sql)
{
    return statusOf(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr));
}

std::string tableName(std::int64_t generation)
{
    return "rec" + std::to_string(generation);
}
std::string keyColumn(std::size_t key)
{
    return "k" + std::to_string(key);
}

std::string schemaSql(const FileSpec &spec, const std::string &table)
{
    std::string sql = "CREATE TABLE " + table + "(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL";
    for (std::size_t k = 0; k < spec.keys.size(); ++k)
        sql += ", " + keyColumn(k) + " BLOB NOT NULL";
    sql += ");";
    for (std::size_t k = 0; k < spec.keys.size(); ++k) {
        sql += spec.keys[k].duplicates ? "CREATE INDEX " : "CREATE UNIQUE INDEX ";
        sql += table + "_" + keyColumn(k) + " ON " + table + "(" + keyColumn(k) + ");";
    }
    return sql;
}

// Reads one integer (PRAGMA or single-column query); nothing when the query fails.
BtrStatus queryInt(sqlite3 *db, const char *sql, std::int64_t &value)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW ? BtrStatus::Ok : (rc == SQLITE_DONE ? BtrStatus::NotAnEngineFile : statusOf(rc));
}

BtrStatus writeMeta(sqlite3 *db, const FileSpec &spec, std::int64_t generation, bool insert)
{
    sqlite3_stmt *stmt = nullptr;
    const char *sql =
        insert ? "INSERT INTO meta(spec, generation) VALUES(?1, ?2)" : "UPDATE meta SET spec = ?1, generation = ?2";
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_blob(stmt, 1, spec.bytes.data(), int(spec.bytes.size()), SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 2, generation);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    return statusOf(rc);
}

// The first copy of the header of the WAL index that every connection to `db` shares: it changes with every
// transaction any connection commits (its change counter, frame count, salts and checksums change). False when
// there is none, or while a writer is changing it (the two copies differ then).
bool readWalHeader(sqlite3 *db, std::array<unsigned char, 48> &header)
{
    constexpr int RegionSize = 32768; // the size in which SQLite maps the WAL index
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return false;
    volatile void *region = nullptr;
    if (file->pMethods->xShmMap(file, 0, RegionSize, /*bExtend=*/0, &region) != SQLITE_OK || !region)
        return false;
    const auto *bytes = static_cast<const volatile unsigned char *>(region);
    bool same = true;
    std::atomic_thread_fence(std::memory_order_acquire);
    for (std::size_t i = 0; i < header.size(); ++i) {
        header[i] = bytes[i];
        same = same && header[i] == bytes[header.size() + i];
    }
    return same;
}

void removeCompanions(const std::string &path)
{
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    ::unlink((path + "-journal").c_str());
}

void syncFolderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Makes a new empty file beside `path` under a name of its own that no one could foresee, never through what
// stands at a name: its name, or empty (with errno) when none could be made. SQLite takes an empty file for a
// new database.
std::string makeFileBeside(const std::string &path)
{
    static std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".new-%08x%08x", unsigned(random()), unsigned(random()));
        const std::string temp = path + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return temp;
        }
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

// Builds a complete new file beside `path` and moves it into place.
BtrStatus createFresh(const std::string &path, const FileSpec &spec)
{
    const std::string temp = makeFileBeside(path);
    if (temp.empty())
        return errno == ENOSPC || errno == EDQUOT ? BtrStatus::DiskFull : BtrStatus::CreateIoError;
    sqlite3 *db = nullptr;
    int rc =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr);
    BtrStatus status = statusOf(rc);
    if (status == BtrStatus::Ok)
        status = exec(db, "PRAGMA application_id = " + std::to_string(ApplicationId) +
                              ";"
                              "PRAGMA journal_mode = WAL;"
                              "BEGIN;"
                              "CREATE TABLE meta(spec BLOB NOT NULL, generation INTEGER NOT NULL);" +
                              schemaSql(spec, tableName(1)));
    if (status == BtrStatus::Ok)
        status = writeMeta(db, spec, 1, /*insert=*/true);
    if (status == BtrStatus::Ok)
        status = exec(db, "COMMIT");
    // Closing the only connection checkpoints the journal into the file and removes it.
    if (sqlite3_close(db) != SQLITE_OK && status == BtrStatus::Ok)
        status = BtrStatus::CreateIoError;
    if (status == BtrStatus::Ok) {
        // A journal left beside the target belongs to the file being replaced (or to one long gone) and
        // must not be applied to the new one.
        removeCompanions(path);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            status = BtrStatus::CreateIoError;
    }
    if (status != BtrStatus::Ok) {
        ::unlink(temp.c_str());
        removeCompanions(temp);
        return status == BtrStatus::DiskFull ? status : BtrStatus::CreateIoError;
    }
    syncFolderOf(path);
    return BtrStatus::Ok;
}

// Replaces the layout of an existing file of this engine in one transaction. NotAnEngineFile when the file
// is something else (the caller then replaces it whole).
BtrStatus recreateInPlace(const std::string &path, const FileSpec &spec)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    BtrStatus status = statusOf(rc);
    std::int64_t id = 0;
    std::int64_t generation = 0;
    if (status == BtrStatus::Ok) {
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        status = queryInt(db, "PRAGMA application_id", id);
    }
    if (status == BtrStatus::Ok && id != ApplicationId)
        status = BtrStatus::NotAnEngineFile;
    if (status == BtrStatus::Ok)
        status = exec(db, "BEGIN IMMEDIATE");
    if (status == BtrStatus::Ok) {
        status = queryInt(db, "SELECT generation FROM meta", generation);
        if (status == BtrStatus::Ok) {
            const std::string old = tableName(generation);
            status = exec(db, "DROP TABLE IF EXISTS " + old +
                                  ";"
                                  "DELETE FROM sqlite_sequence WHERE name = '" +
                                  old + "';" + schemaSql(spec, tableName(generation + 1)));
        }
        if (status == BtrStatus::Ok)
            status = writeMeta(db, spec, generation + 1, /*insert=*/false);
        status = status == BtrStatus::Ok ? exec(db, "COMMIT") : (exec(db, "ROLLBACK"), status);
    }
    sqlite3_close(db);
    if (status == BtrStatus::IoError)
        return BtrStatus::NotAnEngineFile; // damaged: replaced whole
    return status;
}

} // namespace

// A prepared statement that stays prepared for the life of its file.
class Statement
{
public:
    Statement(sqlite3 *db, const std::string &sql)
    {
        m_rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// Resets a statement when a use of it ends, so that no read stays open between engine calls.
class StatementUse
{
public:
    explicit StatementUse(Statement &s) : m_stmt(s.get()) {}
    ~StatementUse() { sqlite3_reset(m_stmt); }
    sqlite3_stmt *operator*() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt;
};

RecordFile::~RecordFile()
{
    endCursor();
    m_walks.clear();
    m_insert.reset();
    m_update.reset();
    m_delete.reset();
    m_select.reset();
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_seeks.clear();
    sqlite3_close(m_db);
    auto &files = openFiles();
    const auto it = files.find(m_path);
    if (it != files.end() && it->second.expired())
        files.erase(it);
}

BtrStatus RecordFile::open(const std::string &path, std::shared_ptr<RecordFile> &out)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return BtrStatus::FileNotFound;
    const std::string canonical = canonicalPath(path);
    auto &files = openFiles();
    if (const auto it = files.find(canonical); it != files.end()) {
        // Shared unless another process has replaced the file since: then the new handle gets a fresh
        // connection, and the old handles fail their next call.
        std::shared_ptr<RecordFile> shared = it->second.lock();
        std::int64_t generation = 0;
        if (shared)
            shared->endCursor();
        if (shared && queryInt(shared->m_db, "SELECT generation FROM meta", generation) == BtrStatus::Ok &&
            generation == shared->m_generation) {
            out = std::move(shared);
            return BtrStatus::Ok;
        }
    }
    std::shared_ptr<RecordFile> file(new RecordFile);
    file->m_path = canonical;
    const int rc =
        sqlite3_open_v2(canonical.c_str(), &file->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return statusOf(rc);
    if (const BtrStatus status = file->load(); status != BtrStatus::Ok)
        return status;
    files[canonical] = file;
    out = std::move(file);
    return BtrStatus::Ok;
}

BtrStatus RecordFile::load()
{
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    std::int64_t id = 0;
    if (const BtrStatus status = queryInt(m_db, "PRAGMA application_id", id); status != BtrStatus::Ok)
        return status;
    if (id != ApplicationId)
        return BtrStatus::NotAnEngineFile;
    // WAL makes every commit atomic against a killed process; NORMAL skips the sync per commit, which only
    // power loss could make matter (the last commits may then be lost, the file stays sound).
    if (const BtrStatus status = exec(m_db, "PRAGMA synchronous = NORMAL"); status != BtrStatus::Ok)
        return status;

    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT spec, generation FROM meta", -1, &stmt, nullptr);
    BtrStatus status = BtrStatus::NotAnEngineFile;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *bytes = static_cast<const std::uint8_t *>(sqlite3_column_blob(stmt, 0));
        const int length = sqlite3_column_bytes(stmt, 0);
        if (FileSpec::parse(bytes, std::uint32_t(length), m_spec) == BtrStatus::Ok) {
            m_generation = sqlite3_column_int64(stmt, 1);
            m_table = tableName(m_generation);
            status = BtrStatus::Ok;
        }
    } else if (rc != SQLITE_OK && rc != SQLITE_DONE && (rc & 0xff) != SQLITE_ERROR) {
        status = statusOf(rc);
    }
    sqlite3_finalize(stmt);
    m_seeks.resize(m_spec.keys.size() * SeekKinds);
    m_walks.resize(m_spec.keys.size() * 2);
    m_indexKeys.resize(m_spec.keys.size());
    return status;
}

BtrStatus RecordFile::create(const std::string &path, const FileSpec &spec, bool replace)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0) {
        if (!replace)
            return BtrStatus::FileExists;
        if (!S_ISREG(st.st_mode))
            return BtrStatus::CreateIoError;
        const auto it = openFiles().find(canonicalPath(path));
        if (it != openFiles().end() && !it->second.expired())
            return BtrStatus::FileInUse;
        const BtrStatus status = recreateInPlace(path, spec);
        if (status != BtrStatus::NotAnEngineFile)
            return status;
    }
    return createFresh(path, spec);
}

template <typename Sql> Statement *RecordFile::statement(std::unique_ptr<Statement> &slot, const Sql &sql)
{
    if (!slot)
        slot = std::make_unique<Statement>(m_db, sql());
    return slot->ok() ? slot.get() : nullptr;
}

void RecordFile::computeIndexKeys(const std::uint8_t *record)
{
    for (std::size_t k = 0; k < m_spec.keys.size(); ++k) {
        recordKey(m_spec.keys[k], record, m_scratch);
        indexKey(m_spec.keys[k], reinterpret_cast<const std::uint8_t *>(m_scratch.data()), m_indexKeys[k]);
    }
}

BtrStatus RecordFile::insert(const std::uint8_t *record, std::uint32_t length, std::int64_t &position)
{
    endCursor();
    Statement *stmt = statement(m_insert, [&] {
        std::string sql = "INSERT INTO " + m_table + "(data";
        std::string values = "?1";
        for (std::size_t k = 0; k < m_spec.keys.size(); ++k) {
            sql += ", " + keyColumn(k);
            values += ", ?" + std::to_string(k + 2);
        }
        return sql + ") VALUES(" + values + ")";
    });
    if (!stmt)
        return BtrStatus::IoError;
    computeIndexKeys(record);
    StatementUse use(*stmt);
    sqlite3_bind_blob(*use, 1, record, int(length), SQLITE_STATIC);
    for (std::size_t k = 0; k < m_indexKeys.size(); ++k)
        sqlite3_bind_blob(*use, int(k + 2), m_indexKeys[k].data(), int(m_indexKeys[k].size()), SQLITE_STATIC);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_DONE)
        return statusOf(rc);
    position = sqlite3_last_insert_rowid(m_db);
    if (position > INT32_MAX) {
        // Positions are 32-bit; a file that has used them all takes no more records.
        (void)remove(position);
        return BtrStatus::DiskFull;
    }
    return BtrStatus::Ok;
}

BtrStatus RecordFile::modify(std::int64_t position, const std::function<BtrStatus(std::string &)> &change)
{
    endCursor();
    Statement *begin = statement(m_begin, [] { return "BEGIN IMMEDIATE"; });
    Statement *commit = statement(m_commit, [] { return "COMMIT"; });
    Statement *rollback = statement(m_rollback, [] { return "ROLLBACK"; });
    if (!begin || !commit || !rollback)
        return BtrStatus::IoError;
    int rc = SQLITE_OK;
    {
        StatementUse use(*begin);
        rc = sqlite3_step(*use);
    }
    if (rc != SQLITE_DONE)
        return statusOf(rc);

    const auto run = [&]() -> BtrStatus {
        Row old;
        if (const BtrStatus status = read(position, -1, old); status != BtrStatus::Ok)
            return status == BtrStatus::KeyNotFound ? BtrStatus::InvalidPositioning : status;
        std::string record = old.data;
        if (const BtrStatus status = change(record); status != BtrStatus::Ok)
            return status;
        std::string before, after, beforeIndex, afterIndex;
        for (const Key &key : m_spec.keys) {
            if (key.modifiable)
                continue;
            recordKey(key, reinterpret_cast<const std::uint8_t *>(old.data.data()), before);
            recordKey(key, reinterpret_cast<const std::uint8_t *>(record.data()), after);
            indexKey(key, reinterpret_cast<const std::uint8_t *>(before.data()), beforeIndex);
            indexKey(key, reinterpret_cast<const std::uint8_t *>(after.data()), afterIndex);
            if (beforeIndex != afterIndex)
                return BtrStatus::KeyNotModifiable;
        }
        Statement *update = statement(m_update, [&] {
            std::string sql = "UPDATE " + m_table + " SET data = ?1";
            for (std::size_t k = 0; k < m_spec.keys.size(); ++k)
                sql += ", " + keyColumn(k) + " = ?" + std::to_string(k + 2);
            return sql + " WHERE pos = ?" + std::to_string(m_spec.keys.size() + 2);
        });
        if (!update)
            return BtrStatus::IoError;
        computeIndexKeys(reinterpret_cast<const std::uint8_t *>(record.data()));
        StatementUse use(*update);
        sqlite3_bind_blob(*use, 1, record.data(), int(record.size()), SQLITE_STATIC);
        for (std::size_t k = 0; k < m_indexKeys.size(); ++k)
            sqlite3_bind_blob(*use, int(k + 2), m_indexKeys[k].data(), int(m_indexKeys[k].size()), SQLITE_STATIC);
        sqlite3_bind_int64(*use, int(m_indexKeys.size() + 2), position);
        return statusOf(sqlite3_step(*use));
    };
    const BtrStatus status = run();
    StatementUse end(status == BtrStatus::Ok ? *commit : *rollback);
    rc = sqlite3_step(*end);
    if (status == BtrStatus::Ok && rc != SQLITE_DONE) {
        StatementUse undo(*rollback);
        sqlite3_step(*undo);
        return statusOf(rc);
    }
    return status;
}

BtrStatus RecordFile::remove(std::int64_t position)
{
    endCursor();
    Statement *stmt = statement(m_delete, [&] { return "DELETE FROM " + m_table + " WHERE pos = ?1"; });
    if (!stmt)
        return BtrStatus::IoError;
    StatementUse use(*stmt);
    sqlite3_bind_int64(*use, 1, position);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_DONE)
        return statusOf(rc);
    return sqlite3_changes(m_db) == 0 ? BtrStatus::InvalidPositioning : BtrStatus::Ok;
}

BtrStatus RecordFile::read(std::int64_t position, int keyNumber, Row &row)
{
    endCursor();
    Statement *stmt = statement(m_select, [&] { return "SELECT data FROM " + m_table + " WHERE pos = ?1"; });
    if (!stmt)
        return BtrStatus::IoError;
    StatementUse use(*stmt);
    sqlite3_bind_int64(*use, 1, position);
    const int rc = sqlite3_step(*use);
    if (rc == SQLITE_DONE)
        return BtrStatus::KeyNotFound;
    if (rc != SQLITE_ROW)
        return statusOf(rc);
    row.position = position;
    row.data.assign(static_cast<const char *>(sqlite3_column_blob(*use, 0)), sqlite3_column_bytes(*use, 0));
    row.index.clear();
    if (keyNumber >= 0 && std::size_t(keyNumber) < m_spec.keys.size()) {
        const Key &key = m_spec.keys[keyNumber];
        recordKey(key, reinterpret_cast<const std::uint8_t *>(row.data.data()), m_scratch);
        indexKey(key, reinterpret_cast<const std::uint8_t *>(m_scratch.data()), row.index);
    }
    return BtrStatus::Ok;
}

BtrStatus RecordFile::seek(int keyNumber, Seek how, const std::string &index, Row &row)
{
    endCursor();
    std::unique_ptr<Statement> &slot = m_seeks[std::size_t(keyNumber) * SeekKinds + std::size_t(how)];
    Statement *stmt = statement(slot, [&] {
        const std::string k = keyColumn(std::size_t(keyNumber));
        const std::string up = " ORDER BY " + k + ", pos LIMIT 1";
        const std::string down = " ORDER BY " + k + " DESC, pos DESC LIMIT 1";
        const std::string select = "SELECT pos, data, " + k + " FROM " + m_table;
        switch (how) {
        case Seek::Equal:
            return select + " WHERE " + k + " = ?1 ORDER BY pos LIMIT 1";
        case Seek::Greater:
            return select + " WHERE " + k + " > ?1" + up;
        case Seek::GreaterOrEqual:
            return select + " WHERE " + k + " >= ?1" + up;
        case Seek::Less:
            return select + " WHERE " + k + " < ?1" + down;
        case Seek::LessOrEqual:
            return select + " WHERE " + k + " <= ?1" + down;
        case Seek::First:
            return select + up;
        case Seek::Last:
            return select + down;
        }
        return std::string();
    });
    if (!stmt)
        return BtrStatus::IoError;
    StatementUse use(*stmt);
    if (how != Seek::First && how != Seek::Last)
        sqlite3_bind_blob(*use, 1, index.data(), int(index.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(*use);
    if (rc == SQLITE_DONE)
        return BtrStatus::KeyNotFound;
    if (rc != SQLITE_ROW)
        return statusOf(rc);
    takeRow(*use, row);
    return BtrStatus::Ok;
}

void RecordFile::takeRow(sqlite3_stmt *stmt, Row &row)
{
    row.position = sqlite3_column_int64(stmt, 0);
    row.data.assign(static_cast<const char *>(sqlite3_column_blob(stmt, 1)), sqlite3_column_bytes(stmt, 1));
    row.index.assign(static_cast<const char *>(sqlite3_column_blob(stmt, 2)), sqlite3_column_bytes(stmt, 2));
}

void RecordFile::endCursor()
{
    if (!m_cursor.statement)
        return;
    sqlite3_reset(m_cursor.statement->get());
    m_cursor.statement = nullptr;
}

BtrStatus RecordFile::step(int keyNumber, bool forward, const std::string &index, std::int64_t position, Row &row)
{
    Cursor &c = m_cursor;
    std::array<unsigned char, 48> header{};
    const bool goesOn = c.statement && c.key == keyNumber && c.forward == forward && c.position == position &&
                        c.index == index && readWalHeader(m_db, header) && header == c.walHeader;
    if (!goesOn) {
        endCursor();
        const bool duplicates = m_spec.keys[std::size_t(keyNumber)].duplicates;
        std::unique_ptr<Statement> &slot = m_walks[std::size_t(keyNumber) * 2 + (forward ? 1 : 0)];
        Statement *stmt = statement(slot, [&] {
            const std::string k = keyColumn(std::size_t(keyNumber));
            // Duplicates go on by position within their index key; a unique key only by the index key, so
            // that a record that took a deleted one's key is not met again.
            const std::string from = duplicates ? "(" + k + ", pos) " + (forward ? ">" : "<") + " (?1, ?2)"
                                                : k + (forward ? " > ?1" : " < ?1");
            return "SELECT pos, data, " + k + " FROM " + m_table + " WHERE " + from + " ORDER BY " + k +
                   (forward ? ", pos" : " DESC, pos DESC");
        });
        if (!stmt)
            return BtrStatus::IoError;
        // Taken before the read begins: a commit between the two only costs a fresh search later.
        if (!readWalHeader(m_db, c.walHeader))
            c.walHeader.fill(0); // no shared WAL index: the cursor never goes on
        sqlite3_bind_blob(stmt->get(), 1, index.data(), int(index.size()), SQLITE_TRANSIENT);
        if (duplicates)
            sqlite3_bind_int64(stmt->get(), 2, position);
        c.statement = stmt;
        c.key = keyNumber;
        c.forward = forward;
    }
    const int rc = sqlite3_step(c.statement->get());
    if (rc != SQLITE_ROW) {
        endCursor();
        return rc == SQLITE_DONE ? BtrStatus::KeyNotFound : statusOf(rc);
    }
    takeRow(c.statement->get(), row);
    c.index = row.index;
    c.position = row.position;
    return BtrStatus::Ok;
}

} // namespace btrieve
