// The face library "VelHaptek".
#include "faces/haptek/VelHaptekPlugin.h"

#include "faces/haptek/HaptekFace.h"

namespace faces {

FacePlugin* VelHaptekPlugin::createFace(const QString& progId) {
  if (progId.compare(kProgId, Qt::CaseInsensitive) != 0) return nullptr;
  return new HaptekFace;
}

}  // namespace faces
