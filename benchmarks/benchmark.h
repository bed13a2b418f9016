#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestramole {

/// A named measurement for ./bench. Defining one at namespace scope enters it.
struct Benchmark {
    Benchmark(std::string name, std::function<void()> measure);
};

double millisecondsOf(const std::function<void()>& action);

/// Prints the row `name<TAB>value`, for a figure that is counted or taken once.
void report(std::string_view name, double value);

/// Prints the row `name<TAB>median of the samples`.
void reportMedian(std::string_view name, std::vector<double> samples);

} // namespace kestramole
