// MessageBoxPrompt: the Prompt seam's boxes as real message boxes.
#include "message_box_win32.h"

#include <gtest/gtest.h>

#include "msgbox.h"

namespace winkit {
namespace {

// Each row pairs a box's buttons, icon and second-default choice with the exact MessageBoxA flags
// expected. A new kit::Buttons or kit::Icon value therefore needs its own row here.
TEST(MessageBoxFlags, Table) {
  struct Case {
    kit::Buttons buttons;
    kit::Icon icon;
    bool second_default;
    UINT flags;
  };
  const Case cases[] = {
      {kit::Buttons::kOk, kit::Icon::kNone, false, MB_OK},
      {kit::Buttons::kOkCancel, kit::Icon::kNone, false, MB_OKCANCEL},
      {kit::Buttons::kYesNo, kit::Icon::kNone, false, MB_YESNO},
      {kit::Buttons::kOk, kit::Icon::kCritical, false, MB_OK | MB_ICONERROR},
      {kit::Buttons::kYesNo, kit::Icon::kQuestion, true, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},
      {kit::Buttons::kOkCancel, kit::Icon::kExclamation, false, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {kit::Buttons::kOk, kit::Icon::kInformation, false, MB_OK | MB_ICONINFORMATION},
  };
  // A fresh Box for each row keeps every other field at its default, so only the three fields set
  // here can change the flags.
  for (const Case& c : cases) {
    kit::Box box;
    box.buttons = c.buttons;
    box.icon = c.icon;
    box.second_default = c.second_default;
    EXPECT_EQ(MessageBoxFlags(box), c.flags);
  }
}

// One prompt, with no owner and the program title "Program", is reused for three boxes. Each
// BoxWatch answers the next message box with the button id it was given and records what was
// shown.
TEST(MessageBoxPrompt, ShowsTheBoxAndReturnsTheAnswer) {
  MessageBoxPrompt prompt(nullptr, "Program");
  {
    wintest::BoxWatch boxes(IDYES);
    kit::Box box;
    box.text = "\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81\x48";  // "保存しますか？"
    box.buttons = kit::Buttons::kYesNo;
    box.icon = kit::Icon::kQuestion;
    EXPECT_EQ(prompt.Show(box), kit::Answer::kYes);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    // box.title was never set, so the prompt falls back to the title given to its constructor.
    EXPECT_EQ(boxes.Seen()[0].title, "Program");  // the program's title
    EXPECT_EQ(boxes.Seen()[0].text, box.text);
    EXPECT_EQ(boxes.Seen()[0].icon, wintest::BoxIcon::kQuestion);
    EXPECT_TRUE(boxes.Seen()[0].Has(IDNO));
  }
  {
    wintest::BoxWatch boxes(IDOK);
    kit::Box box;
    box.text = "done";
    box.title = "Own title";
    EXPECT_EQ(prompt.Show(box), kit::Answer::kOk);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    // A box's own title wins over the program's title.
    EXPECT_EQ(boxes.Seen()[0].title, "Own title");
  }
  {
    wintest::BoxWatch boxes(IDCANCEL);
    kit::Box box;
    box.text = "go on?";
    box.buttons = kit::Buttons::kOkCancel;
    // IDCANCEL pressed in an OK/Cancel box comes back as kit::Answer::kCancel.
    EXPECT_EQ(prompt.Show(box), kit::Answer::kCancel);
  }
}

}  // namespace
}  // namespace winkit
