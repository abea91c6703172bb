// The member set every face control answers, its persisted properties and the container it
// reports to. Faces are Qt plugins (see FaceLibrary.h); the character window calls them through
// this interface or by member name (FaceObject).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "base/VelError.h"

class QObject;

namespace faces {

// The persisted properties of a face: key to value. A value equal to its default is not stored,
// and reading a missing key gives the default.
class PropertyBag {
 public:
  using Value = std::variant<bool, int16_t, int32_t, float, std::string>;

  template <class T>
  T read(const std::string& key, T defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
  }
  template <class T>
  void write(const std::string& key, T value, T defaultValue) {
    if (value == defaultValue) {
      m_values.erase(key);
    } else {
      m_values[key] = Value(std::move(value));
    }
  }
  bool contains(const std::string& key) const { return m_values.count(key) != 0; }
  size_t size() const { return m_values.size(); }

 private:
  std::map<std::string, Value> m_values;
};

// The container's side: a face tells it which property changed, so that it saves the bag again.
class FaceSite {
 public:
  virtual ~FaceSite() = default;
  virtual void PropertyChanged(const std::string& name) = 0;
};

// Error of a member that a face does not have.
inline constexpr int kErrNoSuchMember = 438;

// One face control. Members fail by throwing vel::VelError; the caller decides what a failure
// means. Texts are Windows-1252.
class FacePlugin {
 public:
  virtual ~FacePlugin() = default;

  // Members of every face.
  virtual void Refresh() = 0;
  virtual void Options() = 0;
  virtual void ReSizeFace() = 0;
  virtual float ScaleWidth() const = 0;
  virtual void setScaleWidth(float value) = 0;
  virtual float ScaleHeight() const = 0;
  virtual void setScaleHeight(float value) = 0;
  virtual bool AutoRedraw() const = 0;
  virtual void setAutoRedraw(bool value) = 0;
  virtual std::string FaceExpression() const = 0;
  virtual void setFaceExpression(const std::string& value) = 0;
  virtual uint32_t BackColor() const = 0;
  virtual void setBackColor(uint32_t value) = 0;
  virtual bool Transparent() const = 0;
  virtual void setTransparent(bool value) = 0;
  virtual void StartAnimation() = 0;
  virtual void StopAnimation() = 0;
  virtual void Speak(const std::string& text) = 0;

  // Members only some faces have: the 2-D face's MouthPos, the 3-D face's player members.
  virtual void MouthPos(const std::string& /*pos*/) { missing("MouthPos"); }
  virtual void LoadFace(const std::string& /*workingDir*/, const std::string& /*fileName*/) {
    missing("LoadFace");
  }
  virtual bool LoadEngine(const std::string& /*engineGuid*/, const std::string& /*voiceName*/) {
    missing("LoadEngine");
  }
  virtual void HapFile(const std::string& /*fileName*/) { missing("HapFile"); }
  virtual void HapBack(const std::string& /*fileName*/) { missing("HapBack"); }

  // Container events.
  virtual void InitProperties() = 0;
  virtual void ReadProperties(const PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) const = 0;
  virtual void setSite(FaceSite* site) = 0;

  // The control's surface for a window to show (a QWidget for a drawn face), or null.
  virtual QObject* surface() { return nullptr; }

 protected:
  [[noreturn]] static void missing(const char* member) {
    throw vel::VelError(kErrNoSuchMember,
                        std::string("Object doesn't support this property or method: ") + member);
  }
};

}  // namespace faces
