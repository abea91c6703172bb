// The controller's pictures.
#include "controller/forms/Pictures.h"

#include <QPixmap>

namespace controller {

QIcon iconInSizes(const QString& stem, std::initializer_list<int> sizes) {
  // Read as pictures, which Qt keeps in its picture cache: an icon made again, as every window of
  // the program that shows one makes it, is not read and decoded again.
  QIcon icon;
  for (int size : sizes) icon.addPixmap(QPixmap(QString("%1-%2.png").arg(stem).arg(size)));
  return icon;
}

}  // namespace controller
