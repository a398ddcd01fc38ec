#include "Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "Engine.h"
#include "Log.h"

namespace eng {

namespace {

int64_t UtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Prefs::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    bool recovered = false;
    int lastCode = SQLITE_OK;

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** s : {&get, &set, &del}) {
            if (*s) sqlite3_finalize(*s);
            *s = nullptr;
        }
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

    // Opens the file as a store and checks that it reads; false (with the reason) otherwise.
    bool Open(const std::string& file, std::string& err) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            err = db ? sqlite3_errmsg(db) : "cannot open";
            Close();
            return false;
        }
        sqlite3_busy_timeout(db, 2000);
        bool ok = Exec("PRAGMA journal_mode=WAL", err) && Exec("PRAGMA synchronous=NORMAL", err) &&
                  Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", err);
        if (ok) {
            // A damaged file often opens fine and only fails when pages are read.
            sqlite3_stmt* check = nullptr;
            ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK;
            if (ok) {
                ok = sqlite3_step(check) == SQLITE_ROW &&
                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
                if (!ok) err = "integrity check failed";
            } else {
                err = sqlite3_errmsg(db);
            }
            sqlite3_finalize(check);
        }
        if (ok) ok = Prepare(err);
        if (!ok) Close();
        return ok;
    }

    bool Prepare(std::string& err) {
        const char* sqls[] = {
            "SELECT value, typeof(value) FROM prefs WHERE key = ?1",
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            "DELETE FROM prefs WHERE key = ?1",
        };
        sqlite3_stmt** outs[] = {&get, &set, &del};
        for (int i = 0; i < 3; ++i) {
            if (sqlite3_prepare_v3(db, sqls[i], -1, SQLITE_PREPARE_PERSISTENT, outs[i], nullptr) != SQLITE_OK) {
                err = sqlite3_errmsg(db);
                return false;
            }
        }
        return true;
    }

    // Moves the unreadable file (and its journal files) aside; it is kept for inspection.
    std::string MoveAside(const std::string& file) {
        std::string aside = file + ".corrupt-" + std::to_string(UtcSeconds());
        std::error_code ec;
        for (int n = 1; std::filesystem::exists(aside, ec); ++n)
            aside = file + ".corrupt-" + std::to_string(UtcSeconds()) + "-" + std::to_string(n);
        std::filesystem::rename(file, aside, ec);
        if (ec) return "";
        for (const char* suffix : {"-wal", "-shm"}) {
            if (std::filesystem::exists(file + suffix, ec)) std::filesystem::rename(file + suffix, aside + suffix, ec);
        }
        return aside;
    }

    void Fail(const char* what) const {
        Log::Error(std::string("prefs: ") + what + " failed: " + (db ? sqlite3_errmsg(db) : "no store"));
    }
};

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    std::string err;
    if (impl_->Open(path, err)) return;
    std::error_code ec;
    // A store held by another process is busy, not broken: never move it aside.
    bool busy = (impl_->lastCode & 0xff) == SQLITE_BUSY || (impl_->lastCode & 0xff) == SQLITE_LOCKED;
    if (!busy && std::filesystem::exists(path, ec)) {
        std::string aside = impl_->MoveAside(path);
        impl_->recovered = true;
        if (!aside.empty() && impl_->Open(path, err)) {
            Log::Warn("prefs: " + path + " could not be read (" + err + "); moved it to " + aside +
                      " and started an empty store");
            return;
        }
    }
    // Last resort: keep the game playable with a store that lives for this run only.
    std::string err2;
    if (!impl_->Open(":memory:", err2)) return;
    Log::Warn("prefs: " + path + " cannot be used (" + err + "); this run keeps its data in memory only");
}

Prefs::~Prefs() {
    Save();
}

int Prefs::GetInt(const std::string& key, int def) const {
    sqlite3_stmt* s = impl_->get;
    if (!s) return def;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int out = def;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER)
        out = static_cast<int>(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    sqlite3_stmt* s = impl_->get;
    if (!s) return def;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string out = def;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_TEXT) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

void Prefs::SetInt(const std::string& key, int value) {
    sqlite3_stmt* s = impl_->set;
    if (!s) return impl_->Fail("SetInt");
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, value);
    if (sqlite3_step(s) != SQLITE_DONE) impl_->Fail(("SetInt " + key).c_str());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* s = impl_->set;
    if (!s) return impl_->Fail("SetString");
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) impl_->Fail(("SetString " + key).c_str());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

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
    sqlite3_stmt* s = impl_->del;
    if (!s) return impl_->Fail("DeleteKey");
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) impl_->Fail(("DeleteKey " + key).c_str());
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
}

void Prefs::Save() {
    if (!impl_->db) return;
    std::string err;
    if (!impl_->Exec("PRAGMA wal_checkpoint(TRUNCATE)", err)) Log::Warn("prefs: checkpoint failed: " + err);
}

bool Prefs::WasRecovered() const { return impl_->recovered; }

const std::string& Prefs::Path() const { return impl_->path; }

Prefs& Prefs::Get() { return Engine::Current().prefs(); }

}  // namespace eng
