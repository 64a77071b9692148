// settings.toml and the preference files, as a user or a crash may leave them.
#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/engine/io/Prefs.h"
#include "platform/engine/io/Settings.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = fs::temp_directory_path() / "regatta-fuzz-settings";
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "settings.toml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings settings;
    settings.LoadFile(folder / "settings.toml");
    (void)settings.Get("backend.site");

    fs::copy_file(folder / "settings.toml", folder / "prefs.json",
                  fs::copy_options::overwrite_existing);
    engine::Prefs prefs(folder);
    (void)prefs.GetString("lang");
    (void)prefs.GetInt("unreadMessages");
    (void)prefs.GetFloat("difficultyLevel");
    return 0;
}
