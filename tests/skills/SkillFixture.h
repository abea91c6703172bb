// A fresh application object with the real brain object and its program folder in a temporary
// folder, for the phone and mail skills.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/KeywordRecord.h"
#include "platform/brain/Brain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class SkillFixture : public ::testing::Test {
 protected:
  SkillFixture() : ui(std::make_shared<RecordingUi>()), app(ui) {
    app.shared.VelDir = dir.path().string() + "/";
    app.options.UsersName = "Ann";
    app.setBrain(std::make_shared<brain::Brain>());
  }
  // Random draws in order; 0.99 once they run out.
  void draws(std::vector<float> values) { app.random.replace(fixedDraws(std::move(values))); }
  std::vector<core::KeywordRecord> records(const std::string& name) const {
    if (!std::filesystem::exists(dir / name)) return {};
    return core::KeywordRecord::readFile(dir / name);
  }

  TempDir dir;
  std::shared_ptr<RecordingUi> ui;
  core::App app;
};

}  // namespace testing_support
