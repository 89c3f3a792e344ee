#!/usr/bin/env bash
# tools/check-deps.sh on small trees, one per case: each case writes its tree's files and says
# whether the check passes or the error line it must print.
#   check_deps_test.sh <path of check-deps.sh>
set -uo pipefail
source "$(dirname "$0")/../tree_cases.sh" "$1"

# engine_core with its header engine/core/log.h, which the cases' other libraries build on.
write_core() {
  write engine/core/CMakeLists.txt 'vornak_add_library(engine_core)'
  write engine/core/log.h '#pragma once'
}

case_undeclared_include() {
  write_core
  write engine/ds/CMakeLists.txt 'vornak_add_library(engine_ds DEPS engine_core)'
  write engine/ds/map.h '#pragma once'
  write engine/vm/CMakeLists.txt 'vornak_add_library(engine_vm DEPS engine_core)'
  write engine/vm/run.cpp $'#include "engine/vm/run.h"\n\n#include "engine/ds/map.h"\n#include "engine/core/log.h"'
  write engine/vm/run.h '#pragma once'
  expect_error 'engine/vm/run.cpp:3: #include "engine/ds/map.h": engine_vm does not declare engine_ds'
}

case_declared_public_and_private() {
  write_core
  write engine/ds/CMakeLists.txt $'vornak_add_library(engine_ds\n                   PRIVATE_DEPS Threads::Threads engine_core)'
  write engine/ds/map.h '#include "engine/core/log.h"'
  write engine/vm/CMakeLists.txt 'vornak_add_library(engine_vm DEPS engine_ds)  # the maps'
  write engine/vm/run.cpp '#include "engine/ds/map.h"'
  expect_pass
}

# What a dependency declares compiles, but breaks when that dependency drops it.
case_only_through_a_dependency() {
  write_core
  write engine/ds/CMakeLists.txt 'vornak_add_library(engine_ds DEPS engine_core)'
  write engine/vm/CMakeLists.txt 'vornak_add_library(engine_vm DEPS engine_ds)'
  write engine/vm/run.cpp '#include "engine/core/log.h"'
  expect_error 'engine/vm/run.cpp:1: #include "engine/core/log.h": engine_vm does not declare engine_core'
}

case_sub_folder_library() {
  write engine/gfx/CMakeLists.txt 'vornak_add_library(engine_gfx)'
  write engine/gfx/colour.h '#pragma once'
  write engine/gfx/sprites/CMakeLists.txt 'vornak_add_library(engine_gfx_sprites DEPS engine_core)'
  write engine/gfx/sprites/sprite.cpp $'#include "engine/gfx/sprites/sprite.h"\n#include "engine/gfx/colour.h"'
  write engine/gfx/sprites/sprite.h '#pragma once'
  write_core
  expect_error 'engine/gfx/sprites/sprite.cpp:2: #include "engine/gfx/colour.h": engine_gfx_sprites does not declare engine_gfx'
}

# A library of its own below one made over its subfolders owns its folder's files.
case_sub_folder_library_below_subfolders() {
  write engine/vm/CMakeLists.txt 'vornak_add_library(engine_vm SUBFOLDERS DEPS engine_core)'
  write engine/vm/stack/stack.h '#include "engine/core/log.h"'
  write engine/vm/debug/CMakeLists.txt 'vornak_add_library(engine_vm_debug DEPS engine_core)'
  write engine/vm/debug/link.cpp $'#include "engine/core/log.h"\n#include "engine/vm/stack/stack.h"'
  write_core
  expect_error 'engine/vm/debug/link.cpp:2: #include "engine/vm/stack/stack.h": engine_vm_debug does not declare engine_vm'
}

# An umbrella INTERFACE library stands for the sub-libraries it links, and for them alone.
write_umbrella() {
  write engine/gfx/CMakeLists.txt $'add_library(engine_gfx INTERFACE)\ntarget_link_libraries(engine_gfx INTERFACE engine_gfx_sprites)'
  write engine/gfx/sprites/CMakeLists.txt 'vornak_add_library(engine_gfx_sprites DEPS engine_core)'
  write engine/gfx/sprites/sprite.h '#pragma once'
  write engine/gfx/text/CMakeLists.txt 'vornak_add_library(engine_gfx_text DEPS engine_core)'
  write engine/gfx/text/font.h '#pragma once'
  write engine/app/CMakeLists.txt 'vornak_add_library(engine_app DEPS engine_gfx)'
  write_core
}

case_umbrella_member() {
  write_umbrella
  write engine/app/draw.cpp '#include "engine/gfx/sprites/sprite.h"'
  expect_pass
}

case_umbrella_non_member() {
  write_umbrella
  write engine/app/draw.cpp '#include "engine/gfx/text/font.h"'
  expect_error 'engine/app/draw.cpp:1: #include "engine/gfx/text/font.h": engine_app does not declare engine_gfx_text'
}

case_one_library_over_sub_folders_and_siblings() {
  write engine/world/CMakeLists.txt 'vornak_add_library(engine_world SUBFOLDERS)'
  write engine/world/rooms/room.cpp '#include "engine/world/objects/object.h"'
  write engine/world/objects/object.h '#include "engine/app/window.h"'
  write engine/app/CMakeLists.txt 'vornak_add_library(engine_app ALSO input DEPS engine_world)'
  write engine/app/window.h '#pragma once'
  write engine/input/keys.cpp $'#include "engine/app/window.h"\n#include "engine/world/rooms/room.h"\n#include "engine/core/log.h"'
  write engine/world/rooms/room.h '#pragma once'
  write_core
  expect_error 'engine/world/objects/object.h:1: #include "engine/app/window.h": engine_world does not declare engine_app' \
    'engine/input/keys.cpp:3: #include "engine/core/log.h": engine_app does not declare engine_core'
}

# A library made from file(GLOB) lists, a narrower one split off it, and a program's own files.
case_globbed_libraries_and_programs() {
  write game/CMakeLists.txt 'file(GLOB game_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
file(GLOB format_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/level/format/*.cpp)
list(REMOVE_ITEM game_sources ${format_sources})
add_library(game_format STATIC ${format_sources})
add_library(game STATIC ${game_sources})
target_link_libraries(game PUBLIC game_format)'
  write game/player/step.cpp $'#include "game/level/format/table.h"\n#include "tools/pack/pack.h"'
  write game/player/step.h '#pragma once'
  write game/level/format/table.h '#include "game/player/step.h"'
  write tools/pack/CMakeLists.txt $'vornak_add_library(pack DEPS game)\nadd_executable(pack_tool main/pack_main.cpp)\ntarget_link_libraries(pack_tool PRIVATE pack)'
  write tools/pack/pack.h '#include "game/player/step.h"'
  write tools/pack/main/pack_main.cpp $'#include "tools/pack/pack.h"\n#include "game/player/step.h"'
  expect_error 'game/player/step.cpp:2: #include "tools/pack/pack.h": game does not declare pack' \
    'game/level/format/table.h:1: #include "game/player/step.h": game_format does not declare game' \
    'tools/pack/main/pack_main.cpp:2: #include "game/player/step.h": pack_tool does not declare game'
}

case_header_of_no_library() {
  write platform/base/CMakeLists.txt 'add_library(platform_base INTERFACE)'
  write platform/base/types.h '#include "platform/gone/gone.h"'
  expect_error 'platform/base/types.h:1: #include "platform/gone/gone.h": no library owns this header'
}

run_cases
