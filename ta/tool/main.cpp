// ta-run: runs indicator cases over a series, or benchmarks every function.
//   ta-run SERIES.csv CASES.txt   one result line per case
//   ta-run --bench [BARS]         nanoseconds per bar per function
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "bench.h"
#include "cases.h"
#include "registry.h"
#include "runner.h"
#include "series.h"

namespace {

// With the target of 4e6 bars per function, this default gives 40 timed repetitions each.
constexpr int kDefaultBenchBars = 100000;

// Exit code 2 marks misuse, distinct from the 1 returned for failed cases or errors.
int usage() {
    std::cerr << "usage: ta-run SERIES.csv CASES.txt\n"
                 "       ta-run --bench [BARS]\n";
    return 2;
}

// Both files are opened before anything is read, and a line is printed for every case even when it
// fails. The exit code is 1 when any case did not run; output values are not checked here.
int runCases(const char* seriesPath, const char* casesPath) {
    std::ifstream seriesFile(seriesPath);
    if (!seriesFile) {
        std::cerr << "ta-run: cannot open " << seriesPath << '\n';
        return 1;
    }
    std::ifstream casesFile(casesPath);
    if (!casesFile) {
        std::cerr << "ta-run: cannot open " << casesPath << '\n';
        return 1;
    }
    const ta::tool::Series series = ta::tool::Series::read(seriesFile);
    const ta::tool::Registry registry = ta::tool::buildRegistry();
    int failures = 0;
    for (const std::string& line : ta::tool::readLines(casesFile)) {
        const ta::tool::Outcome outcome = ta::tool::runCase(registry, series, line);
        if (outcome.status != ta::tool::Outcome::Status::Ran) ++failures;
        std::cout << ta::tool::formatOutcome(line, outcome) << '\n';
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // --bench is recognised only as the first argument, with at most one more argument for the
        // bar count.
        if (argc >= 2 && std::string(argv[1]) == "--bench") {
            if (argc > 3) return usage();
            int bars = kDefaultBenchBars;
            if (argc == 3) {
                char* end = nullptr;
                const long parsed = std::strtol(argv[2], &end, 10);
                // The whole argument must be a number from 1 to 100000000, so "12k", "" and "0"
                // all print usage.
                if (end == argv[2] || *end != '\0' || parsed < 1 || parsed > 100000000)
                    return usage();
                bars = static_cast<int>(parsed);
            }
            ta::tool::runBenchmark(ta::tool::buildRegistry(), bars, std::cout);
            return 0;
        }
        if (argc != 3) return usage();
        return runCases(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "ta-run: " << error.what() << '\n';
        return 1;
    }
}
