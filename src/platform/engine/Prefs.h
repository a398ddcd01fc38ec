// The preferences store: integers and strings by key in one SQLite table
//   prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
// Write-through: a setter returns after its write is committed to the WAL journal
// (synchronous=NORMAL), so a killed process loses no acknowledged write; only a power cut can
// lose the last writes before the next checkpoint, and never corrupts the file.
// A file that cannot be opened or read as a store is renamed aside to
// "<file>.corrupt-<utc seconds>" (never deleted); the store starts empty and one warning line
// says so.
//   eng::Prefs prefs(dataDir + "/prefs.sqlite3");
//   prefs.SetInt("gem", 40);  prefs.GetInt("gem", 0);  prefs.GetString("userName", "Player");
#pragma once
#include <memory>
#include <string>

namespace eng {

class Prefs {
public:
    explicit Prefs(const std::string& path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    // A value of the other type, or a missing key, yields the default.
    int GetInt(const std::string& key, int def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Checkpoints the journal into the main file (called at quit). Writes are durable without it.
    void Save();
    // True when the file had to be moved aside at open.
    bool WasRecovered() const;
    const std::string& Path() const;
    static Prefs& Get();   // the engine's store
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
