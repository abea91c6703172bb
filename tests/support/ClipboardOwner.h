// Another program that owns the clipboard (or the selection) on the test's X server, as an editor
// the user copied from, and quits when the test says: the clipboard is then left without an owner.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <vector>

namespace testing_support {

class ClipboardOwner {
 public:
  // Starts the program, which copies `clipboard` to the clipboard and `selection` to the
  // selection (an empty text: that one is left alone), and waits until this program sees them.
  explicit ClipboardOwner(const QString& clipboard, const QString& selection = {}) {
    QStringList args;
    if (!clipboard.isEmpty()) {
      args << "--clipboard" << clipboard;
      m_modes.push_back(QClipboard::Clipboard);
    }
    if (!selection.isEmpty()) {
      args << "--selection" << selection;
      m_modes.push_back(QClipboard::Selection);
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(VEL_CLIPBOARD_OWNER), args);
    if (!m_process.waitForReadyRead(kLimitMs) || !m_process.readLine().startsWith("owned")) {
      ADD_FAILURE() << "the clipboard's owner did not start: "
                    << m_process.readAllStandardError().toStdString();
      return;
    }
    // An owner hands its data only to a request made after it took the clipboard, by the time of
    // the requester's last event from the server: as the user's next click or key would, an event
    // of this program's own brings that time past the copy.
    QWindow clock;
    clock.create();
    clock.setTitle(QStringLiteral("clipboard owner started"));
    const auto holds = [](QClipboard::Mode mode, const QString& text) {
      return text.isEmpty() ||
             QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text(mode) == text; });
    };
    EXPECT_TRUE(holds(QClipboard::Clipboard, clipboard))
        << "the clipboard never held " << clipboard.toStdString();
    EXPECT_TRUE(holds(QClipboard::Selection, selection))
        << "the selection never held " << selection.toStdString();
  }
  ~ClipboardOwner() { quit(); }
  ClipboardOwner(const ClipboardOwner&) = delete;
  ClipboardOwner& operator=(const ClipboardOwner&) = delete;

  // The program quits; this returns once it has, and the X server names no owner of what it owned. No event
  // of this program runs meanwhile: its windows have not yet heard that the clipboard changed.
  void quit() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.closeWriteChannel();
    EXPECT_TRUE(m_process.waitForFinished(kLimitMs)) << "the clipboard's owner did not quit";
    EXPECT_EQ(m_process.exitCode(), 0);
    for (QClipboard::Mode mode : m_modes) {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
      const bool empty = !data || data->formats().isEmpty();
      EXPECT_TRUE(empty) << "something still owns clipboard " << mode;
    }
  }

 private:
  static constexpr int kLimitMs = 60'000;
  QProcess m_process;
  std::vector<QClipboard::Mode> m_modes;
};

}  // namespace testing_support
