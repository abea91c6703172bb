// Looking items up in a menu description.
#include "controller/logic/MenuDescription.h"

namespace controller {

// Searches depth-first with the menu itself checked before its children. When ids repeat, the
// first match in that order is returned.
const MenuItem* findItem(const MenuItem& menu, const std::string& id) {
  if (menu.id == id) return &menu;
  for (const MenuItem& child : menu.children)
    if (const MenuItem* found = findItem(child, id)) return found;
  return nullptr;
}

// Reuses the const search. The pointer it returns always points into the non-const menu passed in.
MenuItem* findItem(MenuItem& menu, const std::string& id) {
  return const_cast<MenuItem*>(findItem(static_cast<const MenuItem&>(menu), id));
}

}  // namespace controller
