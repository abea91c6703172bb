// The face library "VelHaptek": one face class, the 3-D face.
#pragma once

#include <QObject>

#include "faces/contract/FaceLibrary.h"

namespace faces {

class VelHaptekPlugin : public QObject, public FaceLibrary {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelFaceLibrary_iid FILE "VelHaptek.json")
  Q_INTERFACES(faces::FaceLibrary)

 public:
  static constexpr const char* kProgId = "VelHaptek.HaptekFace";

  QStringList progIds() const override { return {kProgId}; }
  FacePlugin* createFace(const QString& progId) override;
};

}  // namespace faces
