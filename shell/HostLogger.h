// The host's logger and the plug-in's two kinds of log line. Every line is
// "[Strategy] " followed by its parts joined without separators; nothing is composed
// unless the logger is set and its level lets the line through.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/logger.h>
#include <wx/string.h>

extern std::shared_ptr<spdlog::logger> HostLogger;

namespace logparts {

inline void Append(std::string& line, const char* part) {
    if (part)
        line += part;
}
inline void Append(std::string& line, std::string_view part) { line += part; }
inline void Append(std::string& line, const std::string& part) { line += part; }
inline void Append(std::string& line, const wxString& part) {
    line += static_cast<const char*>(part.mb_str());
}

}  // namespace logparts

inline bool LogLevelOpen(spdlog::level::level_enum level) {
    const spdlog::logger* logger = HostLogger.get();
    return logger && logger->should_log(level);
}

template <typename... Parts>
void LogLine(spdlog::level::level_enum level, const Parts&... parts) {
    if (!LogLevelOpen(level))
        return;
    std::string line = "[Strategy] ";
    using logparts::Append;
    (Append(line, parts), ...);
    // The text goes out as the message itself, never as a format string: scripts log
    // arbitrary text.
    HostLogger->log(level, spdlog::string_view_t(line.data(), line.size()));
}

template <typename... Parts>
void LogDebug(const Parts&... parts) {
    LogLine(spdlog::level::debug, parts...);
}

template <typename... Parts>
void LogCritical(const Parts&... parts) {
    LogLine(spdlog::level::critical, parts...);
}
