// What reading the terminal's layout file costs at 256 KiB and at 1 MiB of each construct
// that the reader steps over: in time linear in the size, four times the text takes four
// times as long, the same time per byte.
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/property_tree/ptree.hpp>

#include "LayoutTexts.h"
#include "host/terminal/XmlTree.h"

namespace {

// The deepest nesting the terminal's store reads.
constexpr std::size_t MOST_LEVELS = 64;

void ReadLayout(benchmark::State& state, const LayoutConstruct* construct) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    const std::string text = LayoutText(*construct, bytes);
    // The first reading takes fresh memory from the system, which a virtual machine may
    // charge many times over: it is left out of the timing.
    {
        boost::property_tree::ptree tree;
        std::string problem;
        ReadXmlTree(text, MOST_LEVELS, tree, problem);
    }
    for (auto _ : state) {
        boost::property_tree::ptree tree;
        std::string problem;
        if (ReadXmlTree(text, MOST_LEVELS, tree, problem) != construct->read) {
            state.SkipWithError(("unexpected outcome: " + problem).c_str());
            break;
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// A benchmark's name may not hold blanks that a filter would have to quote.
std::string Named(const char* construct) {
    std::string name = std::string("ReadLayout/") + construct;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    for (const LayoutConstruct& construct : LAYOUT_CONSTRUCTS)
        benchmark::RegisterBenchmark(Named(construct.name).c_str(), ReadLayout, &construct)
            ->ArgName("KiB")
            ->Arg(256)
            ->Arg(1024)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
