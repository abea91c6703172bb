// What the data-file editor windows share.
#include "braineditor/forms/EditorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <string>

#include "base/Ui.h"
#include "base/VelError.h"
#include "gui/Text.h"

namespace braineditor {

QLabel* descriptionLabel(QWidget* editor) {
  auto* label = new QLabel(editor);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

void layOutGridWindow(QWidget& editor, QLabel* description, QPushButton* ok, QPushButton* cancel,
                      std::initializer_list<QPushButton*> bottom, QWidget* grid) {
  const int w = editor.width();
  const int h = editor.height();
  ok->move(w - ok->width() - 3, 3);
  cancel->move(w - cancel->width() - 3, ok->y() + ok->height() + 3);
  description->setGeometry(3, 3, std::max(0, ok->x() - 9), cancel->y() + cancel->height() - 3);
  int x = 3;
  int buttonsTop = h;
  for (QPushButton* button : bottom) {
    button->adjustSize();
    button->move(x, h - button->height() - 3);
    x += button->width() + 6;
    buttonsTop = std::min(buttonsTop, button->y());
  }
  const int top = description->geometry().bottom() + 6;
  grid->setGeometry(3, top, w - 6, std::max(0, buttonsTop - 6 - top));
}

namespace {

// What the child frame keeps of its title: the editor's caption, and whether the mark follows it.
constexpr char kFrameCaption[] = "editorCaption";
constexpr char kFrameMarked[] = "editorMarked";
// Set once the frame fits its title to its width as it is resized.
constexpr char kFrameFitted[] = "editorTitleFitted";
const QString kChangeMark = QStringLiteral(" *");

// The font and the room the frame's title bar gives its text, laid out as the frame lays it out.
QFontMetrics titleMetrics() {
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
}
int titleRoom(const QMdiSubWindow& frame, const QString& title) {
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.titleBarFlags = frame.windowFlags();
  option.titleBarState = frame.windowState();
  option.icon = frame.windowIcon();
  option.text = title;
  option.fontMetrics = titleMetrics();
  const QStyle* style = frame.style();
  const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &option, &frame) ? 0 : 4;
  // Inside the border, the style's title-bar height.
  const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  option.rect = QRect(border, border, frame.width() - 2 * border, height);
  return style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame).width();
}

// The frame's title: the caption, and after it the mark when there are unsaved changes. A caption
// too long for the title bar is shortened here, not by the title bar, so the mark stays in sight.
void fitTitle(QMdiSubWindow& frame) {
  const QString caption = frame.property(kFrameCaption).toString();
  if (!frame.property(kFrameMarked).toBool()) return frame.setWindowTitle(caption);
  const QFontMetrics metrics = titleMetrics();
  // Styles keep a margin of their own inside that room (14 pixels in the usual one), and the title
  // bar measures the whole text at once: some pixels to spare.
  const int room = titleRoom(frame, caption + kChangeMark) - metrics.horizontalAdvance(kChangeMark) - 18;
  frame.setWindowTitle(metrics.elidedText(caption, Qt::ElideRight, std::max(room, 0)) + kChangeMark);
}

// Fits the frame's title again whenever its width or look changes.
class TitleFitter : public QObject {
 public:
  explicit TitleFitter(QMdiSubWindow* frame) : QObject(frame) { frame->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::StyleChange || type == QEvent::FontChange ||
        type == QEvent::WindowStateChange)
      fitTitle(*static_cast<QMdiSubWindow*>(watched));
    return false;
  }
};

}  // namespace

void showChanged(QWidget& editor, bool changed) {
  auto* frame = qobject_cast<QMdiSubWindow*>(editor.parentWidget());
  if (!frame) return;
  frame->setProperty(kFrameCaption, editor.windowTitle());
  frame->setProperty(kFrameMarked, changed);
  if (!frame->property(kFrameFitted).toBool()) {
    frame->setProperty(kFrameFitted, true);
    new TitleFitter(frame);
  }
  fitTitle(*frame);
}

QString fullTitle(const QMdiSubWindow& frame) {
  const QVariant caption = frame.property(kFrameCaption);
  if (!caption.isValid()) return frame.windowTitle();
  return caption.toString() + (frame.property(kFrameMarked).toBool() ? kChangeMark : QString());
}

void showStatus(QWidget& editor, const std::string& text) {
  if (auto* panel = editor.window()->findChild<QLabel*>(kStatusPanelName)) {
    panel->setText(gui::toQString(text));
    panel->setProperty(kEditorReport, true);
  }
}

bool closeEditor(QWidget* editor) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) return frame->close();
  return editor->close();
}

void DamagedFile::loaded(vel::Ui& ui, std::string problem) {
  m_problem = std::move(problem);
  if (m_problem.empty()) return;
  ui.messageBox(m_problem +
                    "\n\nThe editor shows what comes before the damaged line. Saving would write only that "
                    "and drop the rest of the file, so you will be asked before it is saved.",
                "Damaged data file", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
}

void DamagedFile::confirmSave(vel::Ui& ui) {
  if (m_problem.empty()) return;
  if (ui.messageBox(
          m_problem + "\n\nSaving writes only what the editor shows: the rest of the file, from the damaged "
                      "line on, is dropped. Do you want to save the shortened file?",
          "Damaged data file", vel::MsgButtons::YesNo, vel::MsgIcon::Exclamation,
          vel::MsgDefault::Second) != vel::MsgResult::Yes)
    throw SaveDeclined{};
  m_problem.clear();
}

bool saveOrReport(vel::Ui& ui, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const SaveDeclined&) {
    return false;
  } catch (const vel::VelError& error) {
    ui.messageBox(std::string("The file could not be saved: ") + error.what(), "Error saving file",
                  vel::MsgButtons::Ok, vel::MsgIcon::Critical);
    return false;
  }
}

bool askToSave(vel::Ui& ui, const QWidget& editor, std::string_view what, const std::function<bool()>& save) {
  const std::string question = "Would you like to save changes to the \"" +
                               gui::fromQString(editor.windowTitle()) + "\"" + std::string(what);
  if (ui.messageBox(question, "", vel::MsgButtons::YesNo, vel::MsgIcon::Question) != vel::MsgResult::Yes)
    return true;
  return save();
}

void closeAfterAsking(QCloseEvent& event, bool changed, vel::Ui& ui, const QWidget& editor,
                      std::string_view what, const std::function<bool()>& save) {
  if (changed && !askToSave(ui, editor, what, save))
    event.ignore();
  else
    event.accept();
}

}  // namespace braineditor
