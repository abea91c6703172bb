// A fresh application object with its program folder in a temporary folder and a fixed clock.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "core/App.h"
#include "platform/brain/Brain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class AppointmentFixture : public ::testing::Test {
 protected:
  AppointmentFixture() : ui(std::make_shared<RecordingUi>()), app(ui) {
    app.shared.VelDir = dir.path().string() + "/";
    app.shared.RemindersAllowed = true;
    app.setBrain(std::make_shared<brain::Brain>());
    setToday(2026, 12, 12);  // a Saturday
  }
  void setToday(int year, int month, int day, int hour = 9, int minute = 41) {
    app.localNow = [=] { return localTime(year, month, day, hour, minute); };
  }
  std::string appointments() const { return dir.read("apptmnts.dat"); }

  TempDir dir;
  std::shared_ptr<RecordingUi> ui;
  core::App app;
};

}  // namespace testing_support
