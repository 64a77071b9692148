/*
 * Finds text resources under the assets folder and reads and writes whole files in binary mode, so
 * line endings pass unchanged. Failures come back as an empty optional or false.
 */
#include "platform/engine/io/Files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

Files::Files(fs::path dataFolder, fs::path assetsFolder)
    : data_(std::move(dataFolder)), assets_(std::move(assetsFolder)) {
    std::error_code ec;
    fs::create_directories(data_, ec);
}

std::optional<std::string> Files::LoadTextResource(const std::string& name) const {
    // A leading '/' would make the path join below drop assets_ altogether; ".." is refused
    // anywhere, even inside a name such as "a..b".
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        return std::nullopt;
    }
    // The exact name wins over the added extensions, and .json over .txt.
    for (const char* ext : {"", ".json", ".txt"}) {
        fs::path p = assets_ / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return ReadText(p);
    }
    return std::nullopt;
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Files::WriteText(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

fs::path Files::DefaultDataFolder(const std::string& app) {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / app;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / app;
    }
    return fs::temp_directory_path() / app;
}

std::filesystem::path Files::BuiltInAssetsFolder() {
    return REGATTA_ASSETS_DIR;
}

}  // namespace engine
