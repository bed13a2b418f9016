#include "host/private_cluster.h"

#include "platform/data/connection.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace kestramole::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto databaseName = "kestramole";
constexpr auto databaseUser = "kestramole";
constexpr int socketPort = 5432;
constexpr auto socketName = ".s.PGSQL.5432";
constexpr auto serverStartTime = 60s;
constexpr auto serverStopTime = 60s;
constexpr int startAttempts = 3;

const fs::path serverPrograms = KESTRAMOLE_POSTGRES_BIN;

/// The account that runs the server: PostgreSQL refuses root, which lends it the postgres account.
struct ServerAccount {
    uid_t uid = 0;
    gid_t gid = 0;
    bool borrowed = false;
};

ServerAccount serverAccount()
{
    if (geteuid() != 0) return {geteuid(), getegid(), false};
    const passwd* postgres = getpwnam("postgres");
    if (!postgres)
        throw ClusterError{
            "PostgreSQL will not run as root, and there is no postgres account to run it for root."};
    return {postgres->pw_uid, postgres->pw_gid, true};
}

/// A lock file that other running programs respect; the system releases it when the holder dies.
class FileLock {
public:
    explicit FileLock(const fs::path& path, int how = LOCK_EX)
        : descriptor_{open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)}
    {
        if (descriptor_ < 0 || flock(descriptor_, how) != 0)
            throw ClusterError{fmt::format("The lock file {} cannot be taken.", path.string())};
    }
    FileLock(const FileLock&) = delete;
    ~FileLock() { close(descriptor_); }

private:
    int descriptor_;
};

std::string quotedForLibpq(const std::string& value)
{
    std::string quoted = "'";
    for (const char character : value) {
        if (character == '\'' || character == '\\') quoted += '\\';
        quoted += character;
    }
    return quoted + "'";
}

bool isAlive(pid_t pid)
{
    if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) return false;
    // A server that has ended may linger as a zombie where nobody reaps it.
    std::ifstream status{fmt::format("/proc/{}/stat", pid)};
    std::string number, name, state;
    return !(status >> number >> name >> state) || state != "Z";
}

pid_t pidInFile(const fs::path& file)
{
    std::ifstream lines{file};
    long pid = 0;
    return lines >> pid ? static_cast<pid_t>(pid) : 0;
}

/// A program and its arguments, laid out before the fork: a child of a program with threads may not
/// allocate memory.
struct Command {
    std::vector<std::string> words;
    std::vector<char*> arguments;

    Command(std::vector<std::string> command) : words{std::move(command)}
    {
        for (auto& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
    }
};

/// Runs in a new child: the program's output goes to the log, and it runs as the server's account.
[[noreturn]] void execute(Command& command, int log, const ServerAccount& account)
{
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // Nothing of this program, its lock files least of all, may stay open in the server.
    close_range(3, ~0U, 0);
    umask(077);
    if (account.borrowed &&
        (setgroups(1, &account.gid) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0))
        _exit(126);
    if (chdir("/") != 0) _exit(126);
    execv(command.arguments[0], command.arguments.data());
    _exit(127);
}

int openLog(const fs::path& file)
{
    const int log = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0) throw ClusterError{fmt::format("The log {} cannot be written.", file.string())};
    return log;
}

/// Runs a program to its end and answers whether it succeeded.
bool run(Command command, const fs::path& logFile, const ServerAccount& account)
{
    const int log = openLog(logFile);
    const pid_t child = fork();
    if (child == 0) execute(command, log, account);
    close(log);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Starts a program that outlives this one, in a session of its own; answers its process ID.
pid_t startDetached(Command command, const fs::path& logFile, const ServerAccount& account)
{
    const int log = openLog(logFile);
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) throw ClusterError{"The database server cannot be started."};
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        pid_t server = fork();
        if (server == 0) execute(command, log, account);
        [[maybe_unused]] const auto written = write(channel[1], &server, sizeof server);
        _exit(0);
    }
    close(channel[1]);
    close(log);
    pid_t server = -1;
    if (child < 0 || read(channel[0], &server, sizeof server) != sizeof server) server = -1;
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return server;
}

void makePrivateFolder(const fs::path& folder, const ServerAccount& account)
{
    std::error_code error;
    fs::create_directories(folder, error);
    struct stat status {};
    if (error || stat(folder.c_str(), &status) != 0)
        throw ClusterError{fmt::format("The data folder {} cannot be created.", folder.string())};
    if (account.borrowed) {
        if (chown(folder.c_str(), account.uid, account.gid) != 0)
            throw ClusterError{
                fmt::format("The data folder {} cannot be lent to the postgres account.", folder.string())};
    } else if (status.st_uid != geteuid()) {
        throw ClusterError{fmt::format("The data folder {} belongs to another user.", folder.string())};
    }
    if (chmod(folder.c_str(), 0700) != 0)
        throw ClusterError{
            fmt::format("The data folder {} cannot be closed to other users.", folder.string())};
}

/// Whether the server's account can reach into the folder; for the postgres account the test runs as it.
bool accountReaches(const fs::path& folder, const ServerAccount& account)
{
    if (!account.borrowed) return true;
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(1, &account.gid) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0) _exit(2);
        _exit(access(folder.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Root's home is closed; the postgres account is let through the folders above the data folder, and
/// only through them: it may pass, not look inside.
void letAccountThrough(const fs::path& folder, const ServerAccount& account)
{
    if (accountReaches(folder, account)) return;
    for (auto above = folder.parent_path(); !above.empty(); above = above.parent_path()) {
        if (!accountReaches(above, account))
            run({{"/usr/bin/setfacl", "-m", "u:postgres:x", above.string()}}, "/dev/null", {});
        if (above == above.root_path()) break;
    }
    if (!accountReaches(folder, account))
        throw ClusterError{fmt::format("The postgres account, which runs the database for root, cannot reach "
                                       "{}; choose a data folder that it can reach with --data-dir.",
                                       folder.string())};
}

} // namespace

fs::path defaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path{data}.is_absolute())
        return fs::path{data} / "kestramole";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/";
    }
    return fs::path{home} / ".local" / "share" / "kestramole";
}

PrivateCluster::PrivateCluster(const fs::path& folder) : folder_{fs::absolute(folder).lexically_normal()}
{
    if (folder_.has_filename() == false) folder_ = folder_.parent_path();
}

PrivateCluster::~PrivateCluster()
{
    try {
        leave();
    } catch (const std::exception&) {
        // The next program to start finds the server still running and uses it.
    }
}

std::string PrivateCluster::connectionString() const
{
    return fmt::format("host={} port={} user={} dbname={}", quotedForLibpq(socketFolder()), socketPort,
                       databaseUser, databaseName);
}

bool PrivateCluster::isRunning() const
{
    const auto server = fmt::format("host={} port={} user={} dbname=postgres connect_timeout=5",
                                    quotedForLibpq(socketFolder()), socketPort, databaseUser);
    return PQping(server.c_str()) == PQPING_OK;
}

void PrivateCluster::join()
{
    if (instanceLock_ >= 0) return;
    prepareFolder();
    FileLock cluster{folder_ / "cluster.lock"};
    // Counted in first, so that a failure below leaves as any program does.
    auto file = (folder_ / "instances" / "XXXXXX").string();
    instanceLock_ = mkostemp(file.data(), O_CLOEXEC);
    if (instanceLock_ < 0 || flock(instanceLock_, LOCK_EX | LOCK_NB) != 0)
        throw ClusterError{fmt::format("The data folder {} cannot be written.", folder_.string())};
    instanceFile_ = file;
    try {
        if (!fs::exists(dataFolder() / "PG_VERSION")) createCluster();
        if (!isRunning()) startServer();
        createDatabase();
    } catch (...) {
        close(instanceLock_);
        instanceLock_ = -1;
        fs::remove(instanceFile_);
        if (liveInstances(true) == 0) stopServer();
        throw;
    }
}

void PrivateCluster::leave()
{
    if (instanceLock_ < 0) return;
    FileLock cluster{folder_ / "cluster.lock"};
    close(instanceLock_);
    instanceLock_ = -1;
    fs::remove(instanceFile_);
    if (liveInstances(true) == 0) stopServer();
}

int PrivateCluster::instanceCount() const
{
    FileLock cluster{folder_ / "cluster.lock"};
    return liveInstances(false);
}

void PrivateCluster::prepareFolder() const
{
    const auto account = serverAccount();
    if (socketFolder().string().size() + 1 + std::string_view{socketName}.size() >=
        sizeof(sockaddr_un::sun_path))
        throw ClusterError{fmt::format("The data folder {} lies too deep for the database's socket; choose a "
                                       "shorter path with --data-dir.",
                                       folder_.string())};
    makePrivateFolder(folder_, account);
    letAccountThrough(folder_, account);
    makePrivateFolder(socketFolder(), account);
    std::error_code error;
    fs::create_directory(folder_ / "instances", error);
    fs::permissions(folder_ / "instances", fs::perms::owner_all, error);
}

void PrivateCluster::createCluster() const
{
    // A cluster whose creation was cut short is made again from the start.
    fs::remove_all(dataFolder());
    const bool created =
        run({{serverPrograms / "initdb", "--auth=trust", "--username=" + std::string{databaseUser},
              "--encoding=UTF8", "--locale=C", "--no-instructions", "-D", dataFolder()}},
            logFile(), serverAccount());
    if (!created)
        throw ClusterError{
            fmt::format("The private database could not be created; its log is {}.", logFile().string())};
}

void PrivateCluster::startServer() const
{
    const auto pidFile = dataFolder() / "postmaster.pid";
    const auto running = pidInFile(pidFile);
    std::error_code error;
    if (running > 0 && isAlive(running) &&
        fs::read_symlink(fmt::format("/proc/{}/cwd", running), error) == fs::canonical(dataFolder())) {
        // Our server, still starting or stopping.
        for (auto waited = 0ms; waited < serverStartTime && isAlive(running); waited += 100ms) {
            if (isRunning()) return;
            std::this_thread::sleep_for(100ms);
        }
    }
    // What a server that died left behind: its process ID may by now belong to another program.
    fs::remove(pidFile, error);
    fs::remove(socketFolder() / socketName, error);
    fs::remove(socketFolder() / (std::string{socketName} + ".lock"), error);

    for (int attempt = 1; attempt <= startAttempts; ++attempt) {
        const auto server =
            startDetached({{serverPrograms / "postgres", "-D", dataFolder(), "-k", socketFolder(), "-p",
                            std::to_string(socketPort), "-c", "listen_addresses="}},
                          logFile(), serverAccount());
        for (auto waited = 0ms; waited < serverStartTime && isAlive(server); waited += 100ms) {
            if (isRunning()) return;
            std::this_thread::sleep_for(100ms);
        }
        // The processes of a server that was killed may hold its memory a moment longer.
        std::this_thread::sleep_for(1s);
    }
    throw ClusterError{
        fmt::format("The private database server did not start; its log is {}.", logFile().string())};
}

void PrivateCluster::stopServer() const
{
    std::error_code error;
    const auto server = pidInFile(dataFolder() / "postmaster.pid");
    if (server <= 0 || !isAlive(server) ||
        fs::read_symlink(fmt::format("/proc/{}/cwd", server), error) != fs::canonical(dataFolder(), error))
        return;
    kill(server, SIGINT); // ends the sessions and stops at once, yet cleanly
    for (auto waited = 0ms; waited < serverStopTime && isAlive(server); waited += 100ms)
        std::this_thread::sleep_for(100ms);
    if (isAlive(server)) kill(server, SIGQUIT);
}

void PrivateCluster::createDatabase() const
{
    try {
        Connection server{fmt::format("host={} port={} user={} dbname=postgres",
                                      quotedForLibpq(socketFolder()), socketPort, databaseUser)};
        if (server.executeOnce("SELECT FROM pg_database WHERE datname = $1", {databaseName}).rowCount() == 0)
            server.executeScript(fmt::format("CREATE DATABASE {}", databaseName));
    } catch (const DatabaseError& error) {
        throw ClusterError{fmt::format("The private database could not be created: {}", error.what())};
    }
}

int PrivateCluster::liveInstances(bool removeStale) const
{
    int live = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator{folder_ / "instances", error}) {
        const int file = open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (file < 0) continue;
        if (flock(file, LOCK_EX | LOCK_NB) == 0) {
            // Its program ended without leaving.
            if (removeStale) fs::remove(entry.path(), error);
        } else {
            ++live;
        }
        close(file);
    }
    return live;
}

} // namespace kestramole::host
