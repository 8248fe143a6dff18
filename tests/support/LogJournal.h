// Captures the plug-in's log lines for a test: installs a logger on HostLogger whose
// sink appends "debug|text" or "critical|text" to a journal that other test doubles can
// share, so the order of log lines and events can be checked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include "shell/HostLogger.h"

class JournalSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit JournalSink(std::vector<std::string>& journal) : journal(journal) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        const auto level = spdlog::level::to_string_view(message.level);
        journal.push_back(std::string(level.data(), level.size()) + "|" +
                          std::string(message.payload.data(), message.payload.size()));
    }
    void flush_() override {}

private:
    std::vector<std::string>& journal;
};

class LogJournal {
public:
    explicit LogJournal(spdlog::level::level_enum level = spdlog::level::trace) {
        HostLogger = std::make_shared<spdlog::logger>("journal",
                                                      std::make_shared<JournalSink>(lines));
        HostLogger->set_level(level);
    }
    ~LogJournal() { HostLogger.reset(); }

    std::vector<std::string> lines;
};
