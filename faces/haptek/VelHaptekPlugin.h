// The face library "VelHaptek": one face class, the 3-D face.
#pragma once

#include <QObject>

#include "charwin/logic/FaceLibrary.h"

namespace faces {

class VelHaptekPlugin : public QObject, public charwin::FaceLibrary {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelFaceLibrary_iid FILE "VelHaptek.json")
  Q_INTERFACES(charwin::FaceLibrary)

 public:
  static constexpr const char* kProgId = "VelHaptek.HaptekFace";

  QStringList progIds() const override { return {kProgId}; }
  charwin::FacePlugin* createFace(const QString& progId) override;
};

}  // namespace faces
