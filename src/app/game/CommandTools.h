#pragma once

#include <filesystem>
#include <string>

namespace app {

// A new folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A whole decimal argument within lo..hi.
bool ParseInt(const char* text, long lo, long hi, long& out);

}  // namespace app
