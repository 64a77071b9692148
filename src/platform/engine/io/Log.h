#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's debug log: lines go to the console (unless turned off) and to every subscriber.
class Log {
  public:
    void Write(LogLevel level, std::string_view message);
    void Info(std::string_view m) { Write(LogLevel::Info, m); }
    void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    void Error(std::string_view m) { Write(LogLevel::Error, m); }

    void SetConsole(bool on) { console_ = on; }
    // Minimum level written to the console; subscribers get every line.
    void SetConsoleLevel(LogLevel level) { consoleLevel_ = level; }

    Event<void(LogLevel, const std::string&)> logMessageReceived;

  private:
    bool console_ = true;
    LogLevel consoleLevel_ = LogLevel::Info;
};

// Writes to the current game's log (or the console when no game is current).
struct Debug {
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

}  // namespace engine
