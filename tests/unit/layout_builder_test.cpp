#include "ui/layout_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ui/forms.h"
#include "ui/published.h"
#include "unit1.h"

namespace {

using namespace ui;

class TOtherControl : public TControl {
 public:
  using TControl::TControl;
  std::string_view ClassName() const override { return "TOtherControl"; }
};

class TTestForm : public TForm {
 public:
  using TForm::TForm;
  std::string_view ClassName() const override { return "TTestForm"; }
  const TPublished& Published() const override {
    static const TPublished table = [] {
      TPublished p;
      p.Field("Picture", &TTestForm::Picture)
          .Field("Wrong", &TTestForm::Wrong)
          .Handler("FormCreate", &TTestForm::FormCreate)
          .Handler("PictureClick", &TTestForm::PictureClick);
      return p;
    }();
    return table;
  }

  TImage* Picture = nullptr;
  TOtherControl* Wrong = nullptr;
  int created = 0;
  int clicked = 0;
  void FormCreate(TObject*) { ++created; }
  void PictureClick(TObject*) { ++clicked; }
};

// The test form's field "Wrong" is declared but never filled by these layouts,
// so a successful build needs a table without it; this one has only "Picture".
class TSmallForm : public TTestForm {
 public:
  using TTestForm::TTestForm;
  std::string_view ClassName() const override { return "TSmallForm"; }
  const TPublished& Published() const override {
    static const TPublished table = [] {
      TPublished p;
      p.Field("Picture", &TSmallForm::Picture)
          .Handler("FormCreate", &TSmallForm::FormCreate)
          .Handler("PictureClick", &TSmallForm::PictureClick);
      return p;
    }();
    return table;
  }
};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LayoutBuilder : public ::testing::Test {
 protected:
  template <class F>
  F& Build(const std::string& text) {
    F& form = owner.Create<F>();
    BuildForm(form, ParseLayout(text, "TEST"), "TEST");
    return form;
  }
  TApplication owner;
};

TEST_F(LayoutBuilder, TheProgramsLayoutBuildsTheMainWindow) {
  auto& form = Build<TForm1>(ReadFile(RANDOMCHART_LAYOUT_FILE));
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Caption(), "Form1");
  EXPECT_EQ(form.Left(), 301);
  EXPECT_EQ(form.Top(), 150);
  EXPECT_EQ(form.ClientRect(), (TRect{0, 0, 411, 426}));
  EXPECT_TRUE(form.OnCreate);
  ASSERT_NE(form.Image1, nullptr);
  EXPECT_EQ(form.Image1->Name(), "Image1");
  EXPECT_EQ(form.Image1->Owner(), &form);
  EXPECT_EQ(form.Image1->Left(), 16);
  EXPECT_EQ(form.Image1->Top(), 20);
  EXPECT_EQ(form.Image1->Width(), 372);
  EXPECT_EQ(form.Image1->Height(), 350);
  EXPECT_TRUE(form.Image1->OnClick);
  EXPECT_EQ(form.Image1->Picture(), nullptr) << "no picture before the first click";
}

TEST_F(LayoutBuilder, BindsEventsToTheNamedHandlersOfThisForm) {
  auto& form = Build<TSmallForm>(
      "object Main: TSmallForm\n"
      "  OnCreate = FormCreate\n"
      "  object Picture: TImage\n"
      "    OnClick = PictureClick\n"
      "  end\n"
      "end\n");
  ASSERT_NE(form.Picture, nullptr);
  form.OnCreate(&form);
  form.Picture->Click();
  form.Picture->Click();
  EXPECT_EQ(form.created, 1);
  EXPECT_EQ(form.clicked, 2);
}

TEST_F(LayoutBuilder, RefusesWhatItCannotBuildNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"object Main: TForm1\nend\n", "TEST:1: the layout describes a TForm1, not a TSmallForm"},
      {"object Main: TSmallForm\n  Colour = 1\nend\n",
       "TEST:2: unknown property 'Colour' of TSmallForm"},
      {"object Main: TSmallForm\n  Left = 'x'\nend\n", "TEST:2: property 'Left' takes an integer"},
      {"object Main: TSmallForm\n  Caption = 7\nend\n",
       "TEST:2: property 'Caption' takes a 'text'"},
      {"object Main: TSmallForm\n  OnCreate = 'FormCreate'\nend\n",
       "TEST:2: property 'OnCreate' takes a handler name"},
      {"object Main: TSmallForm\n  OnCreate = FormDestroy\nend\n",
       "TEST:2: TSmallForm has no handler 'FormDestroy' for OnCreate"},
      {"object Main: TSmallForm\n  Width = -5\nend\n",
       "TEST:2: property 'Width': Width must not be negative"},
      {"object Main: TSmallForm\n  Top = 3000000000\nend\n",
       "TEST:2: property 'Top' is out of range"},
      {"object Main: TSmallForm\n  object Picture: TButton\n  end\nend\n",
       "TEST:2: unknown class 'TButton'"},
      {"object Main: TSmallForm\n  object Other: TImage\n  end\nend\n",
       "TEST:2: TSmallForm has no field 'Other'"},
      {"object Main: TSmallForm\nend\n",
       "TEST:1: no object in the layout for the field 'Picture' of TSmallForm"},
      {"object Main: TSmallForm\n  object Picture: TImage\n    Caption = 'x'\n  end\nend\n",
       "TEST:3: unknown property 'Caption' of TImage"},
      {"object Main: TSmallForm\n  object Picture: TImage\n    OnCreate = FormCreate\n  end\nend\n",
       "TEST:3: unknown property 'OnCreate' of TImage"},
      {"object Main: TSmallForm\n  object Picture: TImage\n    object Inner: TImage\n    end\n  "
       "end\nend\n",
       "TEST:3: a TImage cannot contain other objects"},
      {"object Main: TSmallForm\n  object Picture: TImage\n  end\n  object Picture: TImage\n  "
       "end\nend\n",
       "TEST:4: duplicate object name 'Picture'"},
  };
  for (const Case& c : cases) {
    TSmallForm& form = owner.Create<TSmallForm>();
    try {
      BuildForm(form, ParseLayout(c.text, "TEST"), "TEST");
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const LayoutError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST_F(LayoutBuilder, RefusesAFieldOfAnotherClass) {
  TTestForm& form = owner.Create<TTestForm>();
  try {
    BuildForm(form,
              ParseLayout("object M: TTestForm\n  object Wrong: TImage\n  end\nend\n", "TEST"),
              "TEST");
    FAIL() << "a TImage went into a TOtherControl field";
  } catch (const LayoutError& e) {
    EXPECT_STREQ(e.what(), "TEST:2: the field 'Wrong' of TTestForm cannot hold a TImage");
  }
  EXPECT_EQ(form.Wrong, nullptr);
}

TEST_F(LayoutBuilder, VersionMarkerIsAcceptedWithoutEffect) {
  auto& form = Build<TSmallForm>(
      "object Main: TSmallForm\n  PlatformVersion = '9.9'\n  object Picture: TImage\n  end\nend\n");
  EXPECT_EQ(form.Caption(), "");
}

}  // namespace

namespace {

// A form class that the program carries no layout for.
class TNoLayout : public ui::TForm {
 public:
  using TForm::TForm;
  std::string_view ClassName() const override { return "TNoLayout"; }
};

class FormCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    app.OnException = [this](ui::TObject*, std::string_view message) { reported.assign(message); };
  }
  void TearDown() override { ui::RequireDerivedFormResource = false; }

  ui::TApplication app;
  std::string reported;
};

TEST_F(FormCreation, MissingLayoutStopsStartUpWhenLayoutsAreRequired) {
  ui::RequireDerivedFormResource = true;
  TNoLayout* form = nullptr;
  app.CreateForm(form);
  EXPECT_EQ(reported, "TNOLAYOUT: no stored layout for TNoLayout in the program");
  EXPECT_TRUE(app.Terminated());
  EXPECT_EQ(app.ExitCode(), 1);
  EXPECT_EQ(app.MainForm(), nullptr);
  EXPECT_NO_THROW(app.Run()) << "nothing to run, and no crash";
}

TEST_F(FormCreation, WithoutTheRequirementAFormWithoutLayoutIsCreatedEmpty) {
  TNoLayout* form = nullptr;
  app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(reported.empty()) << reported;
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(form->ComponentCount(), 0u);
}

}  // namespace
