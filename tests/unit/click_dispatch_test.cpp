// Errors raised by a handler stop at the dispatch boundary and are reported.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/controls.h"
#include "ui/forms.h"

namespace {

// Each test clicks one image through Click() and then reads what the application-wide OnException
// hook, set before the test, has recorded in the fixture: the sender and the text of the error, or
// nothing.
class ClickDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Application.OnException = [this](ui::TObject* sender, std::string_view message) {
      reported_sender = sender;
      // Copied because a string_view owns no text, and the tests read it after Click() has
      // returned.
      reported.assign(message);
    };
  }
  // The hook captures this fixture, which gtest destroys after each test; left set, it would write
  // into a dead object on a later error.
  void TearDown() override { ui::Application.OnException = nullptr; }

  ui::TApplication owner;
  ui::TImage& image = owner.Create<ui::TImage>();
  ui::TObject* reported_sender = nullptr;
  std::string reported;
};

TEST_F(ClickDispatch, HandlerGetsTheControlAsSender) {
  ui::TObject* sender = nullptr;
  image.OnClick = [&](ui::TObject* s) { sender = s; };
  image.Click();
  EXPECT_EQ(sender, &image);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ClickDispatch, ErrorInHandlerIsReportedWithItsTextAndDoesNotEscape) {
  image.OnClick = [](ui::TObject*) { throw std::runtime_error("cannot create the bitmap"); };
  EXPECT_NO_THROW(image.Click());
  EXPECT_EQ(reported, "cannot create the bitmap");
  EXPECT_EQ(reported_sender, &image);
}

TEST_F(ClickDispatch, NonStandardErrorIsReportedToo) {
  // An int carries no message, so a fixed text is reported.
  image.OnClick = [](ui::TObject*) { throw 42; };
  EXPECT_NO_THROW(image.Click());
  EXPECT_EQ(reported, "unknown error");
}

TEST_F(ClickDispatch, ControlWithoutHandlerIgnoresClicks) {
  EXPECT_NO_THROW(image.Click());
  EXPECT_TRUE(reported.empty());
}

}  // namespace
