#include <algorithm>
#include <cmath>

#include "web_engine.h"

namespace zumlo {

void WebEngine::SetPixelRatio(double ratio) {
  ratio = std::isfinite(ratio) ? std::clamp(ratio, 1.0, 4.0) : 1.0;
  if (ratio == ratio_) return;
  ratio_ = ratio;
  // The same logical size: the layout and the origin stay, the pixels are made anew.
  MakeCanvas(canvas_->Width(), canvas_->Height());
  RedrawAll();
  ++frame_;
}

}  // namespace zumlo
