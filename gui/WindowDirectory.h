// The window directory: each window name of base/WindowNames.h mapped to the factory that builds
// that window. Each window folder adds its windows in one registration function, one line a window.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core {
class App;
}

namespace gui {

// What a factory may hand to a window's constructor.
struct WindowContext {
  core::App& app;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>(const WindowContext&)>;

class WindowDirectory {
 public:
  // Adds (or replaces) the factory of the window `name`.
  void add(const std::string& name, WindowFactory factory);
  bool contains(const std::string& name) const;
  // The names with a factory, in alphabetical order.
  std::vector<std::string> names() const;
  // A new, hidden window; null when no factory has that name.
  std::unique_ptr<QWidget> create(const std::string& name, const WindowContext& context) const;

  // Adds the factory of a window whose constructor takes (core::App&, QWidget* parent).
  template <typename Form>
  void addWithApp(const std::string& name) {
    add(name, [](const WindowContext& context) { return std::make_unique<Form>(context.app); });
  }
  // Adds the factory of a window whose constructor takes only (QWidget* parent).
  template <typename Form>
  void addPlain(const std::string& name) {
    add(name, [](const WindowContext&) { return std::make_unique<Form>(); });
  }

 private:
  std::map<std::string, WindowFactory> m_factories;
};

}  // namespace gui
