// The preferences store: integers and strings by key in one SQLite table
//   prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)
// Write-through: a setter returns after its write is committed to the WAL journal
// (synchronous=NORMAL), so a killed process loses no acknowledged write; only a power cut can
// lose the last writes before the next checkpoint, and never corrupts the file.
// Atomically() groups the writes of one player action into one commit: a kill or a failed write
// leaves all of them or none.
// Only a file SQLite calls damaged is renamed aside to "<file>.corrupt-<utc seconds>" (never
// deleted) and replaced by an empty store. A file that cannot be opened or written for any other
// reason (full disk, no permission, a folder in the way, a long path) is left exactly as it is:
// whatever of it reads is copied into memory, the run plays on there, and Problem() says why.
// A value of the wrong type or out of range reads as the default and is logged once per key;
// the stored value stays until the game writes that key.
//   eng::Prefs prefs(dataDir + "/prefs.sqlite3");
//   prefs.SetInt("gem", 40);  prefs.GetInt("gem", 0);  prefs.GetString("userName", "Player");
//   prefs.Atomically([&] { prefs.SetInt("gem", 0); prefs.SetString("skinData", "11"); });
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Prefs {
public:
    explicit Prefs(const std::string& path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    // A missing key yields the default; so does a value of the other type or outside int.
    int GetInt(const std::string& key, int def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Runs `writes` so that they commit together (nested calls join the outer one).
    void Atomically(const std::function<void()>& writes);
    // A stored value as it is, for inspection (automation): its SQLite type and text or number.
    struct Value {
        enum Kind { None, Integer, Real, Text, Blob } kind = None;
        int64_t integer = 0;
        double real = 0;
        std::string text;
    };
    Value Peek(const std::string& key) const;
    // Checkpoints the journal into the main file (called at quit). Writes are durable without it.
    void Save();
    // True when the file had to be moved aside at open.
    bool WasRecovered() const;
    // For the player: why this run cannot keep its progress in the file ("" while it can).
    // ProblemCount() grows with each new problem so that a screen can tell the player once.
    const std::string& Problem() const;
    int ProblemCount() const;
    const std::string& Path() const;
    static Prefs& Get();   // the engine's store
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
