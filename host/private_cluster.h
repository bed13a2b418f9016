#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The database server that the program runs for its user when no company server is named: a cluster of
// its own in the user's data folder, reached only through a socket in that folder, which is closed to
// other users. Every running program counts itself in; the last one to leave stops the server.

namespace kestramole::host {

/// A sentence that tells the user why the private database cannot be used.
class ClusterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// $XDG_DATA_HOME/kestramole, or ~/.local/share/kestramole.
std::filesystem::path defaultDataFolder();

class PrivateCluster {
public:
    explicit PrivateCluster(const std::filesystem::path& folder);
    PrivateCluster(const PrivateCluster&) = delete;
    ~PrivateCluster();

    /// Creates the cluster and its database when there are none, starts the server unless it runs, and
    /// counts this program in. Throws ClusterError.
    void join();
    /// Counts this program out; when no other running program is counted in, stops the server.
    void leave();

    /// The libpq connection string of the cluster's database.
    std::string connectionString() const;
    /// Whether the server answers now.
    bool isRunning() const;
    /// How many running programs are counted in, this one included.
    int instanceCount() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path dataFolder() const { return folder_ / "cluster"; }
    std::filesystem::path socketFolder() const { return folder_ / "socket"; }
    std::filesystem::path logFile() const { return folder_ / "server.log"; }

private:
    void prepareFolder() const;
    void createCluster() const;
    void startServer() const;
    void stopServer() const;
    void createDatabase() const;
    int liveInstances(bool removeStale) const;

    std::filesystem::path folder_;
    std::filesystem::path instanceFile_;
    int instanceLock_ = -1;
};

} // namespace kestramole::host
