// The warnings that GTK and GLib log while a recorder is alive, read by the test that
// made it. Every message still goes to standard error as before.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/ToolkitFunctions.h"

class ToolkitWarnings {
public:
    // False when the process has no GLib to listen to.
    ToolkitWarnings() { listening = Listen(); }
    ~ToolkitWarnings() {
        std::lock_guard<std::mutex> hold(Lock());
        Current() = nullptr;
    }
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    bool Listening() const { return listening; }

    // The texts of the warnings and critical messages logged so far.
    std::vector<std::string> Texts() const {
        std::lock_guard<std::mutex> hold(Lock());
        return texts;
    }

private:
    // GLib's structured log field and the levels recorded.
    struct Field {
        const char* key;
        const void* value;
        ssize_t length;
    };
    static constexpr int CRITICAL = 1 << 3;
    static constexpr int WARNING = 1 << 4;
    using Writer = int (*)(int level, const Field* fields, size_t count, void* data);
    using SetWriter = void (*)(Writer writer, void* data, void (*release)(void*));

    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static ToolkitWarnings*& Current() {
        static ToolkitWarnings* current = nullptr;
        return current;
    }

    // GLib takes one writer for the life of the process: it is set once, and records
    // into whichever recorder is alive.
    static Writer Standard() {
        static const Writer standard = FindToolkitFunction<Writer>("g_log_writer_default");
        return standard;
    }

    bool Listen() {
        static const bool set = [] {
            const auto setWriter = FindToolkitFunction<SetWriter>("g_log_set_writer_func");
            if (!setWriter || !Standard())
                return false;
            setWriter(&Write, nullptr, nullptr);
            return true;
        }();
        std::lock_guard<std::mutex> hold(Lock());
        Current() = this;
        return set;
    }

    static int Write(int level, const Field* fields, size_t count, void* data) {
        if (level & (CRITICAL | WARNING)) {
            std::lock_guard<std::mutex> hold(Lock());
            if (ToolkitWarnings* recorder = Current())
                for (size_t i = 0; i < count; ++i)
                    if (std::string(fields[i].key) == "MESSAGE" && fields[i].value)
                        recorder->texts.push_back(
                            fields[i].length < 0
                                ? std::string(static_cast<const char*>(fields[i].value))
                                : std::string(static_cast<const char*>(fields[i].value),
                                              static_cast<size_t>(fields[i].length)));
        }
        return Standard()(level, fields, count, data);
    }

    bool listening = false;
    std::vector<std::string> texts;
};
