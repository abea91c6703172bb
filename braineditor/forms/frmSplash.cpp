// The splash window.
#include "braineditor/forms/frmSplash.h"

#include <QLabel>

#include "braineditor/logic/BrainEditorNames.h"

namespace braineditor {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(braineditor::window::kFrmSplash);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  // The label and the fixed window size both follow the picture, so another splash.png resizes the
  // window with it.
  const QPixmap picture(":/braineditor/splash.png");
  Image1->setPixmap(picture);
  Image1->resize(picture.size());
  setFixedSize(picture.size());
}

}  // namespace braineditor
