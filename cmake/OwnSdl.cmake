# The SDL2 the game links: QUORREL_SDL2, QUORREL_SDL2_TTF (and for the tests QUORREL_SDL2_IMAGE).
#
# Debian's libSDL2 names every backend it was built with as a library to load at start: the sound
# servers (PulseAudio with its sound file codecs, systemd and crypto libraries, ALSA, the resampler),
# Wayland, libdecor, KMS/DRM... The dynamic loader maps and binds all of them, about 35 of the
# window's 65 libraries, before main: 4 to 6 ms of the window's start, for code the first frame
# never runs. So SDL2 is built from Debian's own source of the installed version (.ci/deps fetches
# it into /usr/src/quorrel) as a static library with the same backends, each of them loaded when
# first used (the sound servers when the sound starts, after the first frame; Wayland only when
# asked for), and only X11, which the window needs at once, linked. SDL_ttf is Debian's static
# library on top of it. Without that source, and in the sanitizer and fuzz builds, the system's
# SDL2 is linked as it is.
set(QUORREL_SDL_SOURCE "" CACHE PATH
  "SDL2's source (Debian's libsdl2 source package, the installed version) to build SDL2 from; empty: looked for in /usr/src/quorrel")
option(QUORREL_SYSTEM_SDL "Link the system's SDL2 even where its source is at hand (to compare)" OFF)
set(sdl_source "${QUORREL_SDL_SOURCE}")
if(QUORREL_SYSTEM_SDL)
  set(sdl_source "")
elseif(NOT sdl_source)
  file(GLOB sdl_candidates LIST_DIRECTORIES true "/usr/src/quorrel/libsdl2-${SDL2_VERSION}*")
  foreach(candidate ${sdl_candidates})
    if(EXISTS "${candidate}/CMakeLists.txt")
      set(sdl_source "${candidate}")
      break()
    endif()
  endforeach()
endif()
find_library(QUORREL_SDL2_TTF_STATIC NAMES libSDL2_ttf.a)
find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(QUORREL_TTF_DEPS IMPORTED_TARGET freetype2 harfbuzz)
endif()

if(sdl_source AND QUORREL_SDL2_TTF_STATIC AND QUORREL_TTF_DEPS_FOUND AND NOT QUORREL_SANITIZE AND NOT QUORREL_FUZZ)
  message(STATUS "SDL2: built from ${sdl_source} (static, backends loaded when first used)")
  foreach(off SDL_SHARED SDL_TEST SDL_X11_SHARED SDL_JACK SDL_ESD SDL_ARTS SDL_NAS SDL_FUSIONSOUND
              SDL_DIRECTFB SDL_RPI SDL_VIVANTE)
    set(${off} OFF CACHE BOOL "" FORCE)
  endforeach()
  foreach(on SDL_STATIC SDL_STATIC_PIC SDL2_DISABLE_INSTALL SDL2_DISABLE_UNINSTALL SDL2_DISABLE_SDL2MAIN
             SDL_WAYLAND_SHARED SDL_WAYLAND_LIBDECOR_SHARED SDL_KMSDRM_SHARED SDL_PULSEAUDIO_SHARED SDL_ALSA_SHARED
             SDL_PIPEWIRE_SHARED SDL_SNDIO_SHARED SDL_LIBSAMPLERATE_SHARED)
    set(${on} ON CACHE BOOL "" FORCE)
  endforeach()
  # Compiled as Debian compiles it, whatever this build's type (SDL's C code is all it compiles).
  foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_C_FLAGS_${config} "-O2")
  endforeach()
  if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  endif()
  add_subdirectory("${sdl_source}" "${CMAKE_BINARY_DIR}/sdl2" EXCLUDE_FROM_ALL SYSTEM)
  set(QUORREL_SDL2 SDL2-static)
  add_library(quorrel_sdl2_ttf INTERFACE)
  target_link_libraries(quorrel_sdl2_ttf INTERFACE ${QUORREL_SDL2_TTF_STATIC} PkgConfig::QUORREL_TTF_DEPS SDL2-static)
  target_include_directories(quorrel_sdl2_ttf SYSTEM INTERFACE $<TARGET_PROPERTY:SDL2_ttf::SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>)
  set(QUORREL_SDL2_TTF quorrel_sdl2_ttf)
  # The tests read captures back with the system's SDL_image, which calls this SDL2 too.
  add_library(quorrel_sdl2_image INTERFACE)
  target_link_libraries(quorrel_sdl2_image INTERFACE $<TARGET_FILE:SDL2_image::SDL2_image>)
  target_include_directories(quorrel_sdl2_image SYSTEM INTERFACE $<TARGET_PROPERTY:SDL2_image::SDL2_image,INTERFACE_INCLUDE_DIRECTORIES>)
  set(QUORREL_SDL2_IMAGE quorrel_sdl2_image)
  # The sound library is opened at run time and is linked to the system's SDL2: this SDL's
  # functions are exported, so it calls them (the one SDL whose sound the game started).
  set(QUORREL_SDL2_EXPORT "LINKER:--export-dynamic-symbol=SDL_*")
else()
  message(STATUS "SDL2: the system's")
  set(QUORREL_SDL2 SDL2::SDL2)
  set(QUORREL_SDL2_TTF SDL2_ttf::SDL2_ttf)
  set(QUORREL_SDL2_IMAGE SDL2_image::SDL2_image)
  set(QUORREL_SDL2_EXPORT "")
endif()
