// The catalogue of characters, skins and brains.
#include "setup/logic/PluginScan.h"

#include <QLoggingCategory>
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "base/Text.h"
#include "core/ReadWriteINI.h"
#include "core/mdlArray.h"

// Builds the catalogue of faces, skins and brains the setup dialogs offer, from the ".bvp"
// descriptions of the program folder and the ".htr" characters of the characters folder.
// scanPlugins lists each folder with listFiles, reads each description's head with
// readDescriptionHead and sorts it into the catalogue with addDescription. It then appends one
// face per ".htr" file through characterOfFile. Last, it orders all faces with sortFacesByName.
// Both loops share the face count as their limit, so described faces come first and cap how many
// character files still fit.
Q_LOGGING_CATEGORY(lcPluginScan, "vel.setup.plugins")

namespace setup {

namespace fs = std::filesystem;
using ReadWriteINI::GetEntryFromString;

std::vector<std::string> listFiles(const fs::path& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  // A listing error ends the loop quietly, so the result may be empty or only partly filled.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    // A name that is only the extension, such as ".bvp", is left out.
    if (name.size() <= extension.size()) continue;
    if (!vel::equalsNoCase(vel::right(name, extension.size()), extension)) continue;
    std::error_code kindError;
    if (it->is_directory(kindError)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int blind = vel::compareBinary(vel::toUpper(a), vel::toUpper(b));
    // Names equal but for case fall back to byte order, so the order is the same on every run.
    return blind != 0 ? blind < 0 : a < b;
  });
  return names;
}

std::string readDescriptionHead(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be opened");
  std::string head(kDescriptionHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the head leaves eof and fail set, which is fine; only bad means a read
  // error.
  if (in.bad()) throw std::runtime_error("cannot be read");
  // The head shrinks to the bytes actually read.
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

bool addDescription(PluginCatalogue& catalogue, const std::string& fileName, const std::string& text,
                    AgentCharRule rule) {
  auto value = [&](const char* key) { return GetEntryFromString(text, key); };
  const std::string type = value("Type=");
  if (type == "Face") {
    FaceEntry face;
    const std::string agent = vel::toUpper(value("AgentChar="));
    face.AgentChar = rule == AgentCharRule::IsTrue ? agent == "TRUE" : vel::contains(agent, "TRUE");
    face.Name = value("Name=");
    face.Preview = value("Preview=");
    face.Object = value("Object=");
    face.Startup = value("Startup=");
    face.BGColor = value("BGColor=");
    catalogue.Faces.push_back(std::move(face));
    return true;
  }
  if (type == "Skin") {
    catalogue.Skins.push_back(
        {value("Name="), value("About="), value("Author="), fileName, value("SkinPic=")});
  } else if (type == "Brain") {
    catalogue.Brains.push_back({value("Name="), fileName, value("Language=")});
  }
  return false;
}

FaceEntry characterOfFile(const std::string& fileName) {
  FaceEntry face;
  const std::string stem = vel::left(fileName, fileName.size() >= 4 ? fileName.size() - 4 : 0);
  // "REX.HTR" gives the stem "REX", then "R" plus lower-cased "ex", so "Rex".
  face.Name = vel::toUpper(vel::left(stem, 1)) + vel::toLower(vel::mid(stem, 2));
  face.Preview = face.Name + ".jpg";
  face.Startup = face.Name + "start.jpg";
  face.Object = fileName;
  face.BGColor = "000000000";
  face.Is3D = true;
  return face;
}

void sortFacesByName(std::vector<FaceEntry>& faces) {
  std::vector<std::string> keys;
  keys.reserve(faces.size());
  for (size_t i = 0; i < faces.size(); ++i) keys.push_back(faces[i].Name + "  " + std::to_string(i + 1));
  mdlArray::SortStrings(keys, 0);
  std::vector<FaceEntry> sorted;
  sorted.reserve(faces.size());
  for (const std::string& key : keys) {
    // At most 256 faces are listed, so the last three characters hold the position: "Rex  7" gives
    // "  7", which is 7.
    const auto position = static_cast<size_t>(vel::numberValue(vel::right(key, 3)));
    sorted.push_back(faces.at(position - 1));
  }
  faces = std::move(sorted);
}

PluginCatalogue scanPlugins(const fs::path& programFolder, const fs::path& charactersFolder,
                            AgentCharRule rule) {
  PluginCatalogue catalogue;
  for (const std::string& name : listFiles(programFolder, ".bvp")) {
    // Once 129 faces are listed, later skins and brains are not read either.
    if (catalogue.Faces.size() >= kDescribedFaceLimit) break;
    std::string head;
    try {
      head = readDescriptionHead(programFolder / name);
    } catch (const std::exception& e) {
      qCWarning(lcPluginScan, "Description %s skipped: %s", (programFolder / name).string().c_str(),
                e.what());
      continue;
    }
    addDescription(catalogue, name, head, rule);
  }
  for (const std::string& name : listFiles(charactersFolder, ".htr")) {
    // The check comes before the push, so Faces never grows past kFaceLimit.
    if (catalogue.Faces.size() >= kFaceLimit) break;
    catalogue.Faces.push_back(characterOfFile(name));
  }
  sortFacesByName(catalogue.Faces);
  return catalogue;
}

}  // namespace setup
