# The web build (Emscripten): libraries come from one prefix built by web/build-deps.sh
# (OF_WEB_PREFIX); the header-only ones are Debian's headers, reached through links in a folder
# of their own so the compiler never sees the host's C library headers.
set(OF_WEB_PREFIX "" CACHE PATH "install prefix of the libraries built for the web")
if(NOT OF_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DOF_WEB_PREFIX=<prefix of web/build-deps.sh>; scripts/web sets it")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${OF_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${OF_WEB_PREFIX}")

set(OF_WEB_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${OF_WEB_HEADERS}")
foreach(dir nlohmann boost CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing; scripts/web installs the header-only libraries")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${OF_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json Boost::headers CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${OF_WEB_HEADERS}")
endforeach()

find_package(box2d REQUIRED)

# Emscripten's sysroot has an SDL2 package of its own that downloads SDL (a "port"); ours comes
# first. The static SDL libraries name their targets with a -static suffix; the game links the
# plain names.
find_package(SDL2 CONFIG REQUIRED PATHS "${OF_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG through stb here, but its package file still asks for libpng: an empty
# stand-in answers it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
foreach(lib SDL2 SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# The game catches exceptions (JSON parse errors, the command line). WebAssembly's own exception
# handling: with JavaScript-based handling (-fexceptions) every call that might throw past a
# destructor leaves the module through a JavaScript trampoline, which made start-up several
# times slower and the module larger.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
