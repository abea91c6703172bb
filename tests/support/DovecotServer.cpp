// The private POP3 server of the mail tests.
#include "tests/support/DovecotServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

bool canConnect(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

std::string userName(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry ? entry->pw_name : std::to_string(uid);
}

// The owner of the mailbox and the accounts of dovecot's own processes.
struct Accounts {
  uid_t mailUid;
  gid_t mailGid;
  std::string loginUser, internalUser;
};

Accounts accounts() {
  if (::getuid() == 0) return {65534, 65534, "dovenull", "dovecot"};
  const std::string self = userName(::getuid());
  return {::getuid(), ::getgid(), self, self};
}

void write(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace

// Only folders and their ownership are made here; nothing runs until start(). An error noted here
// makes start() refuse before it launches anything.
DovecotServer::DovecotServer(std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password)) {
  // The unprivileged processes must reach the folder.
  fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  // Maildir's new, cur and tmp folders and dovecot's base and state folders, with each parent made
  // along the way.
  for (const char* sub : {"home/Maildir/new", "home/Maildir/cur", "home/Maildir/tmp", "base", "state"})
    fs::create_directories(m_dir.path() / sub);
  // The mailbox belongs to its user, who writes dovecot's index files into it.
  const Accounts owner = accounts();
  // A failed chown counts as an error only when running as root; for any other user the folders
  // already belong to that user.
  for (const char* sub : {"home", "home/Maildir", "home/Maildir/new", "home/Maildir/cur", "home/Maildir/tmp"})
    if (::chown((m_dir.path() / sub).c_str(), owner.mailUid, owner.mailGid) != 0 && ::getuid() == 0)
      m_error = "the mailbox cannot be given to its user";
}

DovecotServer::~DovecotServer() {
  stop();
}

// Each program may be on PATH or in /usr/sbin, which is often missing from a user's PATH; the
// first program found in neither gives the reason.
std::string DovecotServer::unavailableReason() {
  for (const char* program : {"dovecot", "openssl"})
    if (!onPath(program) && ::access((std::string("/usr/sbin/") + program).c_str(), X_OK) != 0)
      return std::string("no POP3 server here: '") + program +
             "' is not installed (Debian packages dovecot-core, dovecot-pop3d, openssl)";
  // Either of the two POP3 executables in dovecot's library folder counts as the service being
  // installed.
  if (::access("/usr/lib/dovecot/pop3", X_OK) != 0 && ::access("/usr/lib/dovecot/pop3-login", X_OK) != 0)
    return "no POP3 server here: dovecot's POP3 service is not installed (Debian package dovecot-pop3d)";
  return {};
}

// Only the exact value "1" counts; unset, "0" or "yes" leave a missing server a skip.
bool DovecotServer::required() {
  const char* value = std::getenv("VEL_REQUIRE_DOVECOT");
  return value && std::string(value) == "1";
}

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back; the socket
// is closed before returning, so the port is free only at that moment. The result is 0 when bind
// or getsockname fails.
uint16_t DovecotServer::freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

void DovecotServer::addMessage(const std::string& rawMessage) {
  // Counting first makes the first message number 1; the third becomes
  // cur/1000000003.M3.velhost:2, so names sort in the order added.
  ++m_messages;
  // Maildir names sort by their time stamp: number them so the order is the order added.
  const std::string name =
      std::to_string(1000000000 + m_messages) + ".M" + std::to_string(m_messages) + ".velhost:2,";
  const fs::path file = m_dir.path() / "home/Maildir/cur" / name;
  write(file, rawMessage);
  const Accounts owner = accounts();
  // As root the file must be handed to the mailbox's owner, as the folders were.
  if (::chown(file.c_str(), owner.mailUid, owner.mailGid) != 0 && ::getuid() == 0) m_error = "chown failed";
}

bool DovecotServer::makeCertificate() {
  const fs::path log = m_dir.path() / "openssl.log";
  const pid_t pid =
      spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
             "-keyout", (m_dir.path() / "key.pem").string(), "-out", certificateFile().string()},
            log);
  // reap is true only on exit status 0; a spawn that fails gives -1 and also ends in the error.
  if (pid > 0 && reap(pid)) return true;
  m_error = "openssl could not make the certificate: " + readFile(log);
  return false;
}

void DovecotServer::writeConfiguration() {
  const fs::path dir = m_dir.path();
  const Accounts owner = accounts();
  write(dir / "passwd", m_user + ":{PLAIN}" + m_password + ":" + std::to_string(owner.mailUid) + ":" +
                            std::to_string(owner.mailGid) + "::" + (dir / "home").string() + "\n");
  std::string conf;
  conf += "base_dir = " + (dir / "base").string() + "\n";
  conf += "state_dir = " + (dir / "state").string() + "\n";
  // The port in the instance name keeps the names of servers running side by side apart.
  conf += "instance_name = veltest-" + std::to_string(m_pop3Port) + "\n";
  conf += "listen = 127.0.0.1\nprotocols = pop3\n";
  conf += "log_path = " + (dir / "dovecot.log").string() + "\n";
  conf += "default_login_user = " + owner.loginUser + "\n";
  conf += "default_internal_user = " + owner.internalUser + "\n";
  // The '<' makes dovecot read the PEM from the file named after it.
  conf += "ssl = yes\nssl_cert = <" + certificateFile().string() + "\nssl_key = <" +
          (dir / "key.pem").string() + "\n";
  conf += "mail_location = maildir:~/Maildir\nauth_mechanisms = plain\n";
  conf += "auth_failure_delay = 0\n";  // a wrong password is refused at once
  conf += "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " + (dir / "passwd").string() + "\n}\n";
  conf += "userdb {\n  driver = passwd-file\n  args = " + (dir / "passwd").string() + "\n}\n";
  conf += "service pop3-login {\n  inet_listener pop3 {\n    port = " + std::to_string(m_pop3Port) +
          "\n  }\n  inet_listener pop3s {\n    port = " + std::to_string(m_pop3sPort) +
          "\n    ssl = yes\n  }\n";
  // Only root can chroot, so the login processes of any other user run without one.
  if (::getuid() != 0) conf += "  chroot =\n";
  conf += "}\nservice anvil {\n  chroot =\n}\n";
  write(dir / "dovecot.conf", conf);
}

// Already running counts as success. Otherwise the reason check, any error left by the constructor
// or addMessage, and the certificate come first. Up to five attempts then each pick ports, write
// the configuration and launch dovecot in the foreground (-F), so the spawned pid is the server
// itself, the one to wait for and kill.
bool DovecotServer::start() {
  if (m_pid > 0) return true;
  if (std::string reason = unavailableReason(); !reason.empty()) {
    m_error = reason;
    return false;
  }
  if (!m_error.empty() || !makeCertificate()) return false;
  const std::string program = onPath("dovecot") ? "dovecot" : "/usr/sbin/dovecot";
  // A free port can be taken by a test running beside this one before dovecot binds it: then
  // dovecot ends at once, and the next attempt takes other ports.
  for (int attempt = 0; attempt < 5; ++attempt) {
    m_pop3Port = freePort();
    m_pop3sPort = freePort();
    while (m_pop3sPort == m_pop3Port) m_pop3sPort = freePort();
    // The configuration is rewritten on each attempt because it names the ports.
    writeConfiguration();
    std::error_code ignored;
    // Removing the old log keeps the text searched after a failed attempt to that attempt alone.
    fs::remove(m_dir.path() / "dovecot.log", ignored);
    const fs::path masterLog = m_dir.path() / "master.log";
    m_pid = spawn({program, "-F", "-c", (m_dir.path() / "dovecot.conf").string()}, masterLog);
    if (m_pid <= 0) {
      m_error = "dovecot could not be started";
      return false;
    }
    bool ended = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 20 ms for up to 10 seconds; success needs both ports to accept.
    while (std::chrono::steady_clock::now() < until) {
      if (canConnect(m_pop3Port) && canConnect(m_pop3sPort)) return true;
      int status = 0;
      // WNOHANG checks without blocking whether dovecot has already ended; reaping it here leaves
      // stop() no pid to kill.
      if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string said = log() + readFile(masterLog);
    // Only a dovecot that ended because a port was taken gets another attempt; any other failure,
    // including one still running without listening after 10 seconds, is stopped and reported.
    if (ended && said.find("Address already in use") != std::string::npos) continue;
    m_error = "dovecot did not answer: " + said;
    stop();
    return false;
  }
  // Reached only after five attempts that all hit a taken port.
  m_error = "dovecot found no free ports: " + log();
  return false;
}

// reap waits up to kChildLimit and kills a child that is still running; setting m_pid to -1 makes
// later calls, the destructor's among them, do nothing.
void DovecotServer::stop() {
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGTERM);
  reap(m_pid);
  m_pid = -1;
}

// Only dovecot's own log file; master.log appears only in start()'s errors.
std::string DovecotServer::log() const {
  return readFile(m_dir.path() / "dovecot.log");
}

}  // namespace testing_support
