// Another program for the dialog reader's test: shows one dialog box and brings it to the front,
// then says "shown" on its output and waits to be ended.
//
//   vel_dialog_child message|form
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::unique_ptr<QDialog> dialog;
  if (argc > 1 && std::strcmp(argv[1], "form") == 0) {
    dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle("Copying");
    auto* layout = new QVBoxLayout(dialog.get());
    for (const char* text : {"Copying your &files", "50% done", "Please wait."})
      layout->addWidget(new QLabel(text));
    layout->addWidget(new QPushButton("Cancel"));
  } else {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, "Question", "Delete the &file?",
                                             QMessageBox::Yes | QMessageBox::No);
    box->setInformativeText("It cannot be undone.");
    dialog = std::move(box);
  }
  dialog->show();
  QTimer::singleShot(200, dialog.get(), [&] {
    dialog->activateWindow();
    dialog->raise();
    std::puts("shown");
    std::fflush(stdout);
  });
  return application.exec();
}
