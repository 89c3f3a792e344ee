# Helpers that keep each folder's CMakeLists.txt to a line or two.

function(vornak_add_subdirectories pattern)
  file(GLOB dirs_cmake RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
  list(SORT dirs_cmake)
  foreach(f IN LISTS dirs_cmake)
    get_filename_component(d ${f} DIRECTORY)
    # Absolute paths: the pattern is from the project root, the caller may be in a subfolder.
    add_subdirectory(${PROJECT_SOURCE_DIR}/${d} ${PROJECT_BINARY_DIR}/${d})
  endforeach()
endfunction()

# vornak_add_library(<target> [SUBFOLDERS] [ALSO <folders>...] [DEPS <targets and libraries>...]
#                    [PRIVATE_DEPS ...])
# A static library made of every .cpp file in the calling folder (with SUBFOLDERS, also in the
# folders below it but for those with a CMakeLists.txt of their own, which make their own
# libraries), and in the sibling areas that ALSO names (engine/<name>), for areas that call each
# other both ways.
function(vornak_add_library target)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "ALSO;DEPS;PRIVATE_DEPS" ${ARGN})
  set(glob GLOB)
  if(ARG_SUBFOLDERS)
    set(glob GLOB_RECURSE)
  endif()
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(area IN LISTS ARG_ALSO)
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/../${area})
  endforeach()
  set(sources "")
  set(headers "")
  foreach(folder IN LISTS folders)
    file(${glob} folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(${glob} folder_headers CONFIGURE_DEPENDS ${folder}/*.h)
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  if(ARG_SUBFOLDERS)
    vornak_leave_out_libraries_below(sources ${CMAKE_CURRENT_SOURCE_DIR})
    vornak_leave_out_libraries_below(headers ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  vornak_unity_by_folder(${target} ${sources})
  vornak_note_runtime_library(${target})
endfunction()

# vornak_leave_out_libraries_below(<variable> <folder>)
# The files of the list `variable` less those below a folder under `folder` that has a
# CMakeLists.txt of its own.
function(vornak_leave_out_libraries_below variable folder)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${folder}/*/CMakeLists.txt)
  set(files ${${variable}})
  foreach(list IN LISTS lists)
    get_filename_component(below ${list} DIRECTORY)
    list(FILTER files EXCLUDE REGEX "^${below}/")
  endforeach()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# vornak_note_runtime_library(<target>)
# A library of the engine and its platform layers (engine/, platform/) or of the game (game/) is
# also part of one of the two shared libraries that the test executables link
# (vornak_add_shared_runtime): its code is compiled position-independent for that.
function(vornak_note_runtime_library target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(engine|platform)(/|$)")
    set_property(GLOBAL APPEND PROPERTY VORNAK_ENGINE_LIBRARIES ${target})
  elseif(folder MATCHES "^game(/|$)")
    set_property(GLOBAL APPEND PROPERTY VORNAK_GAME_LIBRARIES ${target})
  else()
    return()
  endif()
  if(folder MATCHES "^(engine|platform)(/|$)")
    # What the fuzz targets read.
    target_compile_options(${target} PRIVATE ${VORNAK_FUZZ_COVERAGE})
  elseif((VORNAK_SANITIZE OR VORNAK_FUZZ) AND NOT VORNAK_SANITIZE_GAME_UNDEFINED)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  if(VORNAK_SHARED_TEST_LIBRARIES)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # Position-independent code otherwise lets another module replace any function, which stops
    # the compiler inlining across a file's own functions; the program gives up nothing.
    target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  endif()
endfunction()

# vornak_add_shared_runtime()
# Two shared libraries made of the objects of the libraries noted above: vornak_engine_runtime
# (the engine with its platform layers) and vornak_game_runtime (the game, over the engine's). A
# test executable links them instead of static copies of the same code, so each is a small file
# of its own tests and links in a moment, and so does a benchmark that boots the game through the
# test harness; the program and the other benchmarks keep the static libraries. Called once every
# library of the engine and the game is made.
function(vornak_add_shared_runtime)
  if(NOT VORNAK_SHARED_TEST_LIBRARIES)
    return()
  endif()
  get_property(engine GLOBAL PROPERTY VORNAK_ENGINE_LIBRARIES)
  get_property(game GLOBAL PROPERTY VORNAK_GAME_LIBRARIES)
  vornak_shared_library(vornak_engine_runtime "${engine}" "")
  vornak_shared_library(vornak_game_runtime "${game}" vornak_engine_runtime)
endfunction()

# A shared library of the objects of `libraries`, linked with `over` and with what they link
# outside the project's own libraries, and carrying their include folders and definitions.
function(vornak_shared_library target libraries over)
  get_property(project_libraries GLOBAL PROPERTY VORNAK_ENGINE_LIBRARIES)
  get_property(game_libraries GLOBAL PROPERTY VORNAK_GAME_LIBRARIES)
  list(APPEND project_libraries ${game_libraries})
  set(objects "")
  set(outside "")
  set(absorbed "")
  foreach(library IN LISTS libraries)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
    get_target_property(deps ${library} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST project_libraries)
        continue()
      endif()
      if(TARGET ${dep})
        get_target_property(type ${dep} TYPE)
        get_target_property(imported ${dep} IMPORTED)
        # The engine's aggregates (engine_app, engine_gfx, ...) gather project libraries only.
        if(type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
          continue()
        endif()
        # A static archive from outside (Tremor) goes into the shared library with its names kept
        # in: a user that linked it again could take its functions for those of a library of the
        # same names (libvorbis, which the Ogg writer encodes with), as lld does.
        if(type STREQUAL "STATIC_LIBRARY")
          list(APPEND absorbed ${dep})
          continue()
        endif()
      endif()
      list(APPEND outside ${dep})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES outside)
  add_library(${target} SHARED ${objects})
  target_link_libraries(${target} PUBLIC ${over} ${outside} PRIVATE ${absorbed})
  foreach(library IN LISTS libraries)
    target_include_directories(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PUBLIC $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
    add_dependencies(${target} ${library})
  endforeach()
endfunction()

# vornak_unity_by_folder(<target> <sources>...)
# The target's files compile in unity units of up to VORNAK_UNITY_BATCH files of one folder, so a
# folder parses the headers its files share and instantiates their templates once. A file's own
# names (anonymous namespace, static) need only be unique among its folder's files. Files not named
# here compile alone.
function(vornak_unity_by_folder target)
  if(VORNAK_UNITY_BATCH EQUAL 1)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(sources ${ARGN})
  list(SORT sources)
  set(previous "")
  set(count 0)
  set(unit 0)
  foreach(source IN LISTS sources)
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder STREQUAL previous OR count EQUAL VORNAK_UNITY_BATCH)
      math(EXPR unit "${unit} + 1")
      set(count 0)
      set(previous ${folder})
    endif()
    math(EXPR count "${count} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${unit})
  endforeach()
endfunction()

# Every test file parses the same standard headers, gtest and gmock before its own code: they are
# compiled once into one precompiled header that every test executable reuses.
function(vornak_add_test_header)
  set(source ${PROJECT_BINARY_DIR}/vornak_test_header.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own unit: nothing of its own.\n")
  add_library(vornak_test_header OBJECT ${source})
  target_link_libraries(vornak_test_header PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(vornak_test_header PRIVATE ${VORNAK_TEST_HEADERS})
  vornak_test_optimisation(vornak_test_header)
  vornak_share_test_header(vornak_test_header)
endfunction()

# Test code is glue around the engine's libraries, which keep their optimisation: unoptimised it
# compiles in about half the time of -O2 (a quarter less than -O1) and the suite takes the same CPU.
function(vornak_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O0>)
endfunction()

# What the header's target and every test executable compile with alike, so that it stays usable.
function(vornak_share_test_header target)
  # SDL's compile flags define it, and gcc refuses a header made without it; with glibc it changes
  # nothing that g++'s own _GNU_SOURCE does not already give.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  vornak_cache_precompiled_header(${target})
endfunction()

# vornak_cache_precompiled_header(<target>)
# A target whose units use a precompiled header still goes through ccache, and the header's own
# compile is keyed on the headers it is made from (ccache_precompiled_header.sh).
function(vornak_cache_precompiled_header target)
  # With gcc, ccache hashes a precompiled header's contents only when the preprocessor names it.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
  if(CCACHE_PROGRAM)
    set(launcher ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ccache_precompiled_header.sh)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "sh;${launcher};${CCACHE_PROGRAM}")
  endif()
endfunction()

# vornak_add_test(<target> [SUBFOLDERS] LIBS <targets>... [ALONE <files>...]
#                 [PROPERTIES <name> <value>...])
# One test executable made of every .cpp file in the calling folder (with SUBFOLDERS, also in the
# folders below it), registered with ctest; the properties are given to each of its tests. Its
# files compile in unity units (vornak_unity_by_folder) but for the ALONE ones: a file whose
# helpers or test headers clash with a neighbour's.
function(vornak_add_test target)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "LIBS;ALONE;PROPERTIES" ${ARGN})
  set(glob GLOB)
  if(ARG_SUBFOLDERS)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  vornak_test_libraries(libraries ${ARG_LIBS})
  target_link_libraries(${target} PRIVATE ${libraries} GTest::gtest GTest::gtest_main GTest::gmock)
  # A game test loads the packed game.
  if(game_harness IN_LIST ARG_LIBS)
    add_dependencies(${target} game_data)
  endif()
  vornak_test_optimisation(${target})
  if(VORNAK_TEST_PCH)
    target_precompile_headers(${target} REUSE_FROM vornak_test_header)
    vornak_share_test_header(${target})
  endif()
  set(batched ${sources})
  foreach(alone IN LISTS ARG_ALONE)
    list(FILTER batched EXCLUDE REGEX "/${alone}$")
  endforeach()
  vornak_unity_by_folder(${target} ${batched})
  # The headless environment (offscreen video, dummy audio, surfaceless EGL) comes from the test
  # presets: a list given as a discovered test's property would lose all but its first entry.
  if(ARG_PROPERTIES)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vornak_test_libraries(<variable> <libraries>...)
# What a test executable links for `libraries`: the engine's and the game's libraries become the
# shared runtime libraries that hold them (vornak_add_shared_runtime), first on the link line, so
# that no static copy of their code is taken in for a test library that needs it.
function(vornak_test_libraries variable)
  if(NOT VORNAK_SHARED_TEST_LIBRARIES)
    set(${variable} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  get_property(engine GLOBAL PROPERTY VORNAK_ENGINE_LIBRARIES)
  get_property(game GLOBAL PROPERTY VORNAK_GAME_LIBRARIES)
  # The engine's aggregates of its own libraries.
  list(APPEND engine engine_app engine_gfx engine_net engine_physics)
  list(APPEND game game_harness)
  set(runtime "")
  set(others "")
  foreach(library IN LISTS ARGN)
    if(library IN_LIST game)
      list(APPEND runtime vornak_game_runtime vornak_engine_runtime)
    elseif(library IN_LIST engine)
      list(APPEND runtime vornak_engine_runtime)
    else()
      list(APPEND others ${library})
    endif()
    if(library STREQUAL "game_harness")
      list(APPEND others game_harness)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES runtime)
  set(${variable} ${runtime} ${others} PARENT_SCOPE)
endfunction()

# vornak_add_bench(<target> SOURCES <files>... LIBS <targets>...)
function(vornak_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(NOT VORNAK_OPTIMISE_BENCH)
    # Built only to show it still builds: its own code unoptimised, as test code is, and so against
    # the tests' precompiled header, which holds most of what a bench parses.
    vornak_test_optimisation(${target})
    if(TARGET vornak_test_header)
      target_precompile_headers(${target} REUSE_FROM vornak_test_header)
      vornak_share_test_header(${target})
      # gtest's flags (a definition), which the header was made with, for a bench without gtest.
      target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
    endif()
  endif()
endfunction()

# vornak_add_fuzz_target(<target> SOURCES <files>... LIBS <targets>...
#                        SEED_SOURCES <files>... SEED_LIBS <targets>... [MAX_LEN <bytes>])
# A libFuzzer program, built only with VORNAK_FUZZ (clang), and <target>_seeds, a program that
# writes the starting corpus into the folder it is given. The ctest entries (label "fuzz") write
# the seeds and run the fuzzer on them for VORNAK_FUZZ_SECONDS.
function(vornak_add_fuzz_target target)
  if(NOT VORNAK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;LIBS;SEED_SOURCES;SEED_LIBS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_compile_options(${target} PRIVATE ${VORNAK_FUZZ_COVERAGE})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_executable(${target}_seeds ${ARG_SEED_SOURCES})
  target_include_directories(${target}_seeds PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target}_seeds PRIVATE ${ARG_SEED_LIBS})
  add_dependencies(fuzz_targets ${target} ${target}_seeds)

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}_corpus)
  add_test(NAME ${target}_seeds COMMAND ${target}_seeds ${corpus})
  # The engine prints its messages on standard output: closed, so the run stays fast and its
  # report (on standard error) readable. An input that runs for a minute fails the run at once,
  # written out, rather than holding it until the test's own time is up.
  add_test(NAME ${target} COMMAND ${target} -max_total_time=${VORNAK_FUZZ_SECONDS}
                                   -max_len=${ARG_MAX_LEN} -timeout=60 -close_fd_mask=1 ${corpus})
  set_tests_properties(${target}_seeds PROPERTIES FIXTURES_SETUP ${target}_corpus LABELS fuzz)
  set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED ${target}_corpus LABELS fuzz)
endfunction()

# vornak_ogg_tones(<target> <folder> TONES <"channels rate frames hertz [percent kept]">...)
# A target that writes each tone with the project's Ogg writer as
# <folder>/tone-<channels>-<rate>-<frames>-<hertz>[-<percent kept>].ogg at build time.
function(vornak_ogg_tones target folder)
  cmake_parse_arguments(ARG "" "" "TONES" ${ARGN})
  set(outputs "")
  foreach(tone IN LISTS ARG_TONES)
    separate_arguments(args UNIX_COMMAND "${tone}")
    list(JOIN args "-" name)
    set(out ${folder}/tone-${name}.ogg)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ogg_writer_tool ${out} ${args}
      DEPENDS ogg_writer_tool
      COMMENT "Writing the Ogg tone ${name}")
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} DEPENDS ${outputs})
endfunction()
