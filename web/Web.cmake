# The browser build: the same game compiled with emscripten, linked against the libraries that
# web/deps builds from Debian's source packages (QUORREL_WEB_PREFIX). Included from the top-level
# CMakeLists.txt when the toolchain is emscripten's; web/build is the one command that uses it.
#
# The browser build has no threads (they would need cross-origin isolation headers from every
# host): QUORREL_NO_THREADS selects the thread-free paths, where work that runs on a thread on
# the desktop runs in steps on the frame or at once on the main thread.

set(QUORREL_WEB_PREFIX "" CACHE PATH "The prefix web/deps installed the browser's libraries into")
if(NOT QUORREL_WEB_PREFIX OR NOT EXISTS "${QUORREL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QUORREL_WEB_PREFIX must name the prefix web/deps prints (run: bash web/deps)")
endif()
set(WEB_PREFIX "${QUORREL_WEB_PREFIX}")

# Header-only libraries come from the Debian packages the desktop build uses; they are copied so
# the rest of /usr/include (glibc's headers) stays out of the browser build.
set(WEB_HEADERS "${CMAKE_BINARY_DIR}/header-only")
foreach(dir nlohmann CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (bash .ci/deps installs it)")
  endif()
  file(COPY "/usr/include/${dir}" DESTINATION "${WEB_HEADERS}")
endforeach()

add_library(web_deps INTERFACE)
target_include_directories(web_deps SYSTEM INTERFACE "${WEB_PREFIX}/include" "${WEB_PREFIX}/include/SDL2" "${WEB_HEADERS}")
target_link_libraries(web_deps INTERFACE "${WEB_PREFIX}/lib/libSDL2_ttf.a" "${WEB_PREFIX}/lib/libfreetype.a"
  "${WEB_PREFIX}/lib/libSDL2.a" "${WEB_PREFIX}/lib/libz.a" "${WEB_PREFIX}/lib/libsqlite3.a")
target_compile_definitions(web_deps INTERFACE QUORREL_NO_THREADS=1 QUORREL_HISTORY_NO_THREADS=1)
# WebAssembly's 128-bit SIMD (every current browser has it): the compiler vectorises the pixel
# loops (blending, scaling, the copy onto the canvas), as web/deps does for SDL.
target_compile_options(web_deps INTERFACE -msimd128)
# Exceptions are caught where a handler's failure must not stop the game, as on the desktop.
# emscripten's exceptions cost a call through JavaScript for every call that may throw in code
# compiled for them, so only the files that catch are (quorrel_web_exceptions below); an
# exception thrown elsewhere still reaches their catch (the frames between skip their
# destructors: a failing handler may leak what it held, and the game goes on).
target_link_options(web_deps INTERFACE -fexceptions)

function(quorrel_web_strict target)
  target_compile_options(${target} PRIVATE -include "${CMAKE_SOURCE_DIR}/web/compat/StdGaps.h"
    -Wall -Wextra -Werror -Wno-unused-command-line-argument
    # The browser toolchain's libc++ has only the experimental coroutine header (engine/core/Coroutine.h).
    -Wno-deprecated-experimental-coroutine
    # clang (not GCC, the desktop's compiler) reports constants only one build variant uses.
    -Wno-unused-const-variable)
  target_link_libraries(${target} PUBLIC web_deps)
  # Only the files that catch are compiled for exceptions (see web_deps).
  get_target_property(sources ${target} SOURCES)
  quorrel_web_exceptions(${sources})
endfunction()

function(quorrel_web_exceptions)
  foreach(file ${ARGN})
    file(STRINGS "${file}" catches REGEX "catch *\\(")
    if(catches)
      set_source_files_properties("${file}" PROPERTIES COMPILE_OPTIONS "-fexceptions")
    endif()
  endforeach()
endfunction()

# The rooms (cmake/Rooms.cmake) with the browser's backend, by folder: engine/backends/web and
# the drawing it shares with the desktop (engine/backends/draw); nothing of engine/backends/sdl.
set(QUORREL_ROOM_SETUP quorrel_web_strict)
set(QUORREL_BACKEND engine/backends/web)
include(${CMAKE_SOURCE_DIR}/cmake/Rooms.cmake)
# The game's own rooms (scenes, menus, rules, history) for size: a frame spends its time in the
# engine's drawing, which keeps web/build's -O2 (at -Os a play frame's median work doubled).
foreach(room quorrel_ads quorrel_rules quorrel_history quorrel_records quorrel_audio quorrel_stores
    quorrel_menus quorrel_results quorrel_lobby quorrel_play quorrel_progress quorrel_scenes)
  target_compile_options(${room} PRIVATE -Os)
endforeach()

# The application shell's dumps and settings (the scenario runner and the command line are
# compiled but only what the page uses is linked in); the desktop's start and headless runner
# are not (they include the SDL backend, which this build has not: such a file fails to compile here).
quorrel_room(quorrel_app FOLDER app EXCLUDE main.cpp GameApp.cpp ScenarioRunner.cpp LINKS quorrel_game quorrel_web quorrel_generated)
target_compile_options(quorrel_app PRIVATE -Os)

# The subset of the two DejaVu faces the game's texts use, shipped inside the download.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
# Latin-1 and Latin Extended-A, punctuation, currency, letterlike forms, arrows, the few
# operators the texts use (∞, minus, ≈ ≠ ≤ ≥), geometric shapes and stars: the texts carry a few such
# symbols, and a player's name or a locale's separator may too. DejaVu's other symbol blocks
# (mathematics, technical, miscellaneous symbols) are over half of its glyphs and nothing draws them.
set(FONT_CHARS "U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-21FF,U+2212,U+221E,U+2248,U+2260,U+2264-2265,U+25A0-25FF,U+2605-2606,U+FFFD")
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT "${FONT_DIR}/${face}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${FONT_DIR}"
    COMMAND ${PYFTSUBSET} "/usr/share/fonts/truetype/dejavu/${face}.ttf" "--unicodes=${FONT_CHARS}"
            --layout-features=kern,liga --no-hinting --desubroutinize "--output-file=${FONT_DIR}/${face}.ttf"
    DEPENDS "/usr/share/fonts/truetype/dejavu/${face}.ttf" VERBATIM)
  list(APPEND FONT_FILES "${FONT_DIR}/${face}.ttf")
endforeach()
add_custom_target(web_fonts DEPENDS ${FONT_FILES})

add_executable(quorrel web/main.cpp)
quorrel_web_strict(quorrel)
target_link_libraries(quorrel PRIVATE quorrel_app)
add_dependencies(quorrel web_fonts)
set_target_properties(quorrel PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library.js")
target_link_options(quorrel PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  # The link's own optimiser (wasm-opt) and the JavaScript's minifier for size.
  -Oz
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','addRunDependency','removeRunDependency']"
  "--js-library=${CMAKE_SOURCE_DIR}/web/library.js"
  "--preload-file=${FONT_DIR}@/fonts")
# A build for the browser's profiler: the same code with the functions' names kept in the wasm
# (QUORREL_WEB_PROFILING=1 bash web/build, into a build folder of its own).
option(QUORREL_WEB_PROFILING "Keep function names in the wasm for profiling" OFF)
if(QUORREL_WEB_PROFILING)
  target_link_options(quorrel PRIVATE --profiling-funcs)
endif()
