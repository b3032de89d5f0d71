# The browser build's toolchain: emscripten's own CMake platform file, found beside the emcc on
# the PATH (Debian's emscripten package keeps it in /usr/share/emscripten).
find_program(PUZZLE_EMCC emcc)
if(NOT PUZZLE_EMCC)
  message(FATAL_ERROR "emcc not found: the web build needs emscripten (apt-get install emscripten)")
endif()
file(REAL_PATH ${PUZZLE_EMCC} puzzle_emcc_path)
get_filename_component(puzzle_emscripten_root ${puzzle_emcc_path} DIRECTORY)
include(${puzzle_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
