#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Configuration values by dotted key ("backend.site"). Read from settings.toml in the data
// folder; an environment variable REGATTA_<KEY> (dots as underscores, upper case) overrides
// the file; Set overrides both (tests, command lines).
class Settings {
  public:
    Settings() = default;
    // Loads the file if it exists; a malformed file is reported and ignored.
    void LoadFile(const std::filesystem::path& file);

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, const std::string& def) const;
    void Set(const std::string& key, const std::string& value) { overrides_[key] = value; }

    static std::string EnvName(std::string_view key);

  private:
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine
