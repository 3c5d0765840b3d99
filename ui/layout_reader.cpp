#include "layout_reader.h"

#include <charconv>
#include <cstdint>
#include <memory>

namespace ui {
namespace {

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || (c >= '0' && c <= '9');
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// A value as read from its line, before it is kept: a view of its text (a
// quoted text still with its doubled quotes) or the integer.
struct ValueText {
  enum class Kind : std::uint8_t { Integer, Text, Identifier } kind;
  std::string_view text;
  std::int64_t integer = 0;
};

// One line of text, read left to right. Reading allocates nothing: what is
// kept is copied once the line has been read whole, so that the calls that may
// fail have nothing to destroy when they do.
class LineScanner {
 public:
  LineScanner(std::string_view text, std::string_view source, int line)
      : text_(text), source_(source), line_(line) {}

  [[noreturn]] void Fail(std::initializer_list<std::string_view> message) const {
    ThrowLayoutError(source_, line_, message);
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  bool AtEnd() {
    SkipSpaces();
    return pos_ == text_.size();
  }
  bool Accept(char c) {
    SkipSpaces();
    if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
    return false;
  }
  void Expect(char c, const char* what) {
    if (!Accept(c)) Fail({"expected ", what});
  }
  std::string_view Identifier(const char* what) {
    SkipSpaces();
    if (pos_ == text_.size() || !IsIdentStart(text_[pos_])) Fail({"expected ", what});
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  void ExpectEnd() {
    if (!AtEnd()) Fail({"unexpected text '", text_.substr(pos_), "'"});
  }
  ValueText Value();

 private:
  std::int64_t Integer();
  std::string_view Quoted();

  std::string_view text_;
  std::string_view source_;
  int line_;
  std::size_t pos_ = 0;
};

ValueText LineScanner::Value() {
  SkipSpaces();
  if (pos_ == text_.size()) Fail({"expected a value after '='"});
  const char c = text_[pos_];
  if (c == '\'') return {ValueText::Kind::Text, Quoted()};
  if (c == '-' || c == '+' || (c >= '0' && c <= '9'))
    return {ValueText::Kind::Integer, {}, Integer()};
  if (IsIdentStart(c)) return {ValueText::Kind::Identifier, Identifier("a value")};
  Fail({"expected a value: an integer, a 'text' or a name"});
}

std::int64_t LineScanner::Integer() {
  if (text_[pos_] == '+') ++pos_;
  std::int64_t value = 0;
  const char* first = text_.data() + pos_;
  const char* last = text_.data() + text_.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) Fail({"integer out of range"});
  if (ec != std::errc() || (end < last && IsIdentChar(*end))) Fail({"malformed integer"});
  pos_ += static_cast<std::size_t>(end - first);
  return value;
}

// The text between the quotes, a quote in it still doubled.
std::string_view LineScanner::Quoted() {
  const std::size_t start = ++pos_;  // past the opening quote
  while (pos_ < text_.size()) {
    if (text_[pos_++] != '\'') continue;
    if (pos_ < text_.size() && text_[pos_] == '\'') {
      ++pos_;
    } else {
      return text_.substr(start, pos_ - 1 - start);
    }
  }
  Fail({"text not closed with '"});
}

LayoutValue Kept(const ValueText& value) {
  switch (value.kind) {
    case ValueText::Kind::Integer:
      return value.integer;
    case ValueText::Kind::Identifier:
      return LayoutIdentifier{std::string(value.text)};
    case ValueText::Kind::Text:
      break;
  }
  std::string text;
  for (std::size_t i = 0; i < value.text.size(); ++i) {
    text += value.text[i];
    if (value.text[i] == '\'') ++i;  // the second of a doubled quote
  }
  return text;
}

std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return line;
}

bool IsSkipped(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsSpace(line[i])) ++i;
  return i == line.size() || line[i] == '#';
}

// Builds the tree line by line; an explicit stack keeps deep input from
// exhausting the call stack.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view source) : source_(source) {}

  // A function of its own: inlined into ParseLayout, where the tree must be
  // freed if a line is wrong, each call here that may fail would carry that
  // cleanup (and the page compiles the function as it first runs).
  [[gnu::noinline]] void Line(std::string_view text, int line) {
    LineScanner in(text, source_, line);
    if (done_) in.Fail({"text after the last 'end'"});
    const std::string_view word = in.Identifier("'object', 'end' or a property");
    if (word == "object") return Object(in, line);
    if (word == "end") return End(in);
    Property(in, word, line);
  }

  LayoutNode Finish(int last_line) {
    if (!root_) ThrowLayoutError(source_, last_line, {"no 'object' in the layout"});
    if (!done_) {
      ThrowLayoutError(source_, last_line, {"'end' missing for object '", open_.back()->name, "'"});
    }
    return std::move(*root_);
  }

 private:
  void Object(LineScanner& in, int line) {
    const std::string_view name = in.Identifier("an object name after 'object'");
    in.Expect(':', "':' and a class name after the object name");
    const std::string_view class_name = in.Identifier("a class name after ':'");
    in.ExpectEnd();
    if (open_.size() >= kMaxLayoutDepth) in.Fail({"objects nested too deeply"});
    LayoutNode node;
    node.line = line;
    node.name = name;
    node.class_name = class_name;
    if (!root_) {
      root_ = std::make_unique<LayoutNode>(std::move(node));
      open_.push_back(root_.get());
    } else {
      // Pointers to open nodes stay valid: a node's children only grow while it is the
      // innermost open node.
      open_.back()->children.push_back(std::move(node));
      open_.push_back(&open_.back()->children.back());
    }
  }

  void End(LineScanner& in) {
    in.ExpectEnd();
    if (open_.empty()) in.Fail({"'end' without 'object'"});
    open_.pop_back();
    done_ = open_.empty();
  }

  void Property(LineScanner& in, std::string_view name, int line) {
    if (open_.empty()) in.Fail({"property '", name, "' outside any object"});
    if (in.Accept('.')) in.Fail({"nested property names such as '", name, ".' are not supported"});
    in.Expect('=', "'=' after the property name");
    const ValueText value = in.Value();
    in.ExpectEnd();
    for (const auto& p : open_.back()->properties)
      if (p.name == name) in.Fail({"property '", name, "' set twice"});
    open_.back()->properties.push_back({std::string(name), Kept(value), line});
  }

  std::string_view source_;
  std::unique_ptr<LayoutNode> root_;
  std::vector<LayoutNode*> open_;
  bool done_ = false;
};

}  // namespace

namespace {
// "SOURCE:LINE: " or, for faults of the whole text, "SOURCE: ".
std::string Where(std::string_view source, int line) {
  std::string where(source);
  if (line > 0) where.append(":").append(std::to_string(line));
  return where.append(": ");
}
}  // namespace

LayoutError::LayoutError(std::string_view source, int line, const std::string& message)
    : std::runtime_error(Where(source, line).append(message)) {}

void ThrowLayoutError(std::string_view source, int line,
                      std::initializer_list<std::string_view> message) {
  std::string text;
  for (const std::string_view part : message) text.append(part);
  throw LayoutError(source, line, text);
}

LayoutNode ParseLayout(std::string_view text, std::string_view source) {
  TreeBuilder tree(source);
  int line = 0;
  while (!text.empty()) {
    const std::string_view current = NextLine(text);
    ++line;
    if (!IsSkipped(current)) tree.Line(current, line);
  }
  return tree.Finish(line);
}

}  // namespace ui
