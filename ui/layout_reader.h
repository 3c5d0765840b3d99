// Reads the text of a stored layout into a tree of nodes. Knows nothing of
// windows; layout_builder.h turns the tree into components.
//
//   object Form1: TForm1          an object: its name and its class
//     Caption = 'Form1'           a property: integer, 'text' ('' for a quote) or identifier
//     OnCreate = FormCreate       an event, bound to the handler of that name
//     object Image1: TImage       a child object
//     end
//   end
//
// Blank lines and lines starting with # are skipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

struct LayoutIdentifier {
  std::string name;
  friend bool operator==(const LayoutIdentifier&, const LayoutIdentifier&) = default;
};

using LayoutValue = std::variant<std::int64_t, std::string, LayoutIdentifier>;

struct LayoutProperty {
  std::string name;
  LayoutValue value;
  int line = 0;
};

struct LayoutNode {
  std::string name;
  std::string class_name;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutNode> children;
};

// "SOURCE:LINE: what is wrong".
class LayoutError : public std::runtime_error {
 public:
  LayoutError(std::string_view source, int line, const std::string& message);
};

// Throws the LayoutError whose message is `message` joined. Out of line, and
// its parts are views: code that can fail builds no text, and has none to
// destroy on the way out, until it fails, so that reading a sound layout
// costs the page's start no more than it must.
[[noreturn]] void ThrowLayoutError(std::string_view source, int line,
                                   std::initializer_list<std::string_view> message);

inline constexpr int kMaxLayoutDepth = 32;

// Throws LayoutError naming the source and line of the first fault.
LayoutNode ParseLayout(std::string_view text, std::string_view source);

}  // namespace ui
