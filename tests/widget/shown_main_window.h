// The program's main window, built from its stored layout and shown on Qt's
// offscreen platform, for each widget test; released after it.
#pragma once

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "lcl/qt/qt_windows.h"
#include "lcl/sysutils.h"
#include "unit1.h"

class ShownMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    lcl::DefaultFormatSettings.DecimalSeparator = ".";
    lcl::Application.CreateForm(Form1);
    ASSERT_FALSE(lcl::Application.Terminated());
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  }
  void TearDown() override { lcl::Application.ReleaseForms(); }

  QWidget& FormWidget() { return lcl::qt::NativeWidget(*Form1->Handle()); }
  QWidget& ImageWidget() { return lcl::qt::NativeWidget(*Form1->Image1->Handle()); }
  QWindow* Window() { return FormWidget().windowHandle(); }
};
