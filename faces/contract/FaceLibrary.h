// The Qt plugin interface of a face library: the ProgIDs it serves and a new face for one of them.
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include "faces/contract/FacePlugin.h"

namespace faces {

class FaceLibrary {
 public:
  virtual ~FaceLibrary() = default;
  // The ProgIDs of the library's face classes, such as "VelFaceAsst.UVelFace".
  virtual QStringList progIds() const = 0;
  // A new face of that class, owned by the caller; null for a ProgID the library does not serve.
  virtual FacePlugin* createFace(const QString& progId) = 0;
};

}  // namespace faces

#define VelFaceLibrary_iid "org.velasst.FaceLibrary/1.0"
Q_DECLARE_INTERFACE(faces::FaceLibrary, VelFaceLibrary_iid)
