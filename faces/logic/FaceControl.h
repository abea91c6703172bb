// What every face control shares: the surface's persisted properties, FaceExpression with the
// expression last applied, the animation timer's switch, the property bag and the container's
// notices. A face adds its content element and its timer tick.
#pragma once

#include <string>

#include "faces/contract/FacePlugin.h"

namespace faces {

// The display properties of a control's surface, with their stored defaults.
struct Surface {
  bool Enabled = true;
  int16_t BorderStyle = 0;
  float ScaleWidth = 4860;
  float ScaleHeight = 6465;
  int32_t BackColor = 0xC0C0C0;
  int16_t BackStyle = 0;
  bool AutoRedraw = false;
};

class FaceControl : public FacePlugin {
 public:
  FaceControl();

  void Refresh() override {}
  void Options() override { showOptions("This face has no advanced options."); }
  void ReSizeFace() override {}
  float ScaleWidth() const override { return m_surface.ScaleWidth; }
  void setScaleWidth(float value) override;
  float ScaleHeight() const override { return m_surface.ScaleHeight; }
  void setScaleHeight(float value) override;
  bool AutoRedraw() const override { return m_surface.AutoRedraw; }
  void setAutoRedraw(bool value) override;
  std::string FaceExpression() const override { return m_faceExpression; }
  void setFaceExpression(const std::string& value) override;
  // BackColor always reads 0 and Transparent False; assigning either only marks it changed.
  uint32_t BackColor() const override { return 0; }
  void setBackColor(uint32_t) override { changed("BackColor"); }
  bool Transparent() const override { return false; }
  void setTransparent(bool) override { changed("Transparent"); }
  void StartAnimation() override { setTimerEnabled(true); }
  void StopAnimation() override { setTimerEnabled(false); }

  void InitProperties() override;
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override;
  void setSite(FaceSite* site) override { m_site = site; }

  const Surface& surface() const { return m_surface; }
  bool timerEnabled() const { return m_timerEnabled; }

 protected:
  // The modal message box of Options.
  virtual void showOptions(const std::string& text) = 0;
  // Switches the animation timer; a face with a real timer follows it.
  virtual void setTimerEnabled(bool on) { m_timerEnabled = on; }
  // Applies the surface properties after they were read from a bag.
  virtual void surfaceChanged() {}
  void changed(const std::string& name);

  Surface m_surface;
  std::string m_faceExpression = "NORMAL";
  std::string m_lastApplied;
  bool m_timerEnabled = false;

 private:
  FaceSite* m_site = nullptr;
};

}  // namespace faces
