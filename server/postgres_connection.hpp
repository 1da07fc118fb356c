#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>

#include "server/sql_connection.hpp"

struct pg_conn;
struct pg_result;

namespace brickfall::server {

/// One libpq connection, with the statements it has prepared.
class PostgresConnection : public SqlConnection {
 public:
  /// Connects to `url`; `timeout` bounds the connection attempt, every statement and every lock
  /// wait. Throws StoreUnavailable when the database cannot be reached.
  PostgresConnection(const std::string& url, std::chrono::milliseconds timeout);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  std::vector<SqlRow> Run(const char* sql, std::initializer_list<SqlParam> params) override;
  void Exec(const std::string& sql) override;
  void Begin(bool write) override;
  void Commit() override;
  void Rollback() noexcept override;
  bool Healthy() const override;

 private:
  /// The name under which `sql` is prepared on this connection.
  const std::string& Prepare(const char* sql);
  /// Throws for a result that is not a success, and frees it.
  void Check(pg_result* result, const char* what);
  /// Runs `send`; when that finds the connection lost outside a transaction and `retryable`,
  /// connects again and runs it once more. Only statements that change nothing by themselves
  /// (BEGIN, SELECT) are retryable: a lost answer may hide a done write.
  pg_result* Send(bool retryable, const std::function<pg_result*()>& send);
  /// Opens the connection again after a loss (the database restarted, say).
  bool Reconnect();
  /// Session settings: the timeouts.
  void Configure();

  pg_conn* conn_ = nullptr;
  std::chrono::milliseconds timeout_;
  std::unordered_map<const char*, std::string> prepared_;
};

}  // namespace brickfall::server
