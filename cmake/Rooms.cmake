# Rooms: each folder of the code is a library of its own. Its include root, made in the build
# tree, holds that folder alone (a link to it), and no target has the repository's root on its
# include path, so a file can include only its own room and the rooms its library links: an
# include that goes against the arrows fails to compile. The arrows are the LINKS below.
# (tests/RoomIncludesTest.sh keeps includes spelled "room/File.h", never "../", which would
# reach around the roots.) docs/architecture.md draws the map.
#
# The caller sets QUORREL_ROOM_SETUP to the function that gives a room its compile options and
# QUORREL_BACKEND to the folder of its backend (engine/backends/sdl or engine/backends/web).

set(QUORREL_ROOMS_DIR ${CMAKE_BINARY_DIR}/rooms)

# quorrel_room(TARGET FOLDER folder [LINKS room...] [EXCLUDE file.cpp...])
function(quorrel_room target)
  cmake_parse_arguments(PARSE_ARGV 1 R "" "FOLDER" "LINKS;EXCLUDE")
  set(root ${QUORREL_ROOMS_DIR}/${target})
  get_filename_component(parent ${root}/${R_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${R_FOLDER})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${R_FOLDER} ${root}/${R_FOLDER} SYMBOLIC)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${R_FOLDER}/*.cpp)
  foreach(name ${R_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${R_FOLDER}/${name})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${R_LINKS})
  cmake_language(CALL ${QUORREL_ROOM_SETUP} ${target})
endfunction()

# The build's generated headers (Version.h).
add_library(quorrel_generated INTERFACE)
target_include_directories(quorrel_generated INTERFACE ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/app/Version.h.in ${CMAKE_BINARY_DIR}/generated/Version.h @ONLY)

# The engine: the scene model at the bottom, the services' interfaces on it, the frame loop on
# top of both; the backends implement the interfaces and draw the scene.
quorrel_room(quorrel_engine_core FOLDER engine/core)
quorrel_room(quorrel_engine_ui FOLDER engine/ui LINKS quorrel_engine_core)
quorrel_room(quorrel_engine_tween FOLDER engine/tween LINKS quorrel_engine_ui)
quorrel_room(quorrel_engine_platform FOLDER engine/platform LINKS quorrel_engine_core)
quorrel_room(quorrel_engine_runtime FOLDER engine/runtime LINKS quorrel_engine_tween quorrel_engine_platform)
quorrel_room(quorrel_draw FOLDER engine/backends/draw LINKS quorrel_engine_ui quorrel_engine_platform)
get_filename_component(backend ${QUORREL_BACKEND} NAME)
set(QUORREL_BACKEND_TARGET quorrel_${backend}) # quorrel_sdl, quorrel_web
quorrel_room(${QUORREL_BACKEND_TARGET} FOLDER ${QUORREL_BACKEND} LINKS quorrel_draw)

# The game: its rules and stores, the screens' controllers on them, the scenes that build the
# screens, and the application shell.
quorrel_room(quorrel_ads FOLDER ads LINKS quorrel_engine_ui quorrel_engine_platform)
quorrel_room(quorrel_rules FOLDER game LINKS quorrel_engine_platform)
quorrel_room(quorrel_history FOLDER history LINKS quorrel_rules)
quorrel_room(quorrel_records FOLDER records LINKS quorrel_history)
quorrel_room(quorrel_audio FOLDER audio LINKS quorrel_engine_platform)
quorrel_room(quorrel_stores FOLDER stores LINKS quorrel_records quorrel_audio quorrel_engine_tween)
quorrel_room(quorrel_menus FOLDER menus LINKS quorrel_stores)
quorrel_room(quorrel_results FOLDER results LINKS quorrel_stores)
quorrel_room(quorrel_lobby FOLDER lobby LINKS quorrel_menus quorrel_ads)
quorrel_room(quorrel_play FOLDER play LINKS quorrel_lobby quorrel_generated)
quorrel_room(quorrel_progress FOLDER progress LINKS quorrel_results)
quorrel_room(quorrel_scenes FOLDER scenes LINKS quorrel_play quorrel_progress)

# Everything the game is made of, for tools and benchmarks that drive it without the shell.
add_library(quorrel_game INTERFACE)
target_link_libraries(quorrel_game INTERFACE quorrel_scenes quorrel_engine_runtime)
