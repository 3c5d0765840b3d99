#include "ui/layout_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ui;

TEST(LayoutReader, ReadsObjectsPropertiesAndChildrenWithTheirLines) {
  const LayoutNode root = ParseLayout(
      "# a comment\n"
      "object Form1: TForm1\n"
      "  Left = -301\n"
      "  Caption = 'It''s Form1'\n"
      "  OnCreate = FormCreate\n"
      "\n"
      "  object Image1: TImage\n"
      "    Width = +372\n"
      "  end\n"
      "end\n",
      "TEST");
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.class_name, "TForm1");
  EXPECT_EQ(root.line, 2);
  ASSERT_EQ(root.properties.size(), 3u);
  EXPECT_EQ(root.properties[0].name, "Left");
  EXPECT_EQ(root.properties[0].value, LayoutValue(std::int64_t{-301}));
  EXPECT_EQ(root.properties[1].value, LayoutValue(std::string("It's Form1")));
  EXPECT_EQ(root.properties[2].value, LayoutValue(LayoutIdentifier{"FormCreate"}));
  EXPECT_EQ(root.properties[2].line, 5);
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0].name, "Image1");
  EXPECT_EQ(root.children[0].line, 7);
  EXPECT_EQ(root.children[0].properties[0].value, LayoutValue(std::int64_t{372}));
}

TEST(LayoutReader, AcceptsWindowsLineEndsAndNoFinalNewline) {
  const LayoutNode root = ParseLayout("object A: TForm\r\n  Top = 2\r\nend", "TEST");
  EXPECT_EQ(root.properties.at(0).value, LayoutValue(std::int64_t{2}));
}

TEST(LayoutReader, ReportsTheFirstFaultWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "TEST: no 'object' in the layout"},
      {"# only a comment\n", "TEST:1: no 'object' in the layout"},
      {"object Form1: TForm1\n", "TEST:1: 'end' missing for object 'Form1'"},
      {"object Form1 TForm1\nend\n", "TEST:1: expected ':' and a class name"},
      {"object : TForm1\nend\n", "TEST:1: expected an object name"},
      {"object Form1:\nend\n", "TEST:1: expected a class name"},
      {"object Form1: TForm1 extra\nend\n", "TEST:1: unexpected text 'extra'"},
      {"end\n", "TEST:1: 'end' without 'object'"},
      {"Left = 1\n", "TEST:1: property 'Left' outside any object"},
      {"object A: TForm\nend\nobject B: TForm\nend\n", "TEST:3: text after the last 'end'"},
      {"object A: TForm\n  Left 1\nend\n", "TEST:2: expected '=' after the property name"},
      {"object A: TForm\n  Left =\nend\n", "TEST:2: expected a value after '='"},
      {"object A: TForm\n  Left = 1 2\nend\n", "TEST:2: unexpected text '2'"},
      {"object A: TForm\n  Left = 12ab\nend\n", "TEST:2: malformed integer"},
      {"object A: TForm\n  Left = -\nend\n", "TEST:2: malformed integer"},
      {"object A: TForm\n  Left = 99999999999999999999\nend\n", "TEST:2: integer out of range"},
      {"object A: TForm\n  Caption = 'open\nend\n", "TEST:2: text not closed with '"},
      {"object A: TForm\n  Caption = \"x\"\nend\n", "TEST:2: expected a value"},
      {"object A: TForm\n  Font.Color = 1\nend\n", "TEST:2: nested property names"},
      {"object A: TForm\n  Left = 1\n  Left = 2\nend\n", "TEST:3: property 'Left' set twice"},
      {"object A: TForm\n  end end\nend\n", "TEST:2: unexpected text 'end'"},
      {"object A: TForm\n  3 = 4\nend\n", "TEST:2: expected 'object', 'end' or a property"},
  };
  for (const Case& c : cases) {
    try {
      ParseLayout(c.text, "TEST");
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const LayoutError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u)
          << "got: " << e.what() << "\nwanted: " << c.error;
    }
  }
}

TEST(LayoutReader, RefusesDeepNestingInsteadOfExhaustingTheStack) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "object A: TImage\n";
  try {
    ParseLayout(text, "TEST");
    FAIL() << "deep nesting accepted";
  } catch (const LayoutError& e) {
    EXPECT_EQ(std::string(e.what()),
              "TEST:" + std::to_string(kMaxLayoutDepth + 1) + ": objects nested too deeply");
  }
}

}  // namespace
