// Pasting with nothing on the clipboard.
#include "gui/PasteGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace gui {

namespace {

// Whether the box takes text typed or pasted into it.
bool editable(const QWidget* box) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
    return plain->textInteractionFlags() & Qt::TextEditable;
  if (const auto* rich = qobject_cast<const QTextEdit*>(box))
    return rich->textInteractionFlags() & Qt::TextEditable;
  return false;
}

// The clipboard a paste key pastes from, as the text boxes choose it.
QClipboard::Mode keyMode(const QKeyEvent& key) {
  const bool selectionKey =
      key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  return selectionKey && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                           : QClipboard::Clipboard;
}

// Whether the event would paste into an editable text box from a clipboard that holds nothing.
bool emptyPaste(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    return key.matches(QKeySequence::Paste) && editable(qobject_cast<QWidget*>(receiver)) &&
           !somethingToPaste(keyMode(key));
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // The middle button pastes the selection where it is released, over the box's viewport.
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    auto* viewport = qobject_cast<QWidget*>(receiver);
    auto* box = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return box && box->viewport() == viewport && editable(box) && !somethingToPaste(QClipboard::Selection);
  }
  return false;
}

class PasteGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override { return emptyPaste(receiver, event); }
};

}  // namespace

bool somethingToPaste(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  return data && !data->formats().isEmpty();
}

void guardPastes(QApplication& application) {
  application.installEventFilter(new PasteGuard(&application));
}

}  // namespace gui
