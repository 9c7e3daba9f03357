// A system library opened when first needed rather than linked. Loading a
// library and everything it needs costs every start of every program,
// though most runs of a command never call into it.

#ifndef SCRIMLET_PLATFORM_SHARED_LIBRARY_H_
#define SCRIMLET_PLATFORM_SHARED_LIBRARY_H_

namespace scrimlet::platform {

class SharedLibrary {
 public:
  // Opens the library by its soname ("libzip.so.4"); false when it cannot
  // be. Once open it stays open for the rest of the run, like a linked
  // library, so the functions found in it never go stale.
  bool Open(const char* soname);

  // Sets `function` to the library's function `name`; false (and nullptr)
  // when the library is not open or has no such function.
  template <typename F>
  bool Find(const char* name, F& function) const {
    function = reinterpret_cast<F>(Symbol(name));
    return function != nullptr;
  }

 private:
  void* Symbol(const char* name) const;

  void* handle_ = nullptr;
};

}  // namespace scrimlet::platform

#endif  // SCRIMLET_PLATFORM_SHARED_LIBRARY_H_
