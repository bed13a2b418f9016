#include "platform/data/connection.h"

#include "platform/data/reading_once.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <utility>

namespace kestramole {
namespace {

constexpr int momentInMilliseconds = 150;
// Two users whose work crosses are told nothing of it: the server undoes one of them, which then runs again.
constexpr int attemptsAfterConflict = 20;
constexpr int repaintInMilliseconds = 30;
constexpr auto sessionSettings = "SET search_path = DBA, public; SET DateStyle = ISO; SET jit = off;"
                                 "SET client_encoding = UTF8; SET client_min_messages = error";

constexpr auto unreachableMessage = "The database cannot be reached.";
constexpr auto lostMessage = "The connection to the database was lost. Try again when it is back.";
constexpr auto unknownOutcomeMessage =
    "The changes may or may not have been stored: the connection to the database broke before the "
    "server could answer.|Once the database is back, the next try finds out first.";
// The standard codes of the server's own connection errors, which the driver leaves out.
constexpr auto connectionFailure = "08006";
constexpr auto unableToConnect = "08001";
constexpr auto outcomeUnknown = "08007";
// A server that has not yet seen the old connection go may still hold the transaction open for a moment.
constexpr int outcomeQuestions = 20;
constexpr auto outcomeQuestionPause = std::chrono::milliseconds{50};

// A network that drops without a word would keep a statement waiting for a quarter of an hour: a server
// that stays silent is given up within about a minute. A connection string may say otherwise, for what it
// names comes after these.
constexpr std::pair<const char*, const char*> connectionDefaults[] = {
    {"connect_timeout", "10"}, {"keepalives_idle", "30"},     {"keepalives_interval", "10"},
    {"keepalives_count", "3"}, {"tcp_user_timeout", "60000"}, {"fallback_application_name", "kestramole"},
};

std::mutex databaseGuard;
std::string databaseInUse;
thread_local std::unique_ptr<Connection> threadConnection;
thread_local std::function<void(bool)> slowStatementListener;
thread_local std::function<void()> storedDespiteLossListener;
thread_local std::function<void(int)> commitSentListener;
thread_local long actionsOfUser = 0;

/// The driver's message as a clerk reads it: without its final line break, and without the indent that
/// the driver puts before the lines of its hints.
std::string withoutFinalBreak(std::string message)
{
    message.erase(message.find_last_not_of('\n') + 1);
    for (auto at = message.find('\n'); at != std::string::npos; at = message.find('\n', at + 1)) {
        const auto text = message.find_first_not_of(" \t", at + 1);
        message.erase(at + 1, (text == std::string::npos ? message.size() : text) - at - 1);
    }
    return message;
}

DatabaseError errorOf(const PGresult* result)
{
    const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    const char* sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return DatabaseError{withoutFinalBreak(message ? message : PQresultErrorMessage(result)),
                         sqlState ? sqlState : ""};
}

/// The server undid the work because it crossed another user's; the same work may simply run again.
bool isConflict(const DatabaseError& error)
{
    return error.sqlState() == "40001" || error.sqlState() == "40P01";
}

/// A short pause that grows with each attempt and differs between connections, so that two users whose
/// work crossed do not cross again at once.
void pauseBeforeAttempt(int attempt)
{
    thread_local std::minstd_rand random{std::random_device{}()};
    const int longest = std::min(5 << attempt, 500);
    std::this_thread::sleep_for(std::chrono::milliseconds{1 + static_cast<int>(random() % longest)});
}

std::vector<const char*> valuesOf(const Parameters& parameters)
{
    std::vector<const char*> values;
    for (const auto& parameter : parameters) {
        if (parameter.text && parameter.text->find('\0') != std::string::npos)
            throw ValueError{"The text holds a character that cannot be stored."};
        values.push_back(parameter.text ? parameter.text->c_str() : nullptr);
    }
    return values;
}

/// Whether the statement only reads. A SELECT of a routine that writes passes for a read: what is read
/// once is never written by a routine.
bool onlyReads(std::string_view statement)
{
    const auto start = statement.find_first_not_of(" \t\r\n");
    if (start == statement.npos || statement.size() - start <= 6) return false;
    const auto word = statement.substr(start, 6);
    const char after = statement[start + 6];
    return lower(word) == "select" && !std::isalnum(static_cast<unsigned char>(after)) && after != '_';
}

/// What was kept while a window opens may not outlive a write.
void noticeWrite(std::string_view statement)
{
    if (readingOnce() && !onlyReads(statement)) forgetReadOnce();
}

} // namespace

Result::Result(pg_result* result) : result_{result, PQclear} {}

int Result::rowCount() const
{
    return PQntuples(result_.get());
}

int Result::columnCount() const
{
    return PQnfields(result_.get());
}

int Result::affectedRows() const
{
    return fromText<int>(PQcmdTuples(result_.get()));
}

std::string_view Result::columnName(int column) const
{
    return PQfname(result_.get(), column);
}

FieldKind Result::columnKind(int column) const
{
    enum : Oid {
        Bigint = 20,
        Smallint = 21,
        Integer = 23,
        Double = 701,
        Day = 1082,
        TimeOfDay = 1083,
        Exact = 1700
    };
    switch (PQftype(result_.get(), column)) {
    case Bigint:
    case Smallint:
    case Integer: return FieldKind::Whole;
    case Double: return FieldKind::Real;
    case Day: return FieldKind::Date;
    case TimeOfDay: return FieldKind::Time;
    case Exact: return FieldKind::Decimal;
    default: return FieldKind::Text;
    }
}

std::string_view Result::text(int row, int column) const
{
    const char* text = PQgetvalue(result_.get(), row, column);
    if (!text) throw std::out_of_range{"The statement answered fewer values than were asked for."};
    return text;
}

bool Result::isNull(int row, int column) const
{
    return PQgetisnull(result_.get(), row, column);
}

struct Connection::Session {
    std::string connectionString;
    std::unique_ptr<PGconn, decltype(&PQfinish)> server{nullptr, PQfinish};
    std::unordered_map<std::string, std::string> preparedNames;
    int openTransactions = 0;
    bool rehearsing = false;
    long roundTrips = 0;
    long conflictsRetried = 0;
    /// The failure of the last attempt to connect, and the action of the user during which it was made.
    std::optional<DatabaseError> unreachable;
    long unreachableDuring = 0;

    bool connected() const { return server && PQstatus(server.get()) == CONNECTION_OK; }

    void connect()
    {
        if (connected()) return;
        // The rest of a transaction must not run on a new connection as if it stood alone.
        if (openTransactions > 0 || rehearsing) throw DatabaseError{lostMessage, connectionFailure};
        // Each attempt may wait for a server that does not answer: one action of the user waits once.
        if (unreachable && actionsOfUser > 0 && unreachableDuring == actionsOfUser) throw *unreachable;
        std::vector<const char*> keys, values;
        for (const auto& [key, value] : connectionDefaults) {
            keys.push_back(key);
            values.push_back(value);
        }
        keys.insert(keys.end(), {"dbname", nullptr});
        values.insert(values.end(), {connectionString.c_str(), nullptr});
        server.reset(PQconnectdbParams(keys.data(), values.data(), true));
        preparedNames.clear();
        if (!connected()) {
            unreachable = DatabaseError{
                fmt::format("{}|{}", unreachableMessage, withoutFinalBreak(PQerrorMessage(server.get()))),
                unableToConnect};
            unreachableDuring = actionsOfUser;
            throw *unreachable;
        }
        unreachable.reset();
        command(sessionSettings);
    }

    void waitForServer()
    {
        bool slow = false;
        pollfd socket{PQsocket(server.get()), POLLIN, 0};
        while (PQisBusy(server.get())) {
            if (poll(&socket, 1, slow ? repaintInMilliseconds : momentInMilliseconds) > 0) {
                if (!PQconsumeInput(server.get())) break;
            } else if (slowStatementListener) {
                slow = true;
                slowStatementListener(true);
            }
        }
        if (slow) slowStatementListener(false);
    }

    /// The last result of what has just been sent; throws the first error among its results.
    Result answer(bool sent)
    {
        if (!sent) throw failure(DatabaseError{withoutFinalBreak(PQerrorMessage(server.get()))});
        ++roundTrips;
        Result last{nullptr};
        std::optional<DatabaseError> error;
        for (waitForServer(); PGresult* result = PQgetResult(server.get()); waitForServer()) {
            last = Result{result};
            const auto status = PQresultStatus(result);
            if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT) {
                server.reset();
                throw DatabaseError{"COPY cannot be used here."};
            }
            if (status == PGRES_FATAL_ERROR && !error) error = errorOf(result);
        }
        if (error) throw failure(*error);
        return last;
    }

    /// The error as it reaches the user: one that cost the connection says so, whatever the server or the
    /// driver called it, so that the window keeps what was typed for the next try.
    DatabaseError failure(const DatabaseError& error) const
    {
        if (connected()) return error;
        return DatabaseError{fmt::format("{}|{}", lostMessage, error.what()), connectionFailure};
    }

    Result command(const char* text) { return answer(PQsendQuery(server.get(), text)); }

    const std::string& nameOf(const std::string& statement)
    {
        if (const auto known = preparedNames.find(statement); known != preparedNames.end())
            return known->second;
        const auto name = fmt::format("s{}", preparedNames.size());
        answer(PQsendPrepare(server.get(), name.c_str(), statement.c_str(), 0, nullptr));
        return preparedNames[statement] = name;
    }

    /// Runs work that stands alone, again when the server undid it for crossing another user's.
    template <class Work>
    auto afterConflicts(const Work& work)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                return work();
            } catch (const DatabaseError& error) {
                if (!isConflict(error) || attempt == attemptsAfterConflict) throw;
            }
            ++conflictsRetried;
            pauseBeforeAttempt(attempt);
        }
    }

    /// Only the outermost transaction can run again: a nested one is undone with it.
    void transaction(const std::function<void()>& work)
    {
        if (readingOnce()) forgetReadOnce();
        if (openTransactions > 0 || rehearsing) return transactionOnce(work);
        afterConflicts([&] { transactionOnce(work); });
    }

    void transactionOnce(const std::function<void()>& work)
    {
        connect();
        const bool nested = openTransactions > 0 || rehearsing;
        // The transaction's number is what the server can be asked about when the answer to COMMIT is lost.
        std::string number;
        if (nested)
            command("SAVEPOINT nested");
        else
            number = std::string{command("BEGIN; SELECT pg_current_xact_id()").text(0, 0)};
        ++openTransactions;
        try {
            work();
            // A failure that the work swallowed has spoilt the transaction: it must not pass for a success.
            if (PQtransactionStatus(server.get()) != PQTRANS_INTRANS)
                throw failure(DatabaseError{"The changes were not stored."});
        } catch (...) {
            --openTransactions;
            PQclear(PQexec(server.get(), nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK"));
            throw;
        }
        --openTransactions;
        if (nested)
            command("RELEASE nested");
        else
            commit(number);
    }

    void commit(const std::string& number)
    {
        const bool sent = PQsendQuery(server.get(), "COMMIT");
        if (sent && commitSentListener) commitSentListener(PQsocket(server.get()));
        try {
            answer(sent);
        } catch (const DatabaseError&) {
            // A server that answered refused to store the work; one that went away may have stored it.
            if (connected()) throw;
            bool wasStored = false;
            try {
                wasStored = stored(number);
            } catch (const DatabaseError& asking) {
                // The server could not be reached to be asked.
                if (asking.isOutcomeUnknown()) throw;
                throw DatabaseError{unknownOutcomeMessage, outcomeUnknown, number};
            }
            if (!wasStored) throw;
            if (storedDespiteLossListener) storedDespiteLossListener();
        }
    }

    /// Whether the server stored the transaction; throws when it cannot tell, or cannot be reached.
    bool stored(const std::string& number)
    {
        for (int question = 1;; ++question) {
            const auto status = run([&] {
                return PQsendQueryParams(server.get(), "SELECT pg_xact_status($1::xid8)", 1, nullptr,
                                         std::array{number.c_str()}.data(), nullptr, nullptr, 0);
            });
            const auto said = status.text(0, 0);
            if (said == "committed") return true;
            if (said == "aborted") return false;
            // Too old to be known, or still open on the server: it has not seen the old connection go.
            if (said != "in progress" || question == outcomeQuestions)
                throw DatabaseError{unknownOutcomeMessage, outcomeUnknown, number};
            std::this_thread::sleep_for(outcomeQuestionPause);
        }
    }

    /// In a rehearsal each statement stands or falls alone, as it does outside a transaction.
    Result run(const std::function<int()>& send)
    {
        connect();
        if (openTransactions > 0) return answer(send());
        Result result{nullptr};
        if (rehearsing) {
            transaction([&] { result = answer(send()); });
            return result;
        }
        // A statement on its own is its own transaction.
        return afterConflicts([&] { return answer(send()); });
    }
};

Connection::Connection(std::string connectionString) : session_{new Session{std::move(connectionString)}} {}

Connection::~Connection() = default;

Result Connection::execute(const std::string& statement, const Parameters& parameters)
{
    noticeWrite(statement);
    const auto values = valuesOf(parameters);
    return session_->run([&] {
        return PQsendQueryPrepared(session_->server.get(), session_->nameOf(statement).c_str(),
                                   static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    });
}

Result Connection::executeOnce(const std::string& statement, const Parameters& parameters)
{
    noticeWrite(statement);
    const auto values = valuesOf(parameters);
    return session_->run([&] {
        return PQsendQueryParams(session_->server.get(), statement.c_str(), static_cast<int>(values.size()),
                                 nullptr, values.data(), nullptr, nullptr, 0);
    });
}

void Connection::executeScript(const std::string& script)
{
    noticeWrite(script);
    session_->run([&] { return PQsendQuery(session_->server.get(), script.c_str()); });
}

void Connection::prepare(const std::string& statement)
{
    session_->run([&] { return PQsendPrepare(session_->server.get(), "", statement.c_str(), 0, nullptr); });
}

void Connection::transaction(const std::function<void()>& work)
{
    session_->transaction(work);
}

void Connection::beginRehearsal()
{
    session_->connect();
    session_->command("BEGIN");
    session_->rehearsing = true;
}

void Connection::disconnect()
{
    if (std::exchange(session_->rehearsing, false)) PQclear(PQexec(session_->server.get(), "ROLLBACK"));
    session_->server.reset();
}

bool Connection::wasStored(const std::string& transaction)
{
    const bool stored = session_->stored(transaction);
    if (stored && storedDespiteLossListener) storedDespiteLossListener();
    return stored;
}

long Connection::roundTrips() const
{
    return session_->roundTrips;
}

long Connection::conflictsRetried() const
{
    return session_->conflictsRetried;
}

void useDatabase(std::string connectionString)
{
    const std::lock_guard lock{databaseGuard};
    databaseInUse = std::move(connectionString);
    threadConnection.reset();
}

Connection& connection()
{
    if (!threadConnection) {
        const std::lock_guard lock{databaseGuard};
        threadConnection = std::make_unique<Connection>(databaseInUse);
    }
    return *threadConnection;
}

void onSlowStatement(std::function<void(bool)> listener)
{
    slowStatementListener = std::move(listener);
}

void userActed()
{
    ++actionsOfUser;
}

long userActions()
{
    return actionsOfUser;
}

bool tellsOfLostConnection(std::string_view message)
{
    return message.find(lostMessage) != message.npos || message.find(unreachableMessage) != message.npos;
}

void onStoredDespiteLoss(std::function<void()> listener)
{
    storedDespiteLossListener = std::move(listener);
}

void onCommitSent(std::function<void(int)> listener)
{
    commitSentListener = std::move(listener);
}

} // namespace kestramole
