// The controller's pictures.
#include "controller/forms/Pictures.h"

namespace controller {

QIcon iconInSizes(const QString& stem, std::initializer_list<int> sizes) {
  QIcon icon;
  for (int size : sizes) icon.addFile(QString("%1-%2.png").arg(stem).arg(size), QSize(size, size));
  return icon;
}

}  // namespace controller
