#include "benchmarks/benchmark.h"
#include "host/company_database.h"
#include "host/private_cluster.h"
#include "platform/data/connection.h"
#include "platform/values/share_folder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A clerk starts the program on a data folder that an earlier day left: the private server is started
// again, and the time runs until the sign-in window is on the screen. The screen is a virtual one of the
// benchmark's own, on which a window counts as shown once it is mapped under its title.

namespace kestramole {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto signInTitle = "^Kestramole - Sign In$";

/// A child process, ended and reaped when it goes out of scope.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
          int outputTo = -1)
    {
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (outputTo >= 0) {
            posix_spawn_file_actions_adddup2(&actions, outputTo, STDOUT_FILENO);
            posix_spawn_file_actions_adddup2(&actions, outputTo, STDERR_FILENO);
        }
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            throw std::runtime_error{fmt::format("{} cannot be started: {}", arguments[0], strerror(failed))};
    }
    Child(const Child&) = delete;
    ~Child() { end(); }

    /// Whether it has ended by itself, with the status it ended with.
    bool ended(int& status)
    {
        if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = 0;
        return true;
    }

    /// Waits for it to end by itself, at most that long; answers its exit code.
    int wait(std::chrono::milliseconds longest)
    {
        const auto deadline = Clock::now() + longest;
        int status = 0;
        while (!ended(status)) {
            if (Clock::now() > deadline) throw std::runtime_error{"A child process did not end in time."};
            std::this_thread::sleep_for(std::chrono::milliseconds{2});
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    /// Asks it to end as a logout would, and after ten seconds makes it.
    void end()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds{10};
        int status = 0;
        while (!ended(status)) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
    }

private:
    pid_t pid_ = 0;
};

/// This process's variables, without those named, and with those added.
std::vector<std::string> environmentWith(const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text{*variable};
        // The windows must go to the screen, not to the offscreen one that the other benchmarks use.
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("DISPLAY="))
            environment.emplace_back(text);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

/// A virtual screen on a display that no one else uses.
class Screen {
public:
    Screen()
    {
        // Xvfb tells of every display it finds taken on its way to a free one: that is no news.
        int channel[2];
        if (pipe(channel) != 0) throw std::runtime_error{"No pipe for the virtual screen."};
        const auto displayOut = std::to_string(channel[1]);
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", displayOut, "-screen", "0",
                                                 "1280x1024x24", "-nolisten", "tcp"},
                        environmentWith({}), devNull());
        close(channel[1]);
        std::string number;
        pollfd reading{channel[0], POLLIN, 0};
        char digit = 0;
        while (poll(&reading, 1, 20'000) > 0 && read(channel[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        close(channel[0]);
        if (number.empty()) throw std::runtime_error{"The virtual screen (Xvfb) did not start."};
        display_ = ":" + number;
    }

    const std::string& display() const { return display_; }

    /// Whether a window of that title is mapped on the screen now.
    bool shows(const std::string& title) const
    {
        Child search{{"xdotool", "search", "--onlyvisible", "--name", title},
                     environmentWith({"DISPLAY=" + display_}),
                     devNull()};
        return search.wait(std::chrono::seconds{10}) == 0;
    }

private:
    static int devNull()
    {
        static const int file = open("/dev/null", O_WRONLY | O_CLOEXEC);
        return file;
    }

    std::optional<Child> server_;
    std::string display_;
};

/// A data folder as the first start leaves it: the private server, the schema and a supervisor.
fs::path preparedDataFolder()
{
    auto name = (fs::temp_directory_path() / "kestramole-start-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error{"No temporary folder for the data folder."};
    const fs::path folder = fs::path{name} / "data";
    host::PrivateCluster cluster{folder};
    cluster.join();
    useDatabase(cluster.connectionString());
    const fs::path schema = fs::path{shareFolder()} / "db";
    host::installSchema(schema);
    host::setUpCompany("start", false, schema);
    useDatabase("");
    cluster.leave();
    return folder;
}

fs::path programFile()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "bin" / "kestramole";
}

/// Removes the data folder and what holds it, however the measurement ends.
struct RemovedAtEnd {
    fs::path folder;
    ~RemovedAtEnd() { fs::remove_all(folder.parent_path()); }
};

void measureStart()
{
    const RemovedAtEnd data{preparedDataFolder()};
    const auto& folder = data.folder;
    Screen screen;
    std::vector<double> samples;
    for (int time = 0; time < 9; ++time) {
        const auto started = Clock::now();
        Child program{{programFile().string(), "--data-dir", folder.string()},
                      environmentWith({"DISPLAY=" + screen.display()})};
        int status = 0;
        while (!screen.shows(signInTitle)) {
            if (program.ended(status))
                throw std::runtime_error{fmt::format("The program ended before it showed the sign-in window; "
                                                     "see its messages above.")};
            if (Clock::now() - started > std::chrono::seconds{30})
                throw std::runtime_error{"The sign-in window did not show within 30 s."};
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
        samples.push_back(std::chrono::duration<double, std::milli>{Clock::now() - started}.count());
        // Closing it stops the private server again, so that each start starts it.
        program.end();
    }
    reportMedian("host.start", samples);
}

const Benchmark start{"host.start", measureStart};

} // namespace
} // namespace kestramole
