// What every face control shares.
#include "faces/logic/FaceControl.h"

#include "base/Text.h"

namespace faces {

FaceControl::FaceControl() = default;

// Notifies the container only once setSite has given a site, so property changes made before that
// stay silent.
void FaceControl::changed(const std::string& name) {
  if (m_site) m_site->PropertyChanged(name);
}

void FaceControl::setScaleWidth(float value) {
  m_surface.ScaleWidth = value;
  changed("ScaleWidth");
}

void FaceControl::setScaleHeight(float value) {
  m_surface.ScaleHeight = value;
  changed("ScaleHeight");
}

void FaceControl::setAutoRedraw(bool value) {
  m_surface.AutoRedraw = value;
  changed("AutoRedraw");
}

// Stored as given; the next tick of the animation applies it.
void FaceControl::setFaceExpression(const std::string& value) {
  // The value is kept exactly as given, with no trimming or upper-casing; ReadProperties, by
  // contrast, trims and upper-cases what it reads.
  m_faceExpression = value;
  changed("FaceExpression");
}

// Clearing m_lastApplied makes the next animation tick treat NORMAL as a new expression and apply
// it.
void FaceControl::InitProperties() {
  ReSizeFace();
  m_faceExpression = "NORMAL";
  m_lastApplied.clear();
}

void FaceControl::ReadProperties(const PropertyBag& bag) {
  // A default-constructed Surface supplies each key's fallback, so a bag without a key yields the
  // struct default, e.g. ScaleWidth 4860.
  const Surface d;
  m_surface.Enabled = bag.read("Enabled", d.Enabled);
  m_surface.BorderStyle = bag.read("BorderStyle", d.BorderStyle);
  m_surface.ScaleWidth = bag.read("ScaleWidth", d.ScaleWidth);
  m_surface.ScaleHeight = bag.read("ScaleHeight", d.ScaleHeight);
  m_surface.BackColor = bag.read("BackColor", d.BackColor);
  m_surface.BackStyle = bag.read("BackStyle", d.BackStyle);
  m_surface.AutoRedraw = bag.read("AutoRedraw", d.AutoRedraw);
  m_faceExpression = vel::toUpper(vel::trim(bag.read("FaceExpression", std::string("NORMAL"))));
  // Called once after all seven values are in, so a face applies the surface as a whole.
  surfaceChanged();
}

void FaceControl::WriteProperties(PropertyBag& bag) const {
  // Each value is written together with its default, the same defaults that ReadProperties falls
  // back to.
  const Surface d;
  bag.write("Enabled", m_surface.Enabled, d.Enabled);
  bag.write("BorderStyle", m_surface.BorderStyle, d.BorderStyle);
  bag.write("ScaleWidth", m_surface.ScaleWidth, d.ScaleWidth);
  bag.write("ScaleHeight", m_surface.ScaleHeight, d.ScaleHeight);
  bag.write("BackColor", m_surface.BackColor, d.BackColor);
  bag.write("BackStyle", m_surface.BackStyle, d.BackStyle);
  bag.write("AutoRedraw", m_surface.AutoRedraw, d.AutoRedraw);
  bag.write("FaceExpression", m_faceExpression, std::string("NORMAL"));
}

}  // namespace faces
