#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace engine {

// Stored key-value preferences. Plain keys live in one file of the data folder; keys marked
// protected live in a second store readable only by the user. Changes are kept in memory and
// written by Flush, which the game calls at the end of every frame and when it quits or ends:
// the changes of one frame cost one write per store. A change that must survive a crash in the
// same frame (a login, a logout) is followed by a Flush of its own. Each write replaces the file
// atomically (temporary file, synced, then renamed), so a crash leaves the last complete file.
class Prefs {
  public:
    explicit Prefs(std::filesystem::path folder);
    ~Prefs();  // writes what is pending
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // A key of another type reads as the default.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Clears both stores.
    void DeleteAll();

    // From now on the key is kept in the protected store (a value already in the plain store
    // moves there).
    void MarkProtected(const std::string& key);
    bool IsProtected(const std::string& key) const { return protected_.count(key) > 0; }

    // Writes the stores changed since the last flush (at once: the next start reads them);
    // nothing when none changed.
    void Flush();
    bool pending() const { return plainDirty_ || secureDirty_; }
    // Files written so far (for tests and diagnostics).
    std::size_t fileWrites() const { return fileWrites_; }

    std::filesystem::path plainFile() const { return folder_ / "prefs.json"; }
    std::filesystem::path protectedFile() const { return folder_ / "protected" / "prefs.json"; }

  private:
    struct Stores;  // the two JSON stores, kept out of this header
    void MarkChanged(bool secure) { (secure ? secureDirty_ : plainDirty_) = true; }
    void Save(bool secure);

    std::filesystem::path folder_;
    std::unique_ptr<Stores> stores_;
    std::set<std::string, std::less<>> protected_;
    bool plainDirty_ = false;
    bool secureDirty_ = false;
    std::size_t fileWrites_ = 0;
};

}  // namespace engine
