// The splash window: one picture, the window sized to it.
#pragma once

#include <QWidget>

class QLabel;

namespace braineditor {

class frmSplash : public QWidget {
 public:
  explicit frmSplash(QWidget* parent = nullptr);
  QLabel* Image1 = nullptr;
};

}  // namespace braineditor
