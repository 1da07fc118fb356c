#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brickfall::server {

/// A parameter of a statement: text or a 64-bit integer. Parameters are always bound, never
/// written into the SQL.
using SqlParam = std::variant<std::string_view, std::int64_t>;

/// One result row, every column as text (integers in decimal, NULL as "").
using SqlRow = std::vector<std::string>;

/// One open connection to a database, used by one thread at a time. Statements are the server's
/// own constants, written with PostgreSQL's "$1" placeholders, and are prepared once per
/// connection. Failures throw StoreUnavailable (the database cannot serve now) or
/// std::runtime_error (a fault of ours).
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  /// Runs one statement with its parameters and returns its rows.
  virtual std::vector<SqlRow> Run(const char* sql, std::initializer_list<SqlParam> params) = 0;
  /// Runs statements without parameters (transaction control, the schema).
  virtual void Exec(const std::string& sql) = 0;

  /// Starts a transaction; `write` ones take the database's write lock at once where the
  /// database locks as a whole (SQLite).
  virtual void Begin(bool write) = 0;
  virtual void Commit() = 0;
  /// Ends a failed transaction; never throws.
  virtual void Rollback() noexcept = 0;

  /// False once the connection is broken; the pool then drops it instead of reusing it.
  virtual bool Healthy() const = 0;
};

}  // namespace brickfall::server
