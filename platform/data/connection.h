#pragma once

#include "platform/values/field.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace kestramole {

/// A statement failed or the server could not be reached. The message is the server's or the driver's.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message, std::string sqlState = {},
                           std::string unsettledTransaction = {})
        : std::runtime_error{message}, sqlState_{std::move(sqlState)}, unsettledTransaction_{
                                                                           std::move(unsettledTransaction)}
    {
    }

    const std::string& sqlState() const { return sqlState_; }
    bool isDuplicateKey() const { return sqlState_ == "23505"; }
    bool isBrokenReference() const { return sqlState_ == "23503"; }
    /// The server could not be reached, or went away during the statement: the same action may succeed
    /// once it answers again.
    bool isConnectionLost() const { return sqlState_.starts_with("08"); }
    /// The connection was lost while the server stored a transaction, and whether it was stored is not
    /// known yet: Connection::wasStored(unsettledTransaction()) tells, once the server answers.
    bool isOutcomeUnknown() const { return sqlState_ == "08007"; }
    const std::string& unsettledTransaction() const { return unsettledTransaction_; }

private:
    std::string sqlState_;
    std::string unsettledTransaction_;
};

template <class T>
concept Bindable = TextLike<T> || Storable<T>;

/// A value bound to a statement. The empty date and time are NULL.
struct Parameter {
    std::optional<std::string> text;

    Parameter(std::nullopt_t) {}
    Parameter(const Field& field) : text{field.text()}
    {
        if (text->empty() && !field.type().isText()) text.reset();
    }
    template <Bindable T>
    Parameter(const T& value) : text{toText(value)}
    {
        if (text->empty() && !TextLike<T>) text.reset();
    }
};

using Parameters = std::vector<Parameter>;

/// The rows that a statement answered. NULL reads as the empty text.
class Result {
public:
    explicit Result(pg_result* result);

    int rowCount() const;
    int columnCount() const;
    /// How many rows an INSERT, UPDATE or DELETE wrote.
    int affectedRows() const;
    std::string_view columnName(int column) const;
    FieldKind columnKind(int column) const;
    std::string_view text(int row, int column) const;
    bool isNull(int row, int column) const;

private:
    std::shared_ptr<pg_result> result_;
};

/// A session with the server. It connects at the first statement, and again at the first one after the
/// connection was lost; the statement that met the loss fails and is never repeated. Where a user works, a
/// server that could not be reached is not tried again until the user acts again (userActed()), so that
/// one action of the user waits for it once. A statement outside a transaction that the server undid for
/// crossing another user's work runs again.
class Connection {
public:
    explicit Connection(std::string connectionString);
    Connection(const Connection&) = delete;
    ~Connection();

    /// Runs a statement that is prepared once and kept.
    Result execute(const std::string& statement, const Parameters& parameters = {});
    /// Runs a statement that is planned for these very values, as the pages of a list must be.
    Result executeOnce(const std::string& statement, const Parameters& parameters = {});
    /// Runs several statements without parameters, such as a file of db/.
    void executeScript(const std::string& script);
    /// Has the server check a statement without running it.
    void prepare(const std::string& statement);

    /// Everything that the work writes is stored, or, when it throws, nothing. Transactions nest. When the
    /// server undoes the outermost one because it crossed another user's work (a deadlock or a
    /// serialization failure), the work runs again from its start, so it must not count on what an undone
    /// attempt left in memory. When the connection is lost as the outermost one is stored, the server is
    /// asked on a new connection whether it was: stored, the work counts as done (and onStoredDespiteLoss
    /// is told); not stored, it fails as lost; not known, it fails with isOutcomeUnknown().
    void transaction(const std::function<void()>& work);
    /// Whether a transaction whose outcome was not known was stored after all; a server that still
    /// cannot tell throws isOutcomeUnknown() again.
    bool wasStored(const std::string& transaction);
    /// From here until disconnect() statements behave as ever, but nothing is stored for good.
    void beginRehearsal();
    void disconnect();

    /// How many statements have been sent so far.
    long roundTrips() const;
    /// How many times work that crossed another user's was undone by the server and run again.
    long conflictsRetried() const;

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

/// Names the database for all threads, as a libpq connection string, and disconnects this thread.
void useDatabase(std::string connectionString);
/// The calling thread's own connection.
Connection& connection();

inline void inTransaction(const std::function<void()>& work)
{
    connection().transaction(work);
}

/// Told on the calling thread, with true again and again while a statement takes longer than a moment,
/// and with false when it has ended.
void onSlowStatement(std::function<void(bool waiting)> listener);

/// The user pressed a key or clicked, on the calling thread: a server that could not be reached during
/// the previous action is tried again.
void userActed();
/// How many actions of the user the calling thread has seen; 0 where no user works, as in a batch.
long userActions();
/// Whether a message tells that the server was lost or could not be reached.
bool tellsOfLostConnection(std::string_view message);

/// Told on the calling thread when a transaction whose answer was lost with the connection turned out to
/// be stored, so that the user, who saw nothing fail, knows that the link broke.
void onStoredDespiteLoss(std::function<void()> listener);
/// Told on the calling thread with the connection's socket after a COMMIT was sent and before its answer
/// is read: where a test breaks the link, at the one moment when only the server knows the outcome.
void onCommitSent(std::function<void(int socket)> listener);

} // namespace kestramole
