// Creation of faces by ProgID, from the face libraries of the plug-in folder.
#include "charwin/logic/FaceFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPluginLoader>

#include "base/Text.h"
#include "faces/contract/FaceLibrary.h"

Q_LOGGING_CATEGORY(lcFaces, "velasst.faces")

namespace charwin {

void FaceFactory::registerFace(const std::string& progId, Maker maker) {
  m_faceClasses.insert(vel::toUpper(progId));
  m_registry.registerClass(progId, [progId, maker] {
    std::unique_ptr<faces::FacePlugin> face = maker();
    return face ? script::Ref<script::Object>(new FaceObject(std::move(face), progId))
                : script::Ref<script::Object>();
  });
}

// A library is opened when its first face is made, or earlier through openLibraries: the classes
// it offers are read from its metadata, which needs no loading. A library whose metadata names none
// is opened at once.
QStringList FaceFactory::loadPlugins(const QString& folder) {
  QStringList registered;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    auto loader = std::make_shared<QPluginLoader>(dir.filePath(name));
    const QJsonObject meta = loader->metaData();
    if (meta.value("IID").toString() != QLatin1String(VelFaceLibrary_iid)) {
      qCDebug(lcFaces) << "not a face library:" << name << loader->errorString();
      continue;
    }
    QStringList ids;
    for (const QJsonValue& id : meta.value("MetaData").toObject().value("progIds").toArray())
      ids << id.toString();
    if (ids.isEmpty()) {
      auto* library = qobject_cast<faces::FaceLibrary*>(loader->instance());
      if (library) ids = library->progIds();
    }
    m_libraries.push_back(loader);
    // The library stays loaded for the life of the program once opened: its faces live in its code.
    for (const QString& id : ids) {
      registerFace(id.toStdString(), [loader, id]() -> std::unique_ptr<faces::FacePlugin> {
        auto* library = qobject_cast<faces::FaceLibrary*>(loader->instance());
        if (!library) {
          qCWarning(lcFaces) << "the face library" << loader->fileName()
                             << "cannot be opened:" << loader->errorString();
          return nullptr;
        }
        return std::unique_ptr<faces::FacePlugin>(library->createFace(id));
      });
      registered << id;
    }
  }
  return registered;
}

void FaceFactory::openLibraries() {
  for (const auto& loader : m_libraries) loader->load();
}

QString FaceFactory::pluginFolder() {
  const QString fromEnvironment = qEnvironmentVariable("VEL_PLUGIN_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  QDir dir(QCoreApplication::applicationDirPath());
  for (int up = 0; up < 3; ++up) {
    if (dir.exists("plugins")) return dir.filePath("plugins");
    if (!dir.cdUp()) break;
  }
  return {};
}

FaceFactory& FaceFactory::programFaces() {
  static com::Registry registry;
  static FaceFactory faces = [] {
    FaceFactory loaded(registry);
    const QString folder = pluginFolder();
    if (!folder.isEmpty()) loaded.loadPlugins(folder);
    return loaded;
  }();
  return faces;
}

bool FaceFactory::isFaceClass(const std::string& progId) const {
  return m_faceClasses.count(vel::toUpper(vel::trim(progId))) != 0;
}

script::Ref<FaceObject> FaceFactory::create(const std::string& progId) const {
  if (!isFaceClass(progId)) return {};
  script::Ref<script::Object> obj = m_registry.createObject(vel::trim(progId));
  return script::Ref<FaceObject>(dynamic_cast<FaceObject*>(obj.get()));
}

}  // namespace charwin
