// Skills that never answer and start nothing; tests derive from it to record the calls they watch.
#pragma once

#include <string>

#include "core/PipelineServices.h"

namespace testing_support {

class QuietSkills : public core::SkillServices {
 public:
  std::string RunProgram(const std::string&) override { return ""; }
  std::string RunCommand(std::string&) override { return ""; }
  std::string LearnPhone(std::string&, const std::string&) override { return ""; }
  std::string CallPerson(std::string&, const std::string&) override { return ""; }
  std::string VelDialer(std::string&, const std::string&) override { return ""; }
  std::string LearnEmail(std::string&) override { return ""; }
  std::string GetAppointment(std::string&) override { return ""; }
  bool GetHelp(const std::string&, const std::string&) override { return false; }
  std::string WindowsHelp(const std::string&) override { return ""; }
};

}  // namespace testing_support
