// The word pad's printer over the printing module (VelPrint), which holds Qt Print Support and is
// opened when the pad first prints, so that the program does not load it at start.
#pragma once

class QPrinter;
class QTextDocument;
class QWidget;

namespace organizer {

class PadPrinter {
 public:
  PadPrinter() = default;
  ~PadPrinter();
  PadPrinter(const PadPrinter&) = delete;
  PadPrinter& operator=(const PadPrinter&) = delete;

  // The printer the print dialog sets up, kept from one printing to the next; made on first use.
  // Fails with VelError when the module cannot be opened.
  QPrinter& printer();
  // Shows the print dialog ("Print", no page range, the selection offered when `selection` is
  // given) and, when it is accepted, prints the selection when the user kept that choice, or else
  // the whole document.
  void print(QWidget* parent, QTextDocument& document, QTextDocument* selection);

 private:
  QPrinter* m_printer = nullptr;
};

}  // namespace organizer
