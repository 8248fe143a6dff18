// Log lines: prefix, joined parts, and nothing composed below the logger's level.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include "shell/HostLogger.h"

namespace {

// A part that counts how often the logger composed it.
struct CountingPart {
    mutable int* composed;
};
// Runs each time a CountingPart is composed into a line. It bumps the counter the test reads and
// appends "counted".
void Append(std::string& line, const CountingPart& part) {
    ++*part.composed;
    line += "counted";
}

class HostLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern %l|%v writes the level name, a bar and the message, for example
        // "debug|[Strategy] ...".
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(out);
        sink->set_pattern("%l|%v");
        // Replaces the global logger that the Log functions write through. TearDown clears it
        // again after each test.
        HostLogger = std::make_shared<spdlog::logger>("test", sink);
    }
    void TearDown() override { HostLogger.reset(); }

    std::ostringstream out;
};

TEST_F(HostLoggerTest, LineIsPrefixAndPartsWithoutSeparators) {
    HostLogger->set_level(spdlog::level::trace);
    const char* absent = nullptr;
    // The null char pointer adds nothing, and the string and wxString parts are appended with no
    // separator between parts.
    LogCritical("failed to local lua script ", absent, std::string("boom"), wxString("!"));
    EXPECT_EQ(out.str(), "critical|[Strategy] failed to local lua script boom!\n");
}

TEST_F(HostLoggerTest, TextIsNeverAFormatString) {
    HostLogger->set_level(spdlog::level::debug);
    // Braces and percent signs come out as written, so the text is not treated as a format.
    LogDebug("{} {:d} %s");
    EXPECT_EQ(out.str(), "debug|[Strategy] {} {:d} %s\n");
}

TEST_F(HostLoggerTest, LevelGatesComposition) {
    const struct {
        spdlog::level::level_enum loggerLevel;
        bool debugOut, criticalOut;
    } cases[] = {
        {spdlog::level::trace, true, true},  {spdlog::level::debug, true, true},
        {spdlog::level::info, false, true},  {spdlog::level::err, false, true},
        {spdlog::level::critical, false, true}, {spdlog::level::off, false, false},
    };
    // Debug lines appear only at trace and debug. Critical lines appear at every level but off.
    for (const auto& c : cases) {
        HostLogger->set_level(c.loggerLevel);
        int composed = 0;
        out.str("");
        LogDebug(CountingPart{&composed});
        // A count of 0 shows that a filtered line was not even composed, not merely left
        // unwritten.
        EXPECT_EQ(composed, c.debugOut ? 1 : 0) << c.loggerLevel;
        EXPECT_EQ(out.str().empty(), !c.debugOut) << c.loggerLevel;

        composed = 0;
        out.str("");
        LogCritical(CountingPart{&composed});
        EXPECT_EQ(composed, c.criticalOut ? 1 : 0) << c.loggerLevel;
        EXPECT_EQ(out.str().empty(), !c.criticalOut) << c.loggerLevel;
    }
}

TEST_F(HostLoggerTest, NoLoggerDropsTheLine) {
    HostLogger.reset();
    int composed = 0;
    // With no logger at all, LogCritical returns without composing the part.
    LogCritical(CountingPart{&composed});
    EXPECT_EQ(composed, 0);
}

}  // namespace
