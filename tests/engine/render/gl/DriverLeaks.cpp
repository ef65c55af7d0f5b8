// The sanitizer build's leak check and the GL driver. Mesa's software rasteriser keeps some
// allocations of its shader compiler until the process ends, and it is unloaded before the leak
// check runs, so the leaks show with no names and cannot be told from ours. Two steps keep the
// check useful: the driver's libraries are pinned in memory once a context has been made (their
// frames then carry their names), and leaks inside them are suppressed. Leaks in our own code
// are still reported.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "engine/platform/SdlWindow.h"
#include "tests/engine/render/gl/RenderGlSupport.h"

namespace sf::test {

void PinGlDriver() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        for (const char* part : {"_dri.so", "libgallium", "libLLVM", "libEGL_mesa", "libglapi", "libgbm"}) {
          if (name.find(part) != std::string::npos) static_cast<std::vector<std::string>*>(out)->push_back(name);
        }
        return 0;
      },
      &names);
  // RTLD_NOLOAD: only what is loaded already; RTLD_NODELETE: never unloaded from now on.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void LoadAndPinGlDriver() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.width = 16;
  options.height = 16;
  options.visible = false;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options);
  PinGlDriver();
}

}  // namespace sf::test

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa\n"
         "leak:libglapi\n";
}
