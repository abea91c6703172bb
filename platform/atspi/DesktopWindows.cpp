// The desktop's windows over libatspi. Every call asks the bus synchronously, with a short
// time-out so that a program that does not answer holds nobody up for long.
#include "platform/atspi/DesktopWindows.h"

#include <atspi/atspi.h>
#include <unistd.h>

#include <functional>

namespace atspi {
namespace {

// A bus call waits this long for a program's answer.
constexpr int kCallTimeoutMs = 400;
// How much of a window's tree is looked at: a window with more is read in part.
constexpr int kMaxDepth = 16;
// Limits the total count of objects descended in one walk, counting the root.
constexpr int kMaxNodes = 2000;

// Owns one reference to an accessible object.
struct Ref {
  AtspiAccessible* object = nullptr;
  Ref() = default;
  explicit Ref(AtspiAccessible* o) : object(o) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  // Moving leaves the source empty, and move assignment swaps, so the moved-from Ref releases the
  // old object when it is destroyed.
  Ref(Ref&& other) noexcept : object(other.object) { other.object = nullptr; }
  Ref& operator=(Ref&& other) noexcept {
    std::swap(object, other.object);
    return *this;
  }
  ~Ref() {
    if (object) g_object_unref(object);
  }
  explicit operator bool() const { return object != nullptr; }
};

// Drops a call's error; the caller sees the empty or zero result.
struct Error {
  GError* error = nullptr;
  ~Error() {
    if (error) g_error_free(error);
  }
  // Taking the address yields the GError** that libatspi calls fill in, and the destructor frees
  // any error at the end of the scope.
  GError** operator&() { return &error; }
};

// Takes ownership of the libatspi string and frees it. Null becomes "".
std::string takeText(gchar* text) {
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

std::string nameOf(AtspiAccessible* object) {
  Error error;
  return takeText(atspi_accessible_get_name(object, &error));
}

AtspiRole roleOf(AtspiAccessible* object) {
  Error error;
  return atspi_accessible_get_role(object, &error);
}

int childCount(AtspiAccessible* object) {
  Error error;
  const int count = atspi_accessible_get_child_count(object, &error);
  // A negative count, as on a failed call, is read as no children.
  return count < 0 ? 0 : count;
}

Ref childAt(AtspiAccessible* object, int index) {
  Error error;
  return Ref(atspi_accessible_get_child_at_index(object, index, &error));
}

bool isActive(AtspiAccessible* object) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  if (!states) return false;
  const bool active = atspi_state_set_contains(states, ATSPI_STATE_ACTIVE);
  g_object_unref(states);
  return active;
}

bool isDialogRole(AtspiRole role) {
  return role == ATSPI_ROLE_DIALOG || role == ATSPI_ROLE_ALERT || role == ATSPI_ROLE_FILE_CHOOSER;
}

// Visits the window's tree depth first, within the limits; the visitor returns false to stop.
void walk(AtspiAccessible* root, const std::function<bool(AtspiAccessible*, AtspiRole)>& visit) {
  // Once either limit is passed, descend returns false up the whole chain, so the entire walk
  // stops, not just that branch. A child at depth 17 is still visited, but its own children are
  // not.
  int nodes = 0;
  std::function<bool(AtspiAccessible*, int)> descend = [&](AtspiAccessible* object, int depth) {
    if (++nodes > kMaxNodes || depth > kMaxDepth) return false;
    const int count = childCount(object);
    for (int i = 0; i < count; ++i) {
      Ref child = childAt(object, i);
      if (!child) continue;
      // Each child is visited before its own children. The root itself is never visited.
      if (!visit(child.object, roleOf(child.object))) return false;
      if (!descend(child.object, depth + 1)) return false;
    }
    return true;
  };
  descend(root, 0);
}

}  // namespace

// tried makes the bus connection attempt happen once, and front holds the reference to the kept
// window.
struct DesktopWindows::State {
  bool tried = false;
  bool connected = false;
  Ref front;
};

DesktopWindows::DesktopWindows() : m_state(std::make_unique<State>()) {}

DesktopWindows::~DesktopWindows() = default;

bool DesktopWindows::available() {
  // The outcome is cached: a failed connection stays failed, with m_error kept.
  if (m_state->tried) return m_state->connected;
  m_state->tried = true;
  const int status = atspi_init();
  // An init status of 0 or 1 is accepted, and a bus must also be reachable.
  if (status > 1 || !atspi_get_a11y_bus()) {
    m_error = "no accessibility bus runs on this desktop";
    return false;
  }
  atspi_set_timeout(kCallTimeoutMs, -1);
  m_state->connected = true;
  return true;
}

std::optional<FrontWindow> DesktopWindows::foregroundWindow() {
  // The old window is dropped first, so a failed lookup leaves no stale window for labelTexts and
  // staticText.
  m_state->front = Ref();
  if (!available()) return std::nullopt;
  Ref desktop(atspi_get_desktop(0));
  if (!desktop) return std::nullopt;
  const int applications = childCount(desktop.object);
  // The first active window in the desktop's application order is taken.
  for (int a = 0; a < applications; ++a) {
    Ref application = childAt(desktop.object, a);
    if (!application) continue;
    const int windows = childCount(application.object);
    for (int w = 0; w < windows; ++w) {
      Ref window = childAt(application.object, w);
      if (!window || !isActive(window.object)) continue;
      FrontWindow front;
      Error error;
      front.ownProcess =
          atspi_accessible_get_process_id(application.object, &error) == static_cast<guint>(::getpid());
      front.dialog = isDialogRole(roleOf(window.object));
      Error roleError;
      front.role = takeText(atspi_accessible_get_role_name(window.object, &roleError));
      m_state->front = std::move(window);
      return front;
    }
  }
  return std::nullopt;
}

std::vector<std::string> DesktopWindows::labelTexts() {
  std::vector<std::string> texts;
  if (!m_state->front) return texts;
  walk(m_state->front.object, [&](AtspiAccessible* object, AtspiRole role) {
    // Every label's name is collected, empty ones included.
    if (role == ATSPI_ROLE_LABEL) texts.push_back(nameOf(object));
    return true;
  });
  return texts;
}

std::string DesktopWindows::staticText() {
  std::string text;
  if (!m_state->front) return text;
  walk(m_state->front.object, [&](AtspiAccessible* object, AtspiRole role) {
    // The walk stops at the first static text, and text stays "" if none is met within the limits.
    if (role != ATSPI_ROLE_STATIC) return true;
    text = nameOf(object);
    return false;
  });
  return text;
}

}  // namespace atspi
