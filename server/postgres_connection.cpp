/*
 * Runs SQL over one libpq connection and turns its results into rows or exceptions. Run prepares a
 * statement on first use and executes it through Send, which may reconnect and try once more; a
 * result without rows goes to Check, which frees it and throws on failure. conn_ and prepared_
 * belong together: a new session knows none of the old statement names. Nothing here locks, so one
 * thread at a time may use a connection.
 */
#include "server/postgres_connection.hpp"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "server/save_store.hpp"

namespace brickfall::server {

namespace {

/// Whether an SQLSTATE means the database cannot serve now: connection failures, a server
/// shutting down or starting, too many connections, no space, a lock or statement timeout, a
/// serialisation failure or deadlock.
bool Unavailable(const char* state) {
  if (!state) return true;  // no SQLSTATE: libpq lost the connection
  std::string code(state);
  static const char* const kCodes[] = {"57P01", "57P02", "57P03", "55P03",
                                       "57014", "40001", "40P01", "25P03"};
  for (const char* known : kCodes) {
    if (code == known) return true;
  }
  // Whole SQLSTATE classes, matched by their first two characters: "53300" falls under "53".
  return code.rfind("08", 0) == 0 || code.rfind("53", 0) == 0 || code.rfind("58", 0) == 0;
}

struct ResultFree {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url, std::chrono::milliseconds timeout)
    : timeout_(timeout) {
  // libpq counts the connect timeout in whole seconds and takes at least 2.
  auto seconds = std::max<long long>(2, (timeout.count() + 999) / 1000);
  // Rounded up, then raised to the minimum: 2500 ms gives 3499 / 1000 = 3 s, while 500 ms gives 1
  // and becomes 2.
  std::string connectTimeout = std::to_string(seconds);
  std::string userTimeout = std::to_string(timeout.count());
  const char* keys[] = {"dbname", "connect_timeout", "tcp_user_timeout", "application_name",
                        nullptr};
  const char* values[] = {url.c_str(), connectTimeout.c_str(), userTimeout.c_str(),
                          "brickfall-cloud", nullptr};
  // With expand_dbname set, libpq parses the URL passed as dbname into its settings. The keys
  // after it win over the same settings in the URL.
  conn_ = PQconnectdbParams(keys, values, /*expand_dbname=*/1);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    // Copied before PQfinish, which frees the connection's own error text.
    std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    PQfinish(conn_);
    conn_ = nullptr;
    throw StoreUnavailable("cannot connect to PostgreSQL: " + message);
  }
  // A constructor that throws never gets its destructor run, so the connection must be closed
  // here.
  try {
    Configure();
  } catch (...) {
    PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

void PostgresConnection::Configure() {
  std::string settings = "SET statement_timeout = ";
  settings += std::to_string(timeout_.count());
  settings += "; SET lock_timeout = ";
  settings += std::to_string(timeout_.count());
  settings += "; SET idle_in_transaction_session_timeout = ";
  settings += std::to_string(timeout_.count() * 4);
  // Notices are not for an operator: "relation already exists, skipping" from each start on a
  // migrated database, say. Warnings and errors still come.
  settings += "; SET client_min_messages = warning";
  // All the settings go in one PQexec, which stops at the first error and returns that result, so
  // a single Check covers them all.
  Check(PQexec(conn_, settings.c_str()), "setting timeouts");
}

bool PostgresConnection::Reconnect() {
  PQreset(conn_);
  // The server forgets prepared statements with their session; a name kept here would refer to
  // nothing.
  prepared_.clear();
  if (!Healthy()) return false;
  try {
    Configure();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

PGresult* PostgresConnection::Send(bool retryable, const std::function<PGresult*()>& send) {
  // Read before sending, because a lost connection no longer reports its transaction state. Inside
  // a transaction nothing is repeated: the earlier statements went with the old session, and the
  // rest must not run without them.
  const bool idle = PQtransactionStatus(conn_) == PQTRANS_IDLE;
  PGresult* result = send();
  if (!retryable || !idle || Healthy() || !Reconnect()) return result;
  PQclear(result);
  return send();
}

PostgresConnection::~PostgresConnection() {
  PQfinish(conn_);
}

bool PostgresConnection::Healthy() const {
  return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

void PostgresConnection::Check(PGresult* raw, const char* what) {
  Result result(raw);
  ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  // Only the primary message: the detail may quote key values.
  const char* primary =
      result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string message = std::string(what) + ": " + (primary ? primary : PQerrorMessage(conn_));
  while (!message.empty() && message.back() == '\n') message.pop_back();
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  // A lost connection counts as unavailable whatever the SQLSTATE says.
  if (!Healthy() || Unavailable(state)) throw StoreUnavailable(message);
  throw std::runtime_error(message);
}

const std::string& PostgresConnection::Prepare(const char* sql) {
  // The key is the pointer, not the text, so `sql` must be a literal or other storage that keeps
  // its address and contents. Names run s0, s1 and so on; they stay unique because entries are
  // only ever removed all together.
  auto found = prepared_.find(sql);
  if (found != prepared_.end()) return found->second;
  std::string name(1, 's');
  name += std::to_string(prepared_.size());
  Check(PQprepare(conn_, name.c_str(), sql, 0, nullptr), "preparing a statement");
  return prepared_.emplace(sql, name).first->second;
}

std::vector<SqlRow> PostgresConnection::Run(const char* sql,
                                            std::initializer_list<SqlParam> params) {
  std::vector<std::string> numbers;  // integers as text, kept alive for the call
  // Needed for correctness: growing the vector would move the strings, and short ones hold their
  // characters inside themselves, leaving the pointers in `values` dangling.
  numbers.reserve(params.size());
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const SqlParam& param : params) {
    if (const auto* text = std::get_if<std::string_view>(&param)) {
      // Text goes in binary format, which the server reads as its bytes: the length, not a
      // terminating zero, bounds it.
      values.push_back(text->data());
      lengths.push_back(static_cast<int>(text->size()));
      formats.push_back(1);
    } else {
      // Sent as text, so the server parses the digits as whatever integer type the parameter has;
      // binary would need the exact width.
      numbers.push_back(std::to_string(std::get<std::int64_t>(param)));
      values.push_back(numbers.back().c_str());
      lengths.push_back(static_cast<int>(numbers.back().size()));
      formats.push_back(0);
    }
  }
  const bool reads = std::string_view(sql).rfind("SELECT", 0) == 0;
  PGresult* raw = Send(reads, [&] {
    // Looked up inside the callback, so that a second run after Reconnect prepares the statement
    // again in the new session.
    const std::string& name = Prepare(sql);
    return PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                          lengths.data(), formats.data(), 0);
  });
  ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  // A statement that succeeds without returning rows also comes this way: Check accepts it, and
  // the answer is no rows.
  if (status != PGRES_TUPLES_OK) {
    Check(raw, "running a statement");
    return {};
  }
  Result result(raw);
  std::vector<SqlRow> rows;
  int count = PQntuples(raw), columns = PQnfields(raw);
  rows.reserve(count);
  for (int r = 0; r < count; ++r) {
    SqlRow row;
    for (int c = 0; c < columns; ++c)
      row.emplace_back(PQgetvalue(raw, r, c), PQgetlength(raw, r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void PostgresConnection::Exec(const std::string& sql) {
  Check(PQexec(conn_, sql.c_str()), "running a statement");
}

void PostgresConnection::Begin(bool) {
  Check(Send(true, [&] { return PQexec(conn_, "BEGIN"); }), "starting a transaction");
}

void PostgresConnection::Commit() {
  Exec("COMMIT");
}

void PostgresConnection::Rollback() noexcept {
  // Errors are dropped, as this must not throw.
  if (Healthy() && PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
}

}  // namespace brickfall::server
