// kestramole_stress clerk NUMBER FOLDER END     one clerk at work until END (seconds since 1970)
// kestramole_stress verdict FOLDER CLIENT_KILLS SERVER_KILLS
//                                               checks the journals in FOLDER against the database
#include "tests/stress/clerk.h"
#include "tests/stress/verdict.h"

#include <fmt/format.h>

#include <exception>
#include <string>

int main(int argc, char** argv)
try {
    using namespace kestramole::stress;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "clerk" && argc == 5) {
        const auto end = std::chrono::system_clock::time_point{std::chrono::seconds{std::stoll(argv[4])}};
        runClerk(std::stoi(argv[2]), argv[3], end);
        return 0;
    }
    if (mode == "verdict" && argc == 5) return giveVerdict(argv[2], {std::stoi(argv[3]), std::stoi(argv[4])});
    fmt::print(stderr, "Usage: {} clerk NUMBER FOLDER END | verdict FOLDER CLIENT_KILLS SERVER_KILLS\n",
               argv[0]);
    return 2;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
