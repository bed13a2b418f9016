#include "benchmarks/benchmark.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

namespace kestramole {
namespace {

std::map<std::string, std::function<void()>>& benchmarks()
{
    static std::map<std::string, std::function<void()>> all;
    return all;
}

/// Rows printed so far: a benchmark that adds none has measured nothing.
int rowsPrinted = 0;

} // namespace

Benchmark::Benchmark(std::string name, std::function<void()> measure)
{
    benchmarks().emplace(std::move(name), std::move(measure));
}

double millisecondsOf(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now() - start}.count();
}

void report(std::string_view name, double value)
{
    fmt::print("{}\t{:.1f}\n", name, value);
    std::fflush(stdout);
    ++rowsPrinted;
}

void reportMedian(std::string_view name, std::vector<double> samples)
{
    if (samples.empty()) throw std::runtime_error{fmt::format("{} took no sample.", name)};
    std::ranges::sort(samples);
    // The machine may be busy with other work: the spread says how far the median can be trusted.
    fmt::print(stderr, "{}: {} samples from {:.1f} to {:.1f}\n", name, samples.size(), samples.front(),
               samples.back());
    report(name, samples.at(samples.size() / 2));
}

} // namespace kestramole

// A figure that is missing or wrong fails the run with its name, so that a run that prints fewer rows is
// never taken for a good one; the other benchmarks still run.
int main(int argc, char** argv)
{
    using namespace kestramole;
    const std::string_view prefix = argc < 2 ? "" : argv[1];
    int run = 0;
    std::vector<std::string> failed;
    for (const auto& [name, measure] : benchmarks()) {
        if (!name.starts_with(prefix)) continue;
        ++run;
        const int before = rowsPrinted;
        try {
            measure();
            if (rowsPrinted == before) throw std::runtime_error{"it printed no figure."};
        } catch (const std::exception& error) {
            fmt::print(stderr, "benchmark {} failed: {}\n", name, error.what());
            failed.push_back(name);
        }
    }
    if (run == 0) {
        fmt::print(stderr, "No benchmark's name starts with \"{}\".\n", prefix);
        return 1;
    }
    if (failed.empty()) return 0;
    fmt::print(stderr, "{} of {} benchmarks failed:", failed.size(), run);
    for (const auto& name : failed) fmt::print(stderr, " {}", name);
    fmt::print(stderr, "\n");
    return 1;
}
