// The built-in reply families of the simulated receiver. To add a family: write
// recsim/families/<name>.cpp with a function `recsim::families::<name>()` returning its Family
// (see base.cpp), declare it below and register it in registerBuiltinFamilies(). (An explicit list,
// because a static library drops object files that nothing refers to.)

#include "recsim/family.h"

namespace recsim {
namespace families {
Family base(); // probes: $PDTINFO, version, versiona (always active)
} // namespace families

void registerBuiltinFamilies()
{
    registerFamily(families::base());
}

} // namespace recsim
