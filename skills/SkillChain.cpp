// The built-in skills as the response pipeline asks them.
#include "skills/SkillChain.h"

#include "core/App.h"
#include "core/ChannelInput.h"
#include "skills/AssistantAppointments.h"
#include "skills/AssistantEmail.h"
#include "skills/AssistantPhone.h"
#include "skills/HelpAPI.h"

namespace Assistant {

// Each method forwards to the matching free function of the skill; this one and RunCommand also
// hand on the host the chain was built with.
std::string SkillChain::RunProgram(const std::string& what) {
  return Assistant::RunProgram(m_host, what);
}

std::string SkillChain::RunCommand(std::string& inputCopy) {
  return Assistant::RunCommand(m_host, inputCopy);
}

std::string SkillChain::LearnPhone(std::string& sentence, const std::string& prefix) {
  return Assistant::LearnPhone(sentence, prefix);
}

std::string SkillChain::CallPerson(std::string& sentence, const std::string& prefix) {
  return Assistant::CallPerson(sentence, prefix);
}

// The prefix is dropped: the dialer is called with the sentence alone.
std::string SkillChain::VelDialer(std::string& sentence, const std::string&) {
  return Assistant::VelDialer(sentence);
}

std::string SkillChain::LearnEmail(std::string& sentence) {
  return Assistant::LearnEmail(sentence);
}

// The empty prefix keeps the appointment files in the program folder.
std::string SkillChain::GetAppointment(std::string& sentence) {
  return Assistant::GetAppointment(sentence, "");
}

bool SkillChain::GetHelp(const std::string& helpFile, const std::string& sentence) {
  // A local copy goes to HelpAPI::GetHelp, so whatever it does to its file argument stays off the
  // caller's string.
  std::string file = helpFile;
  // The gated launcher wraps the host's launcher for this one call only.
  core::ChannelGatedLauncher launcher(m_host.launcher());
  return HelpAPI::GetHelp(launcher, file, sentence);
}

std::string SkillChain::WindowsHelp(const std::string& sentence) {
  core::ChannelGatedLauncher launcher(m_host.launcher());
  return HelpAPI::WindowsHelp(launcher, sentence);
}

}  // namespace Assistant
