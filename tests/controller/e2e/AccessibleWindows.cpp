// What a program's windows show to assistive technology, through libatspi.
#include "tests/controller/e2e/AccessibleWindows.h"

#include <atspi/atspi.h>

namespace testing_support {

namespace {

// Takes ownership of a GLib-allocated string: it copies the text, frees the original, and turns a
// null result into an empty string.
std::string take(gchar* text) {
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

// Walks the tree depth first and adds each node before its children, so items come out in tree
// order; nodes deeper than 40 levels are not read.
void collect(AtspiAccessible* node, int depth, std::vector<AccessibleItem>& items) {
  if (depth > 40) return;
  AccessibleItem item;
  item.role = take(atspi_accessible_get_role_name(node, nullptr));
  item.name = take(atspi_accessible_get_name(node, nullptr));
  if (AtspiComponent* component = atspi_accessible_get_component_iface(node)) {
    // Extents are requested in screen coordinates, as the header's x, y, width and height fields
    // describe.
    if (AtspiRect* extents = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
      item.x = extents->x;
      item.y = extents->y;
      item.width = extents->width;
      item.height = extents->height;
      g_free(extents);
    }
    g_object_unref(component);
  }
  if (AtspiText* text = atspi_accessible_get_text_iface(node)) {
    // Offsets 0 to -1 ask for the whole text.
    item.text = take(atspi_text_get_text(text, 0, -1, nullptr));
    g_object_unref(text);
  }
  items.push_back(item);
  const int count = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < count; ++i) {
    if (AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr)) {
      collect(child, depth + 1, items);
      // The child's reference is dropped once its subtree is read, because collect keeps nothing
      // of the node.
      g_object_unref(child);
    }
  }
}

}  // namespace

std::vector<AccessibleItem> accessibleItems(int64_t processId) {
  // The static local runs atspi_init once, on the first call only.
  static const int started = atspi_init();
  (void)started;
  std::vector<AccessibleItem> items;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (!desktop) return items;
  const int count = atspi_accessible_get_child_count(desktop, nullptr);
  for (int i = 0; i < count; ++i) {
    AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (!application) continue;
    // Only applications whose process id matches are read; if several match, each one's items are
    // appended in turn.
    if (atspi_accessible_get_process_id(application, nullptr) == static_cast<guint>(processId)) {
      // Read afresh: texts change while the program runs.
      atspi_accessible_clear_cache(application);
      collect(application, 0, items);
    }
    g_object_unref(application);
  }
  g_object_unref(desktop);
  return items;
}

}  // namespace testing_support
