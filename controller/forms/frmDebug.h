// The debug window: one text box that collects the trace of the debug log.
#pragma once

#include <QWidget>
#include <string>

#include "gui/TraceWindow.h"

class QPlainTextEdit;

class frmDebug : public QWidget, public gui::TraceWindow {
 public:
  explicit frmDebug(QWidget* parent = nullptr);

  // Adds Windows-1252 text (CR LF line ends) at the end of Text1.
  void appendTrace(const std::string& text) override;

  QPlainTextEdit* Text1 = nullptr;

 private:
  void createControls();
  void createLayout();
};
