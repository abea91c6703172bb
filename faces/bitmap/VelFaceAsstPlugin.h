// The face library "VelFaceAsst": one face class, the 2-D face.
#pragma once

#include <QObject>

#include "faces/contract/FaceLibrary.h"

namespace faces {

class VelFaceAsstPlugin : public QObject, public FaceLibrary {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelFaceLibrary_iid FILE "VelFaceAsst.json")
  Q_INTERFACES(faces::FaceLibrary)

 public:
  static constexpr const char* kProgId = "VelFaceAsst.UVelFace";

  QStringList progIds() const override { return {kProgId}; }
  FacePlugin* createFace(const QString& progId) override;
};

}  // namespace faces
