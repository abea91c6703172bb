// The word pad's printer over the printing module.
#include "organizer/forms/PadPrinter.h"

#include "base/RuntimeModule.h"

namespace organizer {
namespace {

vel::RuntimeModule& module() {
  // The module is opened on the first print or printer request and stays open for the rest of the
  // program.
  static vel::RuntimeModule opened("libVelPrint.so", VEL_PRINT_MODULE_DIR);
  return opened;
}

template <typename Function>
Function exported(const char* name) {
  // The symbol is looked up by name on every call and cast without any check, so each function
  // type given must match the module's export exactly.
  return reinterpret_cast<Function>(module().symbol(name));
}

}  // namespace

PadPrinter::~PadPrinter() {
  // The printer is deleted through the module that made it, and only when one was made.
  if (m_printer) exported<void (*)(QPrinter*)>("vel_print_delete_printer")(m_printer);
}

QPrinter& PadPrinter::printer() {
  // The printer is made on the first call and then kept.
  if (!m_printer) m_printer = exported<QPrinter* (*)()>("vel_print_new_printer")();
  return *m_printer;
}

void PadPrinter::print(QWidget* parent, QTextDocument& document, QTextDocument* selection) {
  QPrinter& target = printer();
  exported<void (*)(QWidget*, QPrinter*, QTextDocument*, QTextDocument*)>("vel_print_document")(
      parent, &target, &document, selection);
}

}  // namespace organizer
