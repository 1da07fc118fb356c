/*
 * Reads a gettext plural rule and works out which form a count takes. Parse cuts the number of
 * forms and the expression out of the header value, and Reader turns the expression into a tree of
 * Nodes. FormFor evaluates that tree for each count, so the text is parsed only once.
 */
#include "engine/i18n/plural_rule.hpp"

#include <cctype>
#include <vector>

namespace engine {

// `kind` decides which members are set: kNumber uses `value`, kNot uses `a`, kBinary uses `op`,
// `a` and `b`, and kChoice uses `a` as the test, `b` when it is non-zero and `c` otherwise.
struct PluralRule::Node {
  enum class Kind { kNumber, kN, kNot, kBinary, kChoice } kind = Kind::kNumber;
  unsigned long value = 0;
  std::string op;  // the binary operator
  std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;

/// A recursive-descent reader of the expression, one precedence level a function, as C has them.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The expression must use up the whole text, so "n 1" fails at the 1. A recorded error wins even
  // if a tree was built.
  std::unique_ptr<Node> Whole(std::string* error) {
    std::unique_ptr<Node> node = Choice(0);
    Skip();
    if (node && at_ != text_.size()) Fail("unexpected '" + std::string(1, text_[at_]) + "'");
    if (!error_.empty()) {
      if (error) *error = error_;
      return nullptr;
    }
    return node;
  }

 private:
  // Keeps only the first reason, the one nearest the cause; outer levels may report more while
  // they unwind.
  void Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
  }
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // On a mismatch only white space has been consumed, so the caller can go on to try another
  // token.
  bool Take(std::string_view token) {
    Skip();
    if (text_.substr(at_, token.size()) != token) return false;
    // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" anything.
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "<" || token == ">" || token == "!")) {
      return false;
    }
    at_ += token.size();
    return true;
  }
  // Bounds the recursion of the parser. One pair of parentheses costs seven levels of depth: six
  // through the operator levels and one for the inner Choice.
  bool Deep(int depth) {
    if (depth <= PluralRule::kMaxDepth) return false;
    Fail("nested too deeply");
    return true;
  }
  static std::unique_ptr<Node> Binary(std::string op, std::unique_ptr<Node> a,
                                      std::unique_ptr<Node> b) {
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::kBinary;
    node->op = std::move(op);
    node->a = std::move(a);
    node->b = std::move(b);
    return node;
  }

  // Both branches recurse into Choice, so "a ? b : c ? d : e" groups as "a ? b : (c ? d : e)". A
  // choice inside the test needs parentheses.
  std::unique_ptr<Node> Choice(int depth) {
    if (Deep(depth)) return nullptr;
    std::unique_ptr<Node> test = Level(0, depth);
    if (!test || !Take("?")) return test;
    std::unique_ptr<Node> yes = Choice(depth + 1);
    if (!Take(":")) {
      Fail("'?' without ':'");
      return nullptr;
    }
    std::unique_ptr<Node> no = Choice(depth + 1);
    if (!yes || !no) return nullptr;
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::kChoice;
    node->a = std::move(test);
    node->b = std::move(yes);
    node->c = std::move(no);
    return node;
  }

  /// The binary operators by level, loosest first.
  std::unique_ptr<Node> Level(std::size_t level, int depth) {
    static const std::vector<std::vector<std::string_view>> kLevels = {
        {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
    if (Deep(depth)) return nullptr;
    if (level == kLevels.size()) return Unary(depth);
    std::unique_ptr<Node> left = Level(level + 1, depth + 1);
    // Looping instead of recursing makes operators group to the left: 10 - 3 - 2 is (10 - 3) - 2 =
    // 5.
    while (left) {
      std::string_view found;
      for (std::string_view op : kLevels[level]) {
        if (Take(op)) {
          found = op;
          break;
        }
      }
      if (found.empty()) break;
      std::unique_ptr<Node> right = Level(level + 1, depth + 1);
      if (!right) return nullptr;
      left = Binary(std::string(found), std::move(left), std::move(right));
      // A chain such as n + n + n deepens the tree to the left without raising `depth`, so
      // operators have a limit of their own, which bounds the recursion of Evaluate.
      if (++operators_ > int(PluralRule::kMaxLength)) {
        Fail("too many operators");
        return nullptr;
      }
    }
    return left;
  }

  std::unique_ptr<Node> Unary(int depth) {
    if (Deep(depth)) return nullptr;
    // Recursing into Unary binds "!" tighter than any binary operator: "!n == 0" means "(!n) ==
    // 0".
    if (Take("!")) {
      std::unique_ptr<Node> inner = Unary(depth + 1);
      if (!inner) return nullptr;
      auto node = std::make_unique<Node>();
      node->kind = Node::Kind::kNot;
      node->a = std::move(inner);
      return node;
    }
    if (Take("(")) {
      std::unique_ptr<Node> inner = Choice(depth + 1);
      if (!inner) return nullptr;
      if (!Take(")")) {
        Fail("'(' without ')'");
        return nullptr;
      }
      return inner;
    }
    Skip();
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      auto node = std::make_unique<Node>();
      node->kind = Node::Kind::kN;
      return node;
    }
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      unsigned long value = 0;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        value = value * 10 + unsigned(text_[at_++] - '0');
        // 1000000000 itself is still accepted.
        if (value > 1000000000ul) {
          Fail("number too large");
          return nullptr;
        }
      }
      auto node = std::make_unique<Node>();
      // `kind` is already kNumber by default.
      node->value = value;
      return node;
    }
    Fail(at_ < text_.size() ? "unexpected '" + std::string(1, text_[at_]) + "'"
                            : "the expression ends early");
    return nullptr;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int operators_ = 0;
  std::string error_;
};

// Truth values are 0 and 1 as in C, so a comparison can serve directly as a form number. For
// "n%10==1 && n%100!=11", 21 gives 1 and 11 gives 0.
unsigned long Evaluate(const Node& node, unsigned long n) {
  switch (node.kind) {
    case Node::Kind::kNumber:
      return node.value;
    case Node::Kind::kN:
      return n;
    case Node::Kind::kNot:
      return Evaluate(*node.a, n) == 0;
    case Node::Kind::kChoice:
      return Evaluate(*node.a, n) ? Evaluate(*node.b, n) : Evaluate(*node.c, n);
    case Node::Kind::kBinary:
      break;
  }
  unsigned long a = Evaluate(*node.a, n);
  const std::string& op = node.op;
  if (op == "&&") return a && Evaluate(*node.b, n);
  if (op == "||") return a || Evaluate(*node.b, n);
  unsigned long b = Evaluate(*node.b, n);
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  if (op == "+") return a + b;
  // Unsigned, so n - 1 for n = 0 wraps to the largest value.
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  // A division by zero reads as 0 rather than stopping the game.
  if (op == "/") return b ? a / b : 0;
  if (op == "%") return b ? a % b : 0;
  // An operator added to Reader's levels also needs a branch above, or it evaluates to 0 here.
  return 0;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

}  // namespace

// Defaulted here and not in the class, because destroying a unique_ptr to Node needs the complete
// type.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view forms, std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<PluralRule> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (forms.size() > kMaxLength) return fail("the plural forms are too long");
  std::size_t counted = forms.find("nplurals=");
  // The search starts behind "nplurals=", 9 characters long, so the count has to come before the
  // rule.
  std::size_t rule = forms.find("plural=", counted == std::string_view::npos ? 0 : counted + 9);
  if (counted == std::string_view::npos || rule == std::string_view::npos) {
    return fail("no nplurals= and plural=");
  }
  // For "nplurals=2; plural=n != 1;" the semicolon is at 10, and 10 - 0 - 9 leaves the one
  // character "2".
  std::string_view count = Trim(forms.substr(counted + 9, forms.find(';', counted) - counted - 9));
  // The count is compared as a single digit, so kMaxForms must not exceed 9.
  if (count.size() != 1 || count[0] < '1' || count[0] > '0' + kMaxForms) {
    return fail("nplurals is not 1 to " + std::to_string(kMaxForms));
  }
  std::string_view expression = forms.substr(rule + 7);
  expression = Trim(expression.substr(0, expression.find(';')));
  std::string reason;
  std::unique_ptr<Node> root = Reader(expression).Whole(&reason);
  if (!root) return fail("plural=" + std::string(expression) + ": " + reason);
  PluralRule result;
  result.forms_ = count[0] - '0';
  result.root_ = std::move(root);
  return result;
}

int PluralRule::FormFor(unsigned long n) const {
  // Without a parsed rule, 1 takes form 0 and every other count form 1.
  unsigned long form = root_ ? Evaluate(*root_, n) : (n != 1);
  // A result outside the declared forms falls back to form 0: with two forms, a result of 5 gives
  // 0. Callers can therefore index with it.
  return form < unsigned(forms_) ? int(form) : 0;
}

}  // namespace engine
