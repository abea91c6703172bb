// A document window of the word pad.
#include "organizer/forms/frmDocument.h"

#include <QCloseEvent>
#include <QTextDocument>

#include "base/WindowNames.h"
#include "organizer/logic/PadRules.h"

namespace {

// The box sits 100 twips inside the window on every side; its text wraps 400 twips before its
// right edge.
constexpr int kInset = 100 / organizer::pad::kTwipsPerPixel;
constexpr int kWrapInset = 400 / organizer::pad::kTwipsPerPixel;

}  // namespace

frmDocument::frmDocument(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(vel::window::kFrmDocument));
  createControls();
  createLayout();
}

void frmDocument::createControls() {
  rtfText = new organizer::RichTextBox(this);
  rtfText->setLineWrapMode(QTextEdit::FixedPixelWidth);
}

// The text box fills the window (Form_Resize, on every resize).
void frmDocument::createLayout() {
  resize(420, 300);
  Form_Resize();
}

bool frmDocument::hasUnsavedChanges() const {
  return rtfText->document()->isModified();
}

void frmDocument::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void frmDocument::closeEvent(QCloseEvent* event) {
  if (canClose && !canClose(this)) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void frmDocument::Form_Resize() {
  rtfText->setGeometry(kInset, kInset, std::max(1, width() - 2 * kInset), std::max(1, height() - 2 * kInset));
  rtfText->setLineWrapColumnOrWidth(std::max(1, rtfText->width() - kWrapInset));
}
