// Node has no canvas, so the wasm test build has no face to draw text with:
// any test that needs text masks says so plainly instead of drawing nothing.
#include "platform/failure.h"
#include "platform/text_raster.h"

TextMask RasteriseText(const std::string&, int, bool) {
  throw GameFailure("no text masks under Node: run this test on the desktop build");
}
