// Pasting with nothing on the clipboard.
#include "gui/PasteGuard.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace gui {

namespace {

// The kinds of editable box a paste lands in.
enum class Box { None, Text, Line };

// What a paste into the widget lands in: a plain or rich text box that takes typing, or a one-line
// box (on its own, or in a spin box or combo box) that does; nothing for any other widget.
Box boxKind(const QWidget* widget) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
    return plain->textInteractionFlags() & Qt::TextEditable ? Box::Text : Box::None;
  if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
    return rich->textInteractionFlags() & Qt::TextEditable ? Box::Text : Box::None;
  if (const auto* line = qobject_cast<const QLineEdit*>(widget))
    return line->isReadOnly() ? Box::None : Box::Line;
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
    return spin->isReadOnly() ? Box::None : Box::Line;
  if (const auto* combo = qobject_cast<const QComboBox*>(widget))
    return combo->isEditable() ? Box::Line : Box::None;
  return Box::None;
}

// Whether the clipboard (or the selection) holds something a box of the kind takes: a one-line box
// takes text only, and pastes an empty one over its selected text.
bool somethingFor(Box kind, QClipboard::Mode mode) {
  if (kind == Box::Line) return !QGuiApplication::clipboard()->text(mode).isEmpty();
  return somethingToPaste(mode);
}

// The clipboard a paste key pastes from, as the text boxes choose it.
QClipboard::Mode keyMode(const QKeyEvent& key) {
  const bool selectionKey =
      key.key() == Qt::Key_Insert && key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
  return selectionKey && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                           : QClipboard::Clipboard;
}

// The box the middle button pastes into when released over the widget: a one-line box takes the
// click itself, a plain or rich text box through its viewport.
Box middleButtonTarget(QWidget* widget) {
  if (!widget) return Box::None;
  if (qobject_cast<QLineEdit*>(widget)) return boxKind(widget);
  auto* box = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
  return box && box->viewport() == widget && boxKind(box) == Box::Text ? Box::Text : Box::None;
}

// Whether the event would paste into an editable box from a clipboard that holds nothing for it.
bool emptyPaste(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!key.matches(QKeySequence::Paste)) return false;
    const Box kind = boxKind(qobject_cast<QWidget*>(receiver));
    return kind != Box::None && !somethingFor(kind, keyMode(key));
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // The middle button pastes the selection where it is released.
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
      return false;
    const Box kind = middleButtonTarget(qobject_cast<QWidget*>(receiver));
    return kind != Box::None && !somethingFor(kind, QClipboard::Selection);
  }
  return false;
}

constexpr char kGuarded[] = "velPasteGuarded";

// The standard menu's Paste item: a text box's is named, a one-line box's is known by its words, in
// the language Qt speaks, before its key.
bool isPasteItem(const QAction& action, Box kind) {
  if (action.objectName() == QLatin1String("edit-paste")) return true;
  return kind == Box::Line &&
         action.text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste");
}

// A box's own context menu offers Paste as it opens, and pastes when the item is chosen later, by
// which time the program that owned the clipboard may have quit: the item asks again as it runs.
void guardMenuPaste(QMenu& menu) {
  // A plain or rich text box makes the menu over its viewport, a one-line box over itself.
  QWidget* box = menu.parentWidget();
  if (auto* area = box ? qobject_cast<QAbstractScrollArea*>(box->parentWidget()) : nullptr;
      area && area->viewport() == box)
    box = area;
  const Box kind = boxKind(box);
  if (kind == Box::None) return;
  for (QAction* action : menu.actions()) {
    if (!isPasteItem(*action, kind) || action->property(kGuarded).toBool()) continue;
    action->setProperty(kGuarded, true);
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, box, [box, kind] {
      if (somethingFor(kind, QClipboard::Clipboard)) QMetaObject::invokeMethod(box, "paste");
    });
  }
}

class PasteGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* menu = qobject_cast<QMenu*>(receiver)) guardMenuPaste(*menu);
      return false;
    }
    return emptyPaste(receiver, event);
  }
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
