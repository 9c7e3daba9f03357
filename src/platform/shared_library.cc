/*
 * Loads a system library at run time through dlopen, resolving all its symbols at once, and finds
 * its functions through dlsym.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace scrimlet::platform {

bool SharedLibrary::Open(const char* soname) {
  // Never closed: see the header.
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace scrimlet::platform
