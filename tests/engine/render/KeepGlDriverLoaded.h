#pragma once
// Under AddressSanitizer: marks the GL driver's libraries, which SDL unloads when its video
// subsystem stops, as never to be unloaded, so that LeakSanitizer can still name their frames at
// exit and lsan.supp can match the driver's own leaks by library name. Call after a GL window
// exists; elsewhere it does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace rendertest {

inline void KeepGlDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* name :
         {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libGL.so.1", "libGLX.so.0", "libglapi.so.0",
          "libGLdispatch.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1",
          "libgbm.so.1"}) {
        // RTLD_NOLOAD: only libraries already loaded are touched.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
#endif
}

}  // namespace rendertest
