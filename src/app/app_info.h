#pragma once
// The application's version number text, from the build.
namespace app {
const char* versionText();
}
