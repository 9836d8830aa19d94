/*
 * Surrounds each view test with clean shared state, a temporary folder as the drive and a fake
 * host, and turns short calls into window messages. SetUp attaches the host last; TearDown
 * detaches it first and checks its fault text once the view is gone.
 */
#include "app_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/object.h"

void ViewTest::SetUp() {
  ResetDemonstrationState();
  m_driveA = MakeTempFolder();
  ASSERT_NE(m_driveA, "") << "no temporary folder";
  setenv("VELTROM_DRIVE_A", m_driveA.c_str(), 1);
  m_view.reset(static_cast<CVeltromView*>(RuntimeClassOf<CVeltromView>()->CreateObject()));
  ASSERT_NE(m_view, nullptr);
  m_view->AttachHost(&m_host);
}

void ViewTest::TearDown() {
  if (m_view) m_view->AttachHost(nullptr);
  m_view.reset();
  ResetDemonstrationState();
  unsetenv("VELTROM_DRIVE_A");
  EXPECT_EQ(m_host.fault, "");
  std::error_code ignored;
  // An empty name means that SetUp got no folder. The error code keeps a failed removal from
  // throwing.
  if (!m_driveA.empty()) std::filesystem::remove_all(m_driveA, ignored);
}

void ViewTest::Click() {
  m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

void ViewTest::DoubleClick() {
  Click();
  m_view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// The lParam of 1 reaches a key handler as repeat count 1 with flags 0.
void ViewTest::Key(UINT message, UINT code) { m_view->SendMessage(message, code, 1); }

void ViewTest::Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }

std::vector<std::string> ViewTest::Paint() {
  RecordingDC dc;
  m_view->OnDraw(&dc);
  return dc.ops;
}

void ViewTest::WriteKeyFileText(const std::string& text) const {
  std::ofstream(KeyFilePath(), std::ios::binary) << text;
}
