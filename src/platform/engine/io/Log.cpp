/*
 * Routes Debug calls to the current game's log, or straight to stderr when no game is current.
 * Log::Write then serves the console and the subscribers independently.
 */
#include "platform/engine/io/Log.h"

#include <cstdio>

#include "platform/engine/core/Game.h"

namespace engine {

namespace {
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

void Console(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

void ToCurrent(LogLevel level, std::string_view message) {
    if (Game* g = Game::CurrentOrNull()) {
        g->log().Write(level, message);
    } else {
        Console(level, message);
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    // Relies on LogLevel being declared in rising severity; the level filters the console alone.
    if (console_ && level >= consoleLevel_) Console(level, message);
    // The check spares building a string when nobody listens.
    if (!logMessageReceived.empty()) logMessageReceived.Raise(level, std::string(message));
}

void Debug::Log(std::string_view message) {
    ToCurrent(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    ToCurrent(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    ToCurrent(LogLevel::Error, message);
}

}  // namespace engine
