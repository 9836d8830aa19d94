// A fixture that gives every test of the view a fresh view on a recording host
// (tests/support/fake_window.h) and fresh process-wide demonstration state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/VeltromView.h"
#include "tests/support/fake_window.h"
#include "tests/support/view_state.h"

// Resets every process-wide variable of the demonstrations and makes a view by its class
// record, attached to a fake host. VELTROM_DRIVE_A points at a fresh folder of the test's own.
class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Input, as the window would send it.
  void Click();
  void DoubleClick();  // down, up, double click, up
  void Key(UINT message, UINT code);
  void Command(UINT id);
  // A paint on a fresh recording surface; returns what it drew.
  std::vector<std::string> Paint();

  // The key file's place, and writing a file there.
  std::string KeyFilePath() const { return m_driveA + "/avl.txt"; }
  void WriteKeyFileText(const std::string& text) const;

  std::unique_ptr<CVeltromView> m_view;
  FakeHost m_host;
  std::string m_driveA;
};
