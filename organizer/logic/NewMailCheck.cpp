// The new-mail check's timer rule, its memory file and its announcement.
#include "organizer/logic/NewMailCheck.h"

#include <QLoggingCategory>

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "core/App.h"
#include "core/SettingsFiles.h"

Q_DECLARE_LOGGING_CATEGORY(lcMail)

namespace organizer {

NewMailCheck::NewMailCheck(core::App& app, Speak speak, Pop3Connection connection)
    : m_app(app), m_speak(std::move(speak)), m_socket(std::move(connection)) {
  // The callback captures this, so the object must stay at its address while a started check can
  // still complete.
  m_socket.completed = [this](const MailAnnouncements& announcements) { checkCompleted(announcements); };
}

std::string NewMailCheck::memoryFile() const {
  return vel::resolveCaseBlind(core::programFolder(m_app), "TenEmails.tmp").string();
}

// After a check starts the count is 0. Ticks 1 to 4 do nothing; at tick 5 an idle socket starts
// the next check, while a busy one keeps counting until tick 9 closes it.
void NewMailCheck::tmrCheckMail_Timer() {
  ++m_ticks;
  if (m_ticks >= 5 && !m_socket.running()) {
    m_ticks = 0;
    startCheck();
  } else if (m_ticks > 8) {
    m_ticks = 0;
    m_socket.Close();
  }
}

void NewMailCheck::startCheck() {
  // A missing or unreadable memory keeps what the last check read.
  if (std::optional<std::string> text = vel::tryReadWholeFile(memoryFile())) m_previousList = *text;
  const core::Options& options = m_app.options;
  if (options.PopServer.empty()) {
    qCInfo(lcMail) << "no mail server is set";
    return;
  }
  m_socket.start({options.PopServer, options.PopUser, options.PopPass, options.PopPlainLogin},
                 m_previousList);
}

void NewMailCheck::checkCompleted(const MailAnnouncements& announcements) {
  // A failed write is only logged; the new mail is still spoken.
  if (!vel::skipFailure([&] { vel::writeFileAtomic(memoryFile(), announcements.fileText()); }))
    qCWarning(lcMail) << "cannot write" << memoryFile().c_str();
  const std::string spoken = announcements.spokenText();
  if (!spoken.empty() && m_speak) m_speak(spoken);
}

}  // namespace organizer
