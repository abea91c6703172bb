// A document window of the word pad: one rich-text box, captioned "Document n" until it is opened
// from or saved to a file, then with that file's full path.
#pragma once

#include <QWidget>
#include <functional>

#include "organizer/forms/RichTextBox.h"

class frmDocument : public QWidget {
  Q_OBJECT
 public:
  explicit frmDocument(QWidget* parent = nullptr);

  organizer::RichTextBox* rtfText = nullptr;

  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& caption) { setWindowTitle(caption); }
  bool hasUnsavedChanges() const;
  QSize sizeHint() const override { return {420, 300}; }
  // Asked before the window closes; false keeps it open.
  std::function<bool(frmDocument*)> canClose;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void Form_Resize();
};
