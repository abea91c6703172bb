// The face library "VelFaceAsst".
#include "faces/bitmap/VelFaceAsstPlugin.h"

#include "faces/bitmap/UVelFace.h"

namespace faces {

FacePlugin* VelFaceAsstPlugin::createFace(const QString& progId) {
  if (progId.compare(kProgId, Qt::CaseInsensitive) != 0) return nullptr;
  return new UVelFace;
}

}  // namespace faces
