// The program's main window, built from its stored layout and shown on Qt's
// offscreen platform, for each widget test; released after it.
#pragma once

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "ui/qt/qt_windows.h"
#include "ui/sysutils.h"
#include "unit1.h"

class ShownMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::DefaultFormatSettings.DecimalSeparator = ".";
    ui::Application.CreateForm(Form1);
    ASSERT_FALSE(ui::Application.Terminated());
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  }
  void TearDown() override { ui::Application.ReleaseForms(); }

  QWidget& FormWidget() { return ui::qt::NativeWidget(*Form1->Handle()); }
  QWidget& ImageWidget() { return ui::qt::NativeWidget(*Form1->Image1->Handle()); }
  QWindow* Window() { return FormWidget().windowHandle(); }
};
