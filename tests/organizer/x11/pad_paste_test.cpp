// The word pad's own Paste commands on a real X server, with nothing to paste: no program owns the
// clipboard, or the one that did quit after the user last looked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "gui/PasteGuard.h"
#include "organizer/forms/frmDocument.h"
#include "organizer/forms/frmMain.h"
#include "organizer/logic/OrganizerHost.h"
#include "tests/organizer/logic/OrganizerFixture.h"
#include "tests/support/ClipboardOwner.h"

namespace {

using PadPaste = organizer_test::OrganizerFixture;

// Edit > Paste and the toolbar's Paste are always offered; the box's text, all selected, stays.
TEST_F(PadPaste, EditPasteAndTheToolbarsPasteWithNothingToPasteChangeNothing) {
  organizer::SilentHost host;
  frmMain pad(app, host);
  pad.setAttribute(Qt::WA_DeleteOnClose, false);
  pad.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
  QTextEdit* box = pad.ActiveForm()->rtfText;
  box->setHtml(QStringLiteral("<p>Kept <b>as</b> it was</p>"));

  const std::pair<const char*, QAction*> commands[] = {
      {"Edit > Paste", pad.findChild<QAction*>(QStringLiteral("mnuEditPaste"))},
      {"the toolbar's Paste", pad.button(QStringLiteral("Paste"))},
  };
  const std::pair<const char*, std::function<void()>> clipboards[] = {
      // Another program owned the clipboard and quit; nothing of this program ran since.
      {"after its owner quit",
       [] {
         testing_support::ClipboardOwner owner("Copied.");
         owner.quit();
       }},
      {"without an owner",
       [] {
         QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
         ASSERT_TRUE(QTest::qWaitFor([] { return !gui::somethingToPaste(QClipboard::Clipboard); }));
       }},
  };
  for (const auto& [command, action] : commands) {
    ASSERT_NE(action, nullptr) << command;
    for (const auto& [clipboard, empty] : clipboards) {
      SCOPED_TRACE(std::string(command) + ", " + clipboard);
      box->setFocus();
      box->selectAll();
      const QString before = box->toHtml();
      ASSERT_NO_FATAL_FAILURE(empty());
      action->trigger();
      QApplication::processEvents();
      EXPECT_EQ(box->toHtml(), before);
    }
  }
}

}  // namespace
