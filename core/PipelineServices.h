// What the response pipeline calls outside the core: the built-in skills, the launcher and the
// command-tag interpreter. The program wires the real ones; tests wire recording ones.
#pragma once

#include <string>

namespace core {

class SkillServices {
 public:
  virtual ~SkillServices() = default;
  // The one launcher of programs, web pages and mail messages; returns the text to say.
  virtual std::string RunProgram(const std::string& what) = 0;
  // May rewrite the input copy; the reply holds "i will now run" when something was started.
  virtual std::string RunCommand(std::string& inputCopy) = 0;
  // The skills of the chain; each returns the empty text when the sentence is not for it.
  virtual std::string LearnPhone(std::string& sentence, const std::string& prefix) = 0;
  virtual std::string CallPerson(std::string& sentence, const std::string& prefix) = 0;
  virtual std::string VelDialer(std::string& sentence, const std::string& prefix) = 0;
  virtual std::string LearnEmail(std::string& sentence) = 0;
  virtual std::string GetAppointment(std::string& sentence) = 0;
  // Opens the help file at the best topic for the sentence; true when the desktop showed it.
  virtual bool GetHelp(const std::string& helpFile, const std::string& sentence) = 0;
  // The reply to a question about the desktop, or the empty text.
  virtual std::string WindowsHelp(const std::string& sentence) = 0;
};

class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // Runs the command tags of a text.
  virtual void VelCommand(const std::string& commands) = 0;
};

}  // namespace core
