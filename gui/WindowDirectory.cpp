// The window directory.
#include "gui/WindowDirectory.h"

namespace gui {

void WindowDirectory::add(const std::string& name, WindowFactory factory) {
  // A second add under the same name replaces the earlier factory.
  m_factories[name] = std::move(factory);
}

bool WindowDirectory::contains(const std::string& name) const {
  return m_factories.count(name) != 0;
}

// The map keeps its keys sorted, so the names come out in byte order.
std::vector<std::string> WindowDirectory::names() const {
  std::vector<std::string> result;
  for (const auto& entry : m_factories) result.push_back(entry.first);
  return result;
}

std::unique_ptr<QWidget> WindowDirectory::create(const std::string& name,
                                                 const WindowContext& context) const {
  auto found = m_factories.find(name);
  // An unknown name gives null, which QtUi::load passes on as null.
  if (found == m_factories.end()) return nullptr;
  return found->second(context);
}

}  // namespace gui
