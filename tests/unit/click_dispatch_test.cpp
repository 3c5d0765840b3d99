// Errors raised by a handler stop at the dispatch boundary and are reported.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lcl/controls.h"
#include "lcl/forms.h"

namespace {

class ClickDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    lcl::Application.OnException = [this](lcl::TObject* sender, std::string_view message) {
      reported_sender = sender;
      reported.assign(message);
    };
  }
  void TearDown() override { lcl::Application.OnException = nullptr; }

  lcl::TApplication owner;
  lcl::TImage& image = owner.Create<lcl::TImage>();
  lcl::TObject* reported_sender = nullptr;
  std::string reported;
};

TEST_F(ClickDispatch, HandlerGetsTheControlAsSender) {
  lcl::TObject* sender = nullptr;
  image.OnClick = [&](lcl::TObject* s) { sender = s; };
  image.Click();
  EXPECT_EQ(sender, &image);
  EXPECT_TRUE(reported.empty());
}

TEST_F(ClickDispatch, ErrorInHandlerIsReportedWithItsTextAndDoesNotEscape) {
  image.OnClick = [](lcl::TObject*) { throw std::runtime_error("cannot create the bitmap"); };
  EXPECT_NO_THROW(image.Click());
  EXPECT_EQ(reported, "cannot create the bitmap");
  EXPECT_EQ(reported_sender, &image);
}

TEST_F(ClickDispatch, NonStandardErrorIsReportedToo) {
  image.OnClick = [](lcl::TObject*) { throw 42; };
  EXPECT_NO_THROW(image.Click());
  EXPECT_EQ(reported, "unknown error");
}

TEST_F(ClickDispatch, ControlWithoutHandlerIgnoresClicks) {
  EXPECT_NO_THROW(image.Click());
  EXPECT_TRUE(reported.empty());
}

}  // namespace
