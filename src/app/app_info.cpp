/*
 * Hands out the version text the build defines as PEXO_VERSION.
 */
#include "app/app_info.h"

namespace app {

const char* versionText() { return PEXO_VERSION; }

}  // namespace app
