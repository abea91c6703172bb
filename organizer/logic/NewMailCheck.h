// The new-mail check of the hidden mail window: every fifth tick of its minute timer a check of
// the mailbox in the settings starts; a check still running at the ninth tick is abandoned. A
// completed check rewrites "TenEmails.tmp" in the program folder and says what is new.
#pragma once

#include <functional>
#include <string>

#include "organizer/logic/Pop3Check.h"

namespace core {
class App;
}

namespace organizer {

class NewMailCheck {
 public:
  using Speak = std::function<void(const std::string&)>;

  NewMailCheck(core::App& app, Speak speak, Pop3Connection connection = {});

  // One tick of the check timer.
  void tmrCheckMail_Timer();
  int tickCount() const { return m_ticks; }
  Pop3Check& socket() { return m_socket; }

  // The memory of what was announced: "TenEmails.tmp" in the program folder.
  std::string memoryFile() const;

 private:
  void startCheck();
  void checkCompleted(const MailAnnouncements& announcements);

  core::App& m_app;
  Speak m_speak;
  Pop3Check m_socket;
  int m_ticks = 0;
  std::string m_previousList;
};

}  // namespace organizer
