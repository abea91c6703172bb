// The controller's pictures compiled into the program, each kept in several sizes.
#pragma once

#include <QIcon>
#include <QString>
#include <initializer_list>

namespace controller {

// The icon made of the files "<stem>-<size>.png" for each size, e.g. ":/controller/icons/velasst".
QIcon iconInSizes(const QString& stem, std::initializer_list<int> sizes);

}  // namespace controller
