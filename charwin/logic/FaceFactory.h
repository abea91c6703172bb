// Creation of faces by ProgID: the face libraries found in the plug-in folder register their
// classes in the program's ProgID registry, and a face is created only for a registered face class.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "charwin/logic/FaceObject.h"
#include "platform/com/Registry.h"

class QPluginLoader;

namespace charwin {

class FaceFactory {
 public:
  using Maker = std::function<std::unique_ptr<faces::FacePlugin>()>;

  explicit FaceFactory(com::Registry& registry) : m_registry(registry) {}

  // The program's face classes: the face libraries of the plug-in folder ("plugins" beside the
  // program, or beside a folder above it in a build), loaded on first use into a registry of
  // their own.
  static FaceFactory& programFaces();
  // The plug-in folder: $VEL_PLUGIN_DIR when set, else the first "plugins" folder found in the
  // program's folder or the two above it; empty when there is none.
  static QString pluginFolder();

  // Registers a face class under its ProgID (case-blind), in the registry as well.
  void registerFace(const std::string& progId, Maker maker);
  // Loads every face library (Qt plugin) in the folder and registers its classes. Returns the
  // ProgIDs registered; a file that is no face library is passed over.
  QStringList loadPlugins(const QString& folder);
  // Opens the face libraries found by loadPlugins now, ahead of their first face (a program that
  // has time to spare while it starts); one that cannot be opened is left for its first face to
  // report.
  void openLibraries();

  bool isFaceClass(const std::string& progId) const;
  // A new face of the class `progId` names, or null when no face class of that name is
  // registered (any other ProgID of the registry is refused too).
  script::Ref<FaceObject> create(const std::string& progId) const;

 private:
  com::Registry& m_registry;
  std::set<std::string> m_faceClasses;  // upper-cased ProgIDs
  std::vector<std::shared_ptr<QPluginLoader>> m_libraries;
};

}  // namespace charwin
