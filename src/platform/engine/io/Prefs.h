#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Stored key-value preferences. Plain keys live in one file of the data folder; keys marked
// protected live in a second store readable only by the user. Every change is written at
// once, atomically (temporary file, then rename).
class Prefs {
  public:
    explicit Prefs(std::filesystem::path folder);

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

    std::filesystem::path plainFile() const { return folder_ / "prefs.json"; }
    std::filesystem::path protectedFile() const { return folder_ / "protected" / "prefs.json"; }

  private:
    using Value = std::variant<std::string, int, float>;
    nlohmann::json& StoreFor(const std::string& key);
    const nlohmann::json& StoreFor(const std::string& key) const;
    void Set(const std::string& key, nlohmann::json entry);
    const nlohmann::json* Find(const std::string& key) const;
    void Save(bool secure);

    std::filesystem::path folder_;
    nlohmann::json plain_ = nlohmann::json::object();
    nlohmann::json secure_ = nlohmann::json::object();
    std::set<std::string, std::less<>> protected_;
};

}  // namespace engine
