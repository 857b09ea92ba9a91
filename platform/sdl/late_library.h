#pragma once
// A shared library opened when it is first needed rather than linked into the program (desktop).
// Opened RTLD_LOCAL: neither it nor the libraries it brings join the global scope, which every
// symbol the GL driver looks up while the window's renderer is made walks; the program starts
// with only the libraries its first frame uses. The library stays open for the rest of the run
// (what it hands out, chunks and surfaces, may live until exit).
#include <string>

namespace of::sdl {

class LateLibrary {
 public:
  // Opens the library by its soname (the name its Debian package installs it under).
  explicit LateLibrary(const char* soname);
  bool isOpen() const { return handle_ != nullptr; }
  // Why the library or a function in it could not be had, naming both and the loader's reason.
  const std::string& error() const { return error_; }
  // Points fn at the library's function of that name; false, with error() set, when it has none.
  template <class Function>
  bool bind(Function*& fn, const char* name) {
    fn = reinterpret_cast<Function*>(find(name));
    return fn != nullptr;
  }

 private:
  void* find(const char* name);
  std::string soname_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace of::sdl
