// The day page as last painted in full, kept so that a repaint of an unchanged page is a copy.
#pragma once

#include <string>

#include "platform/screen.h"

namespace views {

struct PageScreenState {
  platform::ScreenImage PageScreen{}; // the screen after the last full repaint
  std::string PageScreenClip;         // the clip line PageScreen shows
};
inline PageScreenState pageScreen;

} // namespace views
