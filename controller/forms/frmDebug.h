// The debug window: one text box that collects the trace of the debug log.
#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

class frmDebug : public QWidget {
 public:
  explicit frmDebug(QWidget* parent = nullptr);

  // Adds Windows-1252 text (CR LF line ends) at the end of Text1.
  void appendTrace(const std::string& text);

  QPlainTextEdit* Text1 = nullptr;
};
