// The built-in reply families of the simulated receiver. To add a family: write
// recsim/families/<name>.cpp with a function `recsim::families::<name>()` returning its Family
// (see base.cpp), declare it (or include its header) below and register it in
// registerBuiltinFamilies(). (An explicit list, because a static library drops object files that
// nothing refers to.) A built-in family is known by name ("recsim --family NAME",
// Options::families); only "base" is active without being named.

#include "recsim/families/agnss.h"
#include "recsim/families/cfgfamily.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/families/configfamily.h"
#include "recsim/families/timingfamily.h"
#include "recsim/families/xmodemreceiver.h"
#include "recsim/family.h"

namespace recsim {
namespace families {
Family base(); // probes: $PDTINFO, version, versiona (always active)
Family bootGeneric(); // first product line and timing receivers with their boot loader (bootgeneric.cpp)
Family mask(); // satellite system and signal masks
Family mode(); // working mode
Family bootPackage(); // the QD7A5 board with its boot loader (bootpackage.cpp)
Family bootLoader();  // second product line: boot area and boot loader (bootloader.cpp)
} // namespace families

void registerBuiltinFamilies()
{
    registerFamily(families::base());
    registerFamily(families::config());
    registerFamily(families::agnss());
    registerFamily(families::cfg());
    registerFamily(families::cloud());
    registerFamily(families::xmodem());
    registerFamily(families::bootGeneric());
    registerFamily(families::mask());
    registerFamily(families::mode());
    registerFamily(families::bootPackage());
    registerFamily(families::bootLoader());
    registerFamily(families::timing());
}

} // namespace recsim
