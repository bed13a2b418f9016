#include "benchmarks/benchmark.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace kestramole {
namespace {

std::map<std::string, std::function<void()>>& benchmarks()
{
    static std::map<std::string, std::function<void()>> all;
    return all;
}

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
}

void reportMedian(std::string_view name, std::vector<double> samples)
{
    std::ranges::sort(samples);
    // The machine may be busy with other work: the spread says how far the median can be trusted.
    fmt::print(stderr, "{}: {} samples from {:.1f} to {:.1f}\n", name, samples.size(), samples.front(),
               samples.back());
    report(name, samples.at(samples.size() / 2));
}

} // namespace kestramole

int main(int argc, char** argv)
try {
    for (const auto& [name, measure] : kestramole::benchmarks())
        if (argc < 2 || name.starts_with(argv[1])) measure();
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
