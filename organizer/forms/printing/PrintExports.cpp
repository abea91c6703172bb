// What the printing module (VelPrint) exports: the word pad's printer and its print dialog.
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

// C linkage and default visibility export these functions under unmangled names, so a loader can
// look them up by name.
#define VEL_EXPORT extern "C" __attribute__((visibility("default")))

// The caller owns the returned printer and frees it through vel_print_delete_printer, so it is
// allocated and freed in this module.
VEL_EXPORT QPrinter* vel_print_new_printer() {
  return new QPrinter;
}

VEL_EXPORT void vel_print_delete_printer(QPrinter* printer) {
  delete printer;
}

VEL_EXPORT void vel_print_document(QWidget* parent, QPrinter* printer, QTextDocument* document,
                                   QTextDocument* selection) {
  QPrintDialog dialog(printer, parent);
  dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
  dialog.setWindowTitle(QStringLiteral("Print"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selection != nullptr);
  // Presetting the range makes the dialog open on Selection whenever a selection document is
  // given.
  printer->setPrintRange(selection ? QPrinter::Selection : QPrinter::AllPages);
  // If the dialog is cancelled, nothing is printed.
  if (dialog.exec() != QDialog::Accepted) return;
  // The selection is printed only if the user kept the Selection range; any other choice prints
  // the whole document.
  if (selection && printer->printRange() == QPrinter::Selection)
    selection->print(printer);
  else
    document->print(printer);
}
