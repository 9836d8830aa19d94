// The view's framework side: its class record, its scroll size and the printing commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/Visualizer.h"
#include "app_test_support.h"

namespace {

// These tests build the view through its runtime class record, as the framework does, rather than
// by a direct constructor call. The first checks the record itself; the fixture then attaches a
// view made that way to a fake host, whose recorded scroll size, log and printer operations the
// later tests compare.
TEST(ViewFrameworkTest, CreatedByItsClassRecord) {
  const CRuntimeClass* record = RuntimeClassOf<CVeltromView>();
  EXPECT_STREQ(record->m_lpszClassName, "CVeltromView");
  CObject* object = record->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetRuntimeClass(), record);
  EXPECT_NE(dynamic_cast<CScrollView*>(object), nullptr);
  delete object;
}

class ViewPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDemonstrationState();
    view.reset(static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject()));
    view->AttachHost(&host);
  }
  void TearDown() override {
    view->AttachHost(nullptr);
    ResetDemonstrationState();
  }
  // Declared before the view so that it is destroyed after it, since members are destroyed in
  // reverse order.
  FakeHost host;
  std::unique_ptr<CVeltromView> view;
};

TEST_F(ViewPrintTest, InitialUpdateSetsAHundredByAHundred) {
  view->OnInitialUpdate();
  EXPECT_EQ(view->GetTotalSize(), CSize(100, 100));
  EXPECT_EQ(host.scrollTotal, CSize(100, 100));
}

TEST_F(ViewPrintTest, PrintCommandsDrawThePictureOnThePrinter) {
  host.client = CRect(0, 0, 300, 200);  // the layout comes from the window, not the page
  for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
    CCmdUI ui(id);
    // This call only asks whether the command is enabled; the log expected below has one job per
    // command, so asking must not print.
    EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
    EXPECT_TRUE(ui.m_enabled) << id;
    view->SendMessage(WM_COMMAND, id);
  }
  EXPECT_EQ(host.log, (std::vector<std::string>{"print", "page 1", "print direct", "page 1",
                                                "preview", "page 1"}));
  // With a client area 200 high, the text rectangle runs from 180 to 200 across the full width of
  // 300.
  const std::string hint = "text \"Click to step, Double Click to reset\" 0,180,300,200 flags=33";
  EXPECT_EQ(host.printer.ops, (std::vector<std::string>{hint, hint, hint}));
}

}  // namespace
