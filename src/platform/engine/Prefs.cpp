/*
 * Keeps named whole numbers and texts in a one-table SQLite file and falls back to a store in
 * memory when that file cannot be used. The constructor picks the store: the file itself, a new
 * file after a damaged one is moved aside, or memory filled with whatever could be read. Reads and
 * writes go through three prepared statements, and a null statement means there is no store.
 * Setters and deletes pass through one write path, which switches to memory when the file refuses
 * a write. Grouped writes are also recorded in a list, so that the switch can replay an unfinished
 * action.
 */
#include "Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cctype>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "Engine.h"
#include "Log.h"

namespace eng {

namespace {

int64_t UtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Only these say the file itself is broken; I/O, permission, full-disk and locking errors do not.
bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: 779 (a corrupt index) & 0xff
    // is 11, SQLITE_CORRUPT. Without the mask such variants would not count as damage.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Crash-safety test hook: FW_KILL_AT_WRITE=N logs every write step and kills the process with
// SIGKILL just before the N-th (0: log only). A commit of a grouped action counts as a step.
long KillAtWriteFromEnv() {
    // Returns -1, hook off, when the variable is unset, empty, negative or followed by other
    // characters, so "3x" turns it off rather than meaning 3.
    const char* v = std::getenv("FW_KILL_AT_WRITE");
    if (!v || !*v) return -1;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return *end || n < 0 ? -1 : n;
}

// "file:" URI of a path, for the immutable read of a file that cannot be opened normally.
std::string FileUri(const std::string& path) {
    // Bytes other than letters, digits and / . - _ are percent-encoded, since a ? or # in the path
    // would otherwise end the file name. "a b" becomes "file:a%20b?immutable=1". The loop takes
    // unsigned bytes because a negative char would break both isalnum and the hex lookup.
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "whole number";
        case SQLITE_FLOAT: return "real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

}  // namespace

struct Prefs::Impl {
    struct Op {
        enum Kind { SetInt, SetText, Delete } kind;
        std::string key;
        int64_t number = 0;
        std::string text;
    };
    // Damaged lets the constructor move the file away and start a new one; Unusable means the file
    // has to stay where it is.
    enum class Opened { Ok, Damaged, Unusable };

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    bool recovered = false;
    bool inMemory = false;
    // Result of the latest Exec, Prepare or Failed, kept so that Open can classify a failure after
    // a helper has returned only false.
    int lastCode = SQLITE_OK;
    std::string problem;
    int problemCount = 0;
    int depth = 0;          // nesting of Atomically
    bool txOpen = false;    // the outermost Atomically began a transaction
    std::vector<Op> pending;   // the open transaction's writes, replayed if the store moves to memory
    long killAt = -1;
    long writes = 0;
    // Keys already warned about. A write removes its key, so a later bad value is reported again.
    std::set<std::string> warned;

    ~Impl() { Close(); }

    // Clears the pointers as well, because readers and Write take a null statement as "no store".
    void Finalize() {
        for (sqlite3_stmt** s : {&get, &set, &del}) {
            if (*s) sqlite3_finalize(*s);
            *s = nullptr;
        }
    }

    void Close() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        Finalize();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    bool Exec(const char* sql, std::string& err) {
        char* msg = nullptr;
        if ((lastCode = sqlite3_exec(db, sql, nullptr, nullptr, &msg)) != SQLITE_OK) {
            err = msg ? msg : sqlite3_errmsg(db);
            sqlite3_free(msg);
            return false;
        }
        return true;
    }

    Opened Failed(int code, std::string& err) {
        lastCode = code;
        // The message belongs to the connection, so it is copied before Close. Text the caller has
        // already set is kept.
        if (err.empty()) err = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        Close();
        return IsDamage(code) ? Opened::Damaged : Opened::Unusable;
    }

    // Opens the file as a store and checks that it reads.
    Opened Open(const std::string& file, std::string& err) {
        err.clear();
        std::error_code ec;
        const bool fresh = !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Failed(rc, err);
        sqlite3_extended_result_codes(db, 1);
        // A lock held by another connection is waited for up to two seconds. If it lasts longer,
        // the error counts as Unusable, not Damaged, so a busy file is not moved aside.
        sqlite3_busy_timeout(db, 2000);
        // A new file holds nothing to lose yet: it is made without flushes to the disk (six of
        // them, a third of the first start on a slow disk); from its first value on, commits
        // are as safe as ever.
        if ((fresh && !Exec("PRAGMA synchronous=OFF", err)) || !Exec("PRAGMA journal_mode=WAL", err) ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", err) ||
            !Exec("PRAGMA synchronous=NORMAL", err))
            return Failed(lastCode, err);
        // A damaged file often opens fine and only fails when pages are read.
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) return Failed(rc, err);
        rc = sqlite3_step(check);
        // The text is compared before the statement is finalized, which would invalidate the
        // pointer.
        bool fine = rc == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        // Here the check itself ran and reported faults in a row, so SQLite gave no error code.
        // SQLITE_CORRUPT is supplied to send the file down the damaged route.
        if (rc == SQLITE_ROW && !fine) {
            err = "integrity check failed";
            return Failed(SQLITE_CORRUPT, err);
        }
        if (rc != SQLITE_ROW) return Failed(rc, err);
        if (!Prepare(err)) return Failed(lastCode, err);
        return Opened::Ok;
    }

    // Needs the prefs table to exist, as SQLite resolves table names while preparing. After a
    // failure, the statements already made stay until Close finalizes them.
    bool Prepare(std::string& err) {
        const char* sqls[] = {
            "SELECT value, typeof(value) FROM prefs WHERE key = ?1",
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            "DELETE FROM prefs WHERE key = ?1",
        };
        sqlite3_stmt** outs[] = {&get, &set, &del};
        for (int i = 0; i < 3; ++i) {
            if ((lastCode = sqlite3_prepare_v3(db, sqls[i], -1, SQLITE_PREPARE_PERSISTENT, outs[i], nullptr)) != SQLITE_OK) {
                err = sqlite3_errmsg(db);
                return false;
            }
        }
        return true;
    }

    // An empty store in memory, or a copy of `source` in memory; false if it cannot be made.
    bool OpenMemory(sqlite3* source) {
        // The new store is built beside the current one, because `source` may be this object's own
        // db. Closing first would destroy what is being copied; if memory cannot be opened, the
        // current store stays.
        sqlite3* mem = nullptr;
        if (sqlite3_open(":memory:", &mem) != SQLITE_OK) {
            sqlite3_close(mem);
            return false;
        }
        bool ok = true;
        if (source) {
            sqlite3_backup* b = sqlite3_backup_init(mem, "main", source, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            // The finish call stands before `&& ok` so that it runs even after a failed step and
            // releases the backup.
            ok = sqlite3_backup_finish(b) == SQLITE_OK && ok;
        }
        Close();
        db = mem;
        inMemory = true;
        std::string err;
        // A failed copy may leave part of a table. It is replaced by an empty one, so the store is
        // usable although the result is false.
        if (!ok) Exec("DROP TABLE IF EXISTS prefs", err);
        return Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", err) &&
               Prepare(err) && ok;
    }

    // Copies whatever of the file reads into memory without writing to it.
    bool ReadIntoMemory(const std::string& file) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return false;
        // The plain read-only open comes first. The immutable one skips locking and change
        // detection, which can succeed where SQLite is unable to create the side files a WAL
        // database needs.
        for (bool immutable : {false, true}) {
            sqlite3* src = nullptr;
            int rc = immutable ? sqlite3_open_v2(FileUri(file).c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                               : sqlite3_open_v2(file.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
            // Opening a file proves little, since SQLite reads it lazily; the count shows that
            // there is a prefs table and that it reads.
            bool readable = rc == SQLITE_OK &&
                            sqlite3_exec(src, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
            bool copied = readable && OpenMemory(src);
            sqlite3_close(src);
            if (copied) return true;
        }
        return false;
    }

    // Moves the damaged file (and its journal files) aside; it is kept for inspection.
    std::string MoveAside(const std::string& file) {
        // Expects the connection to be closed already, as Failed does. A name that is taken gets a
        // counter: "x.corrupt-1700000000", then "x.corrupt-1700000000-1".
        std::string aside = file + ".corrupt-" + std::to_string(UtcSeconds());
        std::error_code ec;
        for (int n = 1; std::filesystem::exists(aside, ec); ++n)
            aside = file + ".corrupt-" + std::to_string(UtcSeconds()) + "-" + std::to_string(n);
        std::filesystem::rename(file, aside, ec);
        // An empty result tells the constructor that the path is still occupied, so no new store
        // can start there.
        if (ec) return "";
        // The journal files take the same new base name, so the kept file still finds them and the
        // new store does not meet a stale log.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (std::filesystem::exists(file + suffix, ec)) std::filesystem::rename(file + suffix, aside + suffix, ec);
        }
        return aside;
    }

    // `reason` goes on screen, `detail` (with the path) into the log.
    void SetProblem(const std::string& reason, const std::string& detail) {
        problem = "Progress cannot be saved (" + reason + "); it is kept until the game closes";
        // The text holds only the latest problem, while the count grows with each one.
        ++problemCount;
        Log::Warn("prefs: " + detail);
    }

    // The file stopped taking writes: what it has committed and this action's writes go on in
    // memory, and the file is not touched again.
    void MoveToMemory(const std::string& reason) {
        std::string err;
        // SQLite rolls back by itself after some errors, such as a full disk, so a rollback is
        // sent only if a transaction is still open. It leaves just committed data to copy; the
        // action's own writes come from `pending`.
        if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK", err);
        if (!OpenMemory(db)) {
            Log::Error("prefs: cannot even keep the data in memory");
            return;
        }
        // The caller is still inside its grouped action, so a new transaction is begun in memory.
        // `txOpen` stays true, and Atomically later commits or rolls back this one instead.
        if (txOpen) {
            Exec("BEGIN", err);
            for (const Op& op : pending) Run(op);
        }
        SetProblem(reason, path + " cannot be written (" + reason +
                               "); this run keeps its progress in memory only and leaves the file as it was");
    }

    // Returns the step's code, SQLITE_DONE on success. The reset is needed before the statement
    // can be bound again, and clearing the bindings keeps one write's value out of the next.
    int Run(const Op& op) {
        sqlite3_stmt* s = op.kind == Op::Delete ? del : set;
        sqlite3_bind_text(s, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_TRANSIENT);
        if (op.kind == Op::SetInt) sqlite3_bind_int64(s, 2, op.number);
        if (op.kind == Op::SetText) sqlite3_bind_text(s, 2, op.text.data(), static_cast<int>(op.text.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    }

    // Must be called before the write it counts: with killAt 3, two steps complete and the process
    // dies ahead of the third. With 0 nothing matches, as counting starts at 1.
    void Step(const std::string& label) {
        ++writes;
        if (killAt < 0) return;
        Log::Debug("prefs: write " + std::to_string(writes) + " " + label);
        if (writes == killAt) std::raise(SIGKILL);
    }

    void Write(Op op) {
        if (!set) return Log::Error("prefs: write of " + op.key + " failed: no store");
        Step(op.key);
        warned.erase(op.key);
        // Recorded before it runs, so that if this very write fails, the replay in MoveToMemory
        // includes it.
        if (depth > 0) pending.push_back(op);
        if (Run(op) == SQLITE_DONE) return;
        // Copied now, because MoveToMemory closes the connection that owns the message.
        std::string reason = sqlite3_errmsg(db);
        if (inMemory) return Log::Error("prefs: write of " + op.key + " failed: " + reason);
        MoveToMemory(reason);
        // Outside a group nothing was recorded for replay, so the write is repeated here against
        // the memory store.
        if (depth == 0 && set && Run(op) != SQLITE_DONE) Log::Error("prefs: write of " + op.key + " failed: " + sqlite3_errmsg(db));
    }

    void WarnOnce(const std::string& key, const std::string& what) {
        if (!warned.insert(key).second) return;
        Log::Warn("prefs: " + key + " holds " + what + "; it reads as its default until the game writes it");
    }
};

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.path = path;
    m.killAt = KillAtWriteFromEnv();
    // Memory was asked for, so no problem is reported.
    if (path == ":memory:") {
        m.OpenMemory(nullptr);
        return;
    }
    std::string err;
    Impl::Opened r = m.Open(path, err);
    if (r == Impl::Opened::Ok) {
        // SQLite opens a write-protected file read-only even when asked for write access, so a
        // successful open does not show that writes will work. Switching now reports it before the
        // first write.
        if (sqlite3_db_readonly(m.db, "main") == 1) m.MoveToMemory("the file is read-only");
        return;
    }
    if (r == Impl::Opened::Damaged) {
        std::string aside = m.MoveAside(path);
        // Set once damage is found, whether or not a new file can then be started.
        m.recovered = true;
        std::string err2;
        if (!aside.empty() && m.Open(path, err2) == Impl::Opened::Ok) {
            Log::Warn("prefs: " + path + " could not be read (" + err + "); moved it to " + aside +
                      " and started an empty store");
            return;
        }
        // If the new store failed too, its error is the one that explains the move to memory. If
        // the file could not be moved, the first error stands.
        if (!err2.empty()) err = err2;
    }
    // Not damaged, or nowhere to start afresh: the file stays exactly as it is.
    bool read = m.ReadIntoMemory(path);
    if (!read) m.OpenMemory(nullptr);
    m.SetProblem(err, path + " cannot be used (" + err + "); " + (read ? "its data is read, but " : "") +
                          "this run keeps its progress in memory only and leaves the file as it is");
}

Prefs::~Prefs() {
    // Runs while impl_ still exists; its destructor closes the connection afterwards.
    Save();
}

int Prefs::GetInt(const std::string& key, int def) const {
    sqlite3_stmt* s = impl_->get;
    if (!s) return def;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int out = def;
    if (sqlite3_step(s) == SQLITE_ROW) {
        // The type is asked for before the value, as reading a value may convert it. A text "12"
        // therefore gives the default, not 12, and so does 3000000000, which is above INT_MAX.
        // Either is warned about once.
        const int type = sqlite3_column_type(s, 0);
        const int64_t v = sqlite3_column_int64(s, 0);
        if (type != SQLITE_INTEGER) impl_->WarnOnce(key, std::string("a ") + TypeName(type) + ", not a whole number");
        else if (v < INT_MIN || v > INT_MAX) impl_->WarnOnce(key, std::to_string(v) + ", out of range");
        else out = static_cast<int>(v);
    }
    // Also ends the read: a statement left on its row would keep a read transaction open.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* s = impl_->get;
    if (!s) return def;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string out = def;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const int type = sqlite3_column_type(s, 0);
        if (type == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            // The bytes are counted after the text is fetched, so the length matches that form.
            // Using the length rather than a terminator keeps embedded zero bytes.
            out.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        } else {
            impl_->WarnOnce(key, std::string("a ") + TypeName(type) + ", not text");
        }
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

// Reports what is stored, whatever its type, without warnings or defaults. Text and blob bytes
// both go into `text`; a missing key leaves the Value as constructed.
Prefs::Value Prefs::Peek(const std::string& key) const {
    Value out;
    sqlite3_stmt* s = impl_->get;
    if (!s) return out;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) {
        switch (sqlite3_column_type(s, 0)) {
            case SQLITE_INTEGER: out.kind = Value::Integer; out.integer = sqlite3_column_int64(s, 0); break;
            case SQLITE_FLOAT: out.kind = Value::Real; out.real = sqlite3_column_double(s, 0); break;
            case SQLITE_TEXT: out.kind = Value::Text; break;
            default: out.kind = Value::Blob; break;
        }
        if (out.kind == Value::Text || out.kind == Value::Blob) {
            const void* p = out.kind == Value::Text ? static_cast<const void*>(sqlite3_column_text(s, 0)) : sqlite3_column_blob(s, 0);
            // SQLite returns a null pointer for a blob of zero length, in which case `text` stays
            // empty.
            if (p) out.text.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        }
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

void Prefs::SetInt(const std::string& key, int value) {
    impl_->Write({Impl::Op::SetInt, key, value, {}});
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    impl_->Write({Impl::Op::SetText, key, 0, value});
}

// Looks only for the row, so it can be true for a key whose value GetInt or GetString would
// replace with the default.
bool Prefs::HasKey(const std::string& key) const {
    sqlite3_stmt* s = impl_->get;
    if (!s) return false;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool has = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return has;
}

void Prefs::DeleteKey(const std::string& key) {
    // Deleting a key that is not there succeeds, and still counts as a write step.
    impl_->Write({Impl::Op::Delete, key, 0, {}});
}

void Prefs::Atomically(const std::function<void()>& writes) {
    Impl& m = *impl_;
    std::string err;
    // Only the outermost call begins a transaction; nested calls join it. IMMEDIATE takes the
    // write lock at once, so a conflict shows here and not midway through the writes. If the begin
    // fails, the writes still run, each committing by itself.
    if (m.depth++ == 0 && m.db) {
        m.pending.clear();
        m.txOpen = m.Exec("BEGIN IMMEDIATE", err);
        if (!m.txOpen) Log::Error("prefs: cannot group writes: " + err);
    }
    try {
        writes();
    } catch (...) {
        // Only the outermost call rolls back. If a nested call throws and the outer function
        // catches it, the nested writes made so far stay in the transaction.
        if (--m.depth == 0 && m.txOpen) {
            m.Exec("ROLLBACK", err);
            m.txOpen = false;
        }
        throw;
    }
    // A nested call going from depth 2 to 1 returns here and leaves the commit to the outer one.
    if (--m.depth > 0 || !m.txOpen) return;
    m.Step("commit");
    if (!m.Exec("COMMIT", err)) {
        if (m.inMemory) {
            Log::Error("prefs: commit failed: " + err);
            m.Exec("ROLLBACK", err);
        } else {
            // The move replays the recorded writes inside a new memory transaction, which the
            // second COMMIT then completes.
            m.MoveToMemory(err);
            if (!m.Exec("COMMIT", err)) Log::Error("prefs: commit failed: " + err);
        }
    }
    m.txOpen = false;
    m.pending.clear();
}

void Prefs::Save() {
    // A memory store has no log to fold in. For a file, the checkpoint copies the log into the
    // main file and cuts the log to zero length. The values are already committed by then, so a
    // failure is only a warning.
    if (!impl_->db || impl_->inMemory) return;
    std::string err;
    if (!impl_->Exec("PRAGMA wal_checkpoint(TRUNCATE)", err)) Log::Warn("prefs: checkpoint failed: " + err);
}

bool Prefs::WasRecovered() const { return impl_->recovered; }

const std::string& Prefs::Problem() const { return impl_->problem; }

int Prefs::ProblemCount() const { return impl_->problemCount; }

const std::string& Prefs::Path() const { return impl_->path; }

Prefs& Prefs::Get() { return Engine::Current().prefs(); }

}  // namespace eng
