/*
 * Runs real database servers below a temporary home and checks how programs that share one data
 * folder start, use and stop the server together. Several PrivateCluster objects on the same
 * folder play the part of several programs: each joins before it connects and leaves when done,
 * and the server must outlive all but the last of them. A killed process and a rewritten pid file
 * stand for crashes.
 */
#include "host/private_cluster.h"
#include "platform/data/connection.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace kestramole::host {
namespace {

namespace fs = std::filesystem;

/// A data folder below a folder closed to others, as a home folder is.
class PrivateClusters : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's in place, so it needs a string of its own.
        auto name = (fs::temp_directory_path() / "kestramole-home-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(name.data()));
        home_ = name;
        fs::permissions(home_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path folder() const { return home_ / "data" / "kestramole"; }

    static int answer(const PrivateCluster& cluster)
    {
        // A fresh connection on each call, so that 42 shows the server still accepts new ones.
        Connection database{cluster.connectionString()};
        return std::stoi(std::string{database.executeOnce("SELECT 41 + 1").text(0, 0)});
    }

    static fs::perms othersOf(const fs::path& path)
    {
        return fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all);
    }

private:
    fs::path home_;
};

TEST_F(PrivateClusters, TheLastProgramToLeaveStopsTheServer)
{
    PrivateCluster first{folder()};
    first.join();
    EXPECT_EQ(answer(first), 42);
    EXPECT_EQ(othersOf(folder()), fs::perms::none);
    EXPECT_EQ(othersOf(first.socketFolder()), fs::perms::none);

    PrivateCluster second{folder()};
    second.join();
    EXPECT_EQ(second.instanceCount(), 2);
    first.leave();
    EXPECT_TRUE(second.isRunning());
    EXPECT_EQ(answer(second), 42);
    second.leave();
    EXPECT_FALSE(second.isRunning());
    EXPECT_FALSE(fs::exists(second.dataFolder() / "postmaster.pid"));
}

TEST_F(PrivateClusters, ACrashedProgramAndADeadServerAreSeenThrough)
{
    PrivateCluster first{folder()};
    first.join();

    int joined[2];
    ASSERT_EQ(pipe(joined), 0);
    const pid_t crashing = fork();
    if (crashing == 0) {
        PrivateCluster other{folder()};
        other.join();
        // The byte tells the parent that join is done; without it the count below could be taken
        // too early.
        [[maybe_unused]] const auto written = write(joined[1], "j", 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    ASSERT_EQ(read(joined[0], &signal, 1), 1);
    EXPECT_EQ(first.instanceCount(), 2);
    // SIGKILL leaves the child no chance to call leave, yet it must no longer be counted.
    kill(crashing, SIGKILL);
    waitpid(crashing, nullptr, 0);
    EXPECT_EQ(first.instanceCount(), 1);

    // The server dies, and by the next start its process ID belongs to another program: this one.
    const auto pidFile = first.dataFolder() / "postmaster.pid";
    pid_t server = 0;
    std::ifstream{pidFile} >> server;
    ASSERT_GT(server, 0);
    kill(server, SIGKILL);
    // Waits at most 200 times 50 ms, which is ten seconds.
    for (int tries = 0; tries < 200 && first.isRunning(); ++tries) usleep(50'000);
    // Only the first line, the process ID, is exchanged; the other lines go back as the server
    // wrote them.
    std::stringstream rest;
    rest << std::ifstream{pidFile}.rdbuf();
    std::string deadServer;
    std::getline(rest, deadServer);
    std::ofstream{pidFile} << getpid() << '\n' << rest.rdbuf();

    PrivateCluster next{folder()};
    next.join();
    EXPECT_EQ(answer(next), 42);
    first.leave();
    EXPECT_TRUE(next.isRunning());
    next.leave();
    EXPECT_FALSE(next.isRunning());
}

TEST(DataFolder, FollowsTheUsersDataHome)
{
    // Copied before setenv can replace the value; nullopt keeps an unset variable apart from an
    // empty one.
    const auto kept = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>{std::getenv("XDG_DATA_HOME")}
                                                   : std::nullopt;
    setenv("XDG_DATA_HOME", "/srv/people/ann/data", 1);
    EXPECT_EQ(defaultDataFolder(), "/srv/people/ann/data/kestramole");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(defaultDataFolder(), fs::path{std::getenv("HOME")} / ".local/share/kestramole");
    if (kept)
        setenv("XDG_DATA_HOME", kept->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace kestramole::host
