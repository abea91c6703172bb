// The built-in skills as the response pipeline asks them.
#pragma once

#include <string>

#include "core/PipelineServices.h"
#include "skills/AssistantLaunch.h"

namespace Assistant {

// Connects the pipeline to the skills: the phone, mail and appointment skills, the launcher and
// help look-up. The files they use lie in the program folder (an empty file-name prefix).
class SkillChain : public core::SkillServices {
 public:
  explicit SkillChain(LaunchHost& host) : m_host(host) {}

  std::string RunProgram(const std::string& what) override;
  std::string RunCommand(std::string& inputCopy) override;
  std::string LearnPhone(std::string& sentence, const std::string& prefix) override;
  std::string CallPerson(std::string& sentence, const std::string& prefix) override;
  std::string VelDialer(std::string& sentence, const std::string& prefix) override;
  std::string LearnEmail(std::string& sentence) override;
  std::string GetAppointment(std::string& sentence) override;
  bool GetHelp(const std::string& helpFile, const std::string& sentence) override;
  std::string WindowsHelp(const std::string& sentence) override;

 private:
  LaunchHost& m_host;
};

}  // namespace Assistant
