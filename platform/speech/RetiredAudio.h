// Stopped sound streams let go safely. Deleting a QAudioSink or QAudioSource runs the event loop
// (Qt 6.4's PulseAudio back end processes events in their destructors), so one deleted inside a
// destructor lets events reach whatever is being destroyed around it. A stopped stream is instead
// handed to the application, which deletes it from its own event loop, or with itself when no loop
// runs any more. The stream must have been made without a parent: Qt 6.4 gives a stream's parent to
// its back-end object as well, which would then be deleted twice. With every stream let go this
// way, tearing down a voice runs no event loop, so its owners need no order of teardown of their
// own and may go in the middle of a text.
#pragma once

#include <QCoreApplication>
#include <QObject>

namespace speech {

inline void deleteFromTheEventLoop(QObject* stream) {
  if (!stream) return;
  QObject::disconnect(stream, nullptr, nullptr, nullptr);  // it tells no one anything more
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || stream->thread() != application->thread()) {
    delete stream;
    return;
  }
  stream->setParent(application);
  stream->deleteLater();
}

}  // namespace speech
