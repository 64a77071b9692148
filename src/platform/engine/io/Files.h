#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The application's persistent data folder and its text resources (assets/).
class Files {
  public:
    Files(std::filesystem::path dataFolder, std::filesystem::path assetsFolder);

    const std::filesystem::path& persistentDataPath() const { return data_; }
    const std::filesystem::path& assetsPath() const { return assets_; }

    // A text resource by name: "quiz" finds assets/quiz, assets/quiz.json or assets/quiz.txt.
    std::optional<std::string> LoadTextResource(const std::string& name) const;

    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    // Writes through a temporary file and a rename; false on failure.
    static bool WriteText(const std::filesystem::path& file, const std::string& text);

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
    static std::filesystem::path DefaultDataFolder(const std::string& app);
    // The source tree's assets/, baked in at build time for the tests and headless tools.
    static std::filesystem::path BuiltInAssetsFolder();

  private:
    std::filesystem::path data_;
    std::filesystem::path assets_;
};

}  // namespace engine
