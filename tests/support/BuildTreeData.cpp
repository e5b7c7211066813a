// Every test program reads the game's data from the build tree, as the game run from there does.
#include "engine/platform/DataRoot.h"

namespace {
const bool kDataSet = [] {
  engine::DataRoot::Set(TUMBRA_BUILD_DATA_DIR);
  return true;
}();
}  // namespace
