// The desktop's windows through the accessibility module, opened on first use.
#include "platform/atspi/WindowReader.h"

#include "base/RuntimeModule.h"
#include "base/VelError.h"

namespace atspi {
namespace {

vel::RuntimeModule& module() {
  static vel::RuntimeModule opened("libVelAtspi.so", VEL_ATSPI_MODULE_DIR);
  return opened;
}

class ModuleWindows : public WindowReader {
 public:
  bool available() override { return reader() && m_reader->available(); }
  const std::string& error() const override { return m_reader ? m_reader->error() : m_error; }
  std::optional<FrontWindow> foregroundWindow() override {
    return reader() ? m_reader->foregroundWindow() : std::nullopt;
  }
  std::vector<std::string> labelTexts() override {
    return reader() ? m_reader->labelTexts() : std::vector<std::string>{};
  }
  std::string staticText() override { return reader() ? m_reader->staticText() : std::string(); }

 private:
  // The module's reader, made on the first call; null when the module cannot be opened.
  WindowReader* reader() {
    if (m_reader || !m_error.empty()) return m_reader.get();
    try {
      using Create = WindowReader* (*)();
      m_reader.reset(reinterpret_cast<Create>(module().symbol("vel_atspi_create"))());
    } catch (const vel::VelError& failure) {
      m_error = failure.description();
    }
    return m_reader.get();
  }

  std::unique_ptr<WindowReader> m_reader;
  std::string m_error;
};

}  // namespace

std::unique_ptr<WindowReader> openDesktopWindows() {
  return std::make_unique<ModuleWindows>();
}

}  // namespace atspi
