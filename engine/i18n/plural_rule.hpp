#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The plural rule of a gettext catalogue, from its header's "Plural-Forms" line, such as
/// "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 ||
/// n%100>=20) ? 1 : 2);". The expression is the C subset gettext allows: n, whole numbers,
/// parentheses, ! * / % + - < <= > >= == != && || and ?:. It is read once and kept as a tree.
class PluralRule {
 public:
  /// Longest expression read, characters; deepest nesting of operators.
  static constexpr std::size_t kMaxLength = 512;
  static constexpr int kMaxDepth = 100;
  /// Most plural forms a catalogue may have.
  static constexpr int kMaxForms = 6;

  /// English's rule: two forms, the second for every count but 1.
  PluralRule();
  ~PluralRule();
  PluralRule(PluralRule&&) noexcept;
  PluralRule& operator=(PluralRule&&) noexcept;

  /// The rule of a "Plural-Forms" value; none (with the reason in `error`) when it does not
  /// read as one.
  static std::optional<PluralRule> Parse(std::string_view forms, std::string* error = nullptr);

  int forms() const { return forms_; }
  /// The form for the count `n`, 0 to forms() - 1 (a result out of range reads as 0).
  int FormFor(unsigned long n) const;

  struct Node;

 private:
  int forms_ = 2;
  std::unique_ptr<Node> root_;  // null: English's n != 1
};

}  // namespace engine
