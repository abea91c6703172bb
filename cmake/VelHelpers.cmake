# Small helpers shared by every folder's CMakeLists.txt.

# Warnings for our own targets only.
function(vel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(VEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vel_publish_headers(<target> PUBLIC|PRIVATE|INTERFACE <folders...>)
# Puts the headers of the given source folders (relative to the source tree, e.g. "charwin/logic")
# on the target's include path under the names they have in the tree ("charwin/logic/Skin.h"), and
# nothing else of the tree: each folder gets a generated include folder of its own that holds only
# links to the folder's entries. A forms/ sub-folder is left out: it is a window library of its own;
# so are the sub-folders a library keeps to itself (vel_add_library's PRIVATE_FOLDERS).
function(vel_publish_headers target scope)
  foreach(folder IN LISTS ARGN)
    string(REPLACE "/" "_" root ${folder})
    set(root ${CMAKE_BINARY_DIR}/include/${root})
    set(links ${root}/${folder})
    target_include_directories(${target} ${scope} ${root})
    # Made once per configuration run, however many targets publish the folder.
    get_property(done GLOBAL PROPERTY VEL_PUBLISHED_FOLDERS)
    if(folder IN_LIST done)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY VEL_PUBLISHED_FOLDERS ${folder})
    get_property(hidden GLOBAL PROPERTY VEL_PRIVATE_FOLDERS_OF_${folder})
    list(APPEND hidden forms)
    file(REMOVE_RECURSE ${links})
    file(MAKE_DIRECTORY ${links})
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
    foreach(entry IN LISTS entries)
      get_filename_component(entry_name ${entry} NAME)
      if(NOT (entry_name IN_LIST hidden AND IS_DIRECTORY ${entry}))
        file(CREATE_LINK ${entry} ${links}/${entry_name} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# The sub-folders of `folder` that only the library made there and the targets of its own folder
# (its tests, its fuzz targets) see: `<name>_internals` gives them, besides the library.
function(vel_keep_private name folder)
  set(root ${CMAKE_BINARY_DIR}/include/${name}_internals)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(sub IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${sub} ${root}/${folder}/${sub} SYMBOLIC)
  endforeach()
  add_library(${name}_internals INTERFACE)
  target_include_directories(${name}_internals INTERFACE ${root})
  target_link_libraries(${name}_internals INTERFACE ${name})
  set_target_properties(${name}_internals PROPERTIES VEL_PRIVATE_OF ${folder})
  vel_mark_layer(${name}_internals headless)
  set_property(GLOBAL APPEND PROPERTY VEL_INTERNALS_TARGETS ${name}_internals)
endfunction()

# vel_compile_apart(<files...>)
# Sources compiled on their own in a unity build: they keep file-local helpers under the same names
# as a source beside them. Call it in the folder that makes the target.
# vel_use_xcb(<target>): links the X protocol library where it is installed and defines
# VEL_HAVE_XCB for the target's sources, which then reach the X server over Qt's connection.
function(vel_use_xcb target)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(VEL_XCB QUIET IMPORTED_TARGET xcb)
  endif()
  if(VEL_XCB_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::VEL_XCB)
    target_compile_definitions(${target} PRIVATE VEL_HAVE_XCB=1)
  endif()
endfunction()

function(vel_compile_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# vel_fuzz_corpus(<target> [<seed folder>] [TIMES <n>]): lists a fuzz target for scripts/run-fuzzers
# with the seed corpus the runner hands it (a folder under this one; none when not given) and how
# many times the runner's time it gets (1 unless given: a target whose every input runs a whole
# brain gets more, so that it still tries thousands). tests/fuzz writes the list to fuzzers.txt in
# the build folder, one target a line: the factor, the program, the corpus.
function(vel_fuzz_corpus target)
  cmake_parse_arguments(ARG "" "TIMES" "" ${ARGN})
  set(corpus "")
  if(ARG_UNPARSED_ARGUMENTS)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_UNPARSED_ARGUMENTS})
  endif()
  if(NOT ARG_TIMES)
    set(ARG_TIMES 1)
  endif()
  set_property(GLOBAL APPEND PROPERTY VEL_FUZZERS "${ARG_TIMES} $<TARGET_FILE:${target}> ${corpus}")
endfunction()

# The layers. A library is headless unless its sources live in gui/ or in a forms/ folder, or it
# says WINDOWS: a headless library links no Qt Gui, Qt Widgets or Qt Multimedia and no window
# library, and its compile line carries none of their include folders. The one library that plays
# and records sound says AUDIO: it links Qt Multimedia privately, so that its users stay headless.
# Both rules fail the build: the links when CMake configures (vel_check_layers), the include
# folders when the library compiles (a guard file in each headless library).
set(VEL_WINDOW_QT_MODULES Gui GuiPrivate Widgets WidgetsPrivate Multimedia MultimediaPrivate
    MultimediaWidgets OpenGL OpenGLWidgets PrintSupport Svg SvgWidgets)

function(vel_mark_layer target layer)
  set_target_properties(${target} PROPERTIES VEL_LAYER ${layer})
  if(layer STREQUAL "headless")
    set_property(GLOBAL APPEND PROPERTY VEL_HEADLESS_TARGETS ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set(guard ${CMAKE_BINARY_DIR}/include/vel_headless_guard.cpp)
      # Written when its text changes only, so that a new configuration rebuilds nothing.
      file(CONFIGURE OUTPUT ${guard} CONTENT [=[
// Compiled into every headless target: its compile line carries no include folder of a window-layer
// Qt module. Put widgets in a forms/ folder of their own, or keep the module private to the one
// library that needs it.
#if __has_include(<qtguiglobal.h>) || defined(QT_GUI_LIB)
#error "a headless target reaches Qt Gui"
#endif
#if __has_include(<qtwidgetsglobal.h>) || defined(QT_WIDGETS_LIB)
#error "a headless target reaches Qt Widgets"
#endif
#if __has_include(<qtmultimediaglobal.h>) || defined(QT_MULTIMEDIA_LIB)
#error "a headless target reaches Qt Multimedia"
#endif
]=])
      target_sources(${target} PRIVATE ${guard})
    endif()
  endif()
endfunction()

# The target a link item names, without generator expressions; empty for plain files and flags.
function(vel_link_item_target item out)
  set(name ${item})
  if(name MATCHES "^\\$<LINK_ONLY:(.*)>$")
    set(name "")
  elseif(name MATCHES "^\\$<[A-Z_]+:([^>]*)>$")
    set(name ${CMAKE_MATCH_1})
    string(REGEX REPLACE "^.*," "" name "${name}")
  endif()
  if(name AND TARGET ${name})
    get_target_property(aliased ${name} ALIASED_TARGET)
    if(aliased)
      set(name ${aliased})
    endif()
    set(${out} ${name} PARENT_SCOPE)
  elseif(name MATCHES "^Qt6?::")
    set(${out} ${name} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Fails the configuration when a headless target uses, directly or through what it links, a window
# library or a window-layer Qt module. Private links of the libraries it uses are not its own (the
# sound library's Qt Multimedia); their headless owners are checked in turn.
function(vel_check_layers)
  get_property(headless GLOBAL PROPERTY VEL_HEADLESS_TARGETS)
  set(modules ${VEL_WINDOW_QT_MODULES})
  list(JOIN modules "|" modules)
  set(failures)
  foreach(target IN LISTS headless)
    get_target_property(items ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(queue)
    foreach(item IN LISTS items interface)
      vel_link_item_target("${item}" dep)
      if(dep)
        list(APPEND queue "${dep}|${target} -> ${dep}")
      endif()
    endforeach()
    set(seen)
    while(queue)
      list(POP_FRONT queue entry)
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 dep)
      list(GET entry 1 path)
      if(dep IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dep})
      set(bad FALSE)
      if(dep MATCHES "^Qt6?::(${modules})$")
        set(bad TRUE)
      elseif(TARGET ${dep})
        get_target_property(layer ${dep} VEL_LAYER)
        if(layer STREQUAL "windows")
          set(bad TRUE)
        endif()
      endif()
      if(bad)
        list(APPEND failures "  ${path}")
        continue()
      endif()
      if(TARGET ${dep})
        get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS next)
          vel_link_item_target("${item}" further)
          if(further)
            list(APPEND queue "${further}|${path} -> ${further}")
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
  if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "Headless targets that reach the window layer (keep widgets in a forms/ "
                        "folder, Qt Multimedia private to the sound library):\n${failures}")
  endif()
endfunction()

# Fails the configuration when a target outside a library's folder links the library's internals
# (vel_keep_private): only the folder's own code sees them.
function(vel_check_private_folders)
  get_property(internals GLOBAL PROPERTY VEL_INTERNALS_TARGETS)
  if(NOT internals)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  set(failures)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(items ${target} LINK_LIBRARIES)
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      foreach(item IN LISTS items interface)
        if(item IN_LIST internals)
          get_target_property(folder ${item} VEL_PRIVATE_OF)
          file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${dir})
          if(NOT (where STREQUAL folder OR where MATCHES "^${folder}/"))
            list(APPEND failures "  ${target} (${where}) -> ${item}")
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "Targets outside a library's folder that use its private headers:\n${failures}")
  endif()
endfunction()

# vel_add_library(<name> [SHARED] [WINDOWS | AUDIO] SOURCES <dir-or-files...> [PUBLIC_LIBS ...]
#                 [PRIVATE_LIBS ...] [PRIVATE_FOLDERS <sub-folders...>])
# Collects the .cpp files of each listed folder (not recursive) and the listed files; folders and
# files that do not exist yet are skipped. The library publishes the headers of its listed folders
# only (sub-folders of a listed folder come with it, except PRIVATE_FOLDERS: sub-folders of the
# library's own folder that no other folder's code can include, see vel_keep_private) and passes
# on its PUBLIC_LIBS; its layer (above) follows from its folders unless it names one.
function(vel_add_library name)
  cmake_parse_arguments(ARG "SHARED;WINDOWS;AUDIO" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PRIVATE_FOLDERS" ${ARGN})
  if(ARG_PRIVATE_FOLDERS)
    file(RELATIVE_PATH own ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY VEL_PRIVATE_FOLDERS_OF_${own} ${ARG_PRIVATE_FOLDERS})
  endif()
  set(sources)
  set(folders)
  set(layer headless)
  foreach(item IN LISTS ARG_SOURCES)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${item})
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${item}/*.cpp)
      list(APPEND sources ${found})
      file(REAL_PATH ${CMAKE_CURRENT_SOURCE_DIR}/${item} folder)
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${item})
      list(APPEND sources ${item})
      get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR}/${item} DIRECTORY)
      file(REAL_PATH ${folder} folder)
    else()
      continue()
    endif()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    list(APPEND folders ${folder})
    if(folder MATCHES "^gui(/|$)" OR folder MATCHES "(^|/)forms(/|$)")
      set(layer windows)
    endif()
  endforeach()
  if(ARG_WINDOWS)
    set(layer windows)
  elseif(ARG_AUDIO)
    set(layer audio)
  endif()
  # A listed folder inside another listed folder is published with it.
  list(REMOVE_DUPLICATES folders)
  set(published)
  foreach(folder IN LISTS folders)
    set(inside FALSE)
    foreach(other IN LISTS folders)
      if(NOT other STREQUAL folder AND folder MATCHES "^${other}/")
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      list(APPEND published ${folder})
    endif()
  endforeach()
  if(NOT sources)
    # Nothing built yet: a header-only target that passes its dependencies on.
    add_library(${name} INTERFACE)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    vel_publish_headers(${name} INTERFACE ${folder})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    vel_mark_layer(${name} ${layer})
    return()
  elseif(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  vel_publish_headers(${name} PUBLIC ${published})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_PRIVATE_FOLDERS)
    vel_keep_private(${name} ${own} ${ARG_PRIVATE_FOLDERS})
    target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/include/${name}_internals)
  endif()
  vel_mark_layer(${name} ${layer})
  vel_warnings(${name})
endfunction()

# vel_add_test(<name> DIR <folder under tests/> LIBS <libs...> [LABELS ...] [GUI | X11])
# One GoogleTest executable per folder: every *_test.cpp in it. Label "headless" marks suites
# that need no display and run in the sanitizer build too. GUI suites run through their real
# widgets on Qt's offscreen platform from the shared GUI test main (label "gui"); X11 suites need a
# real X server (label "x11"): each run gets a private Xvfb and D-Bus session through
# tests/support/x11-session unless the test command already started one for the whole label.
function(vel_add_test name)
  cmake_parse_arguments(ARG "GUI;X11" "DIR" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  set(labels ${ARG_LABELS})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(ARG_GUI OR ARG_X11)
    add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/GuiTestMain.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vel_gui_test_support GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vel_test_support GTest::gtest GTest::gmock
                                          vel_test_main)
  endif()
  # The sanitizer build runs the headless suites only: it leaves the others out of its whole build.
  if(VEL_SANITIZE AND NOT "headless" IN_LIST labels)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  if(ARG_GUI)
    list(APPEND labels gui)
  elseif(ARG_X11)
    list(APPEND labels x11)
    set(environment "QT_QPA_PLATFORM=xcb")
    target_compile_definitions(${name} PRIVATE VEL_X11_TESTS)
    set_target_properties(${name} PROPERTIES
                          CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/x11-session)
  endif()
  target_compile_definitions(${name} PRIVATE VEL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
                                             VEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Under the sanitizers the text-matching library is loaded with the test rather than on first
  # use, so its thread-local block lies in the static TLS area: LeakSanitizer's exit scan crashes
  # on the dynamic TLS block of a library opened later.
  if(VEL_SANITIZE AND TARGET VelsMind)
    target_link_options(${name} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${name} PRIVATE VelsMind)
  endif()
  set(prelude gtest/gtest.h string vector memory filesystem)
  if(VEL_UNITY_BUILD)
    # A batch parses them once anyway: a precompiled header would only add a compile of its own.
    # Every unit still starts with them.
    list(TRANSFORM prelude PREPEND "SHELL:-include ")
    target_compile_options(${name} PRIVATE ${prelude})
  else()
    list(TRANSFORM prelude PREPEND "<")
    list(TRANSFORM prelude APPEND ">")
    target_precompile_headers(${name} PRIVATE ${prelude})
  endif()
  vel_publish_headers(${name} PRIVATE tests)
  if("headless" IN_LIST labels)
    vel_mark_layer(${name} headless)
  endif()
  vel_warnings(${name})
  # A test program's own code runs little beside the code it tests, yet optimising it took the
  # larger part of its compile: it is compiled unoptimised (the flag after the build type's wins),
  # while the libraries and programs under test keep their build's flags.
  target_compile_options(${name} PRIVATE -O0)
  # A backstop only (the same as the test command's): each wait inside a test has its own, much
  # shorter bound.
  set(properties LABELS "${labels}" ENVIRONMENT "${environment}" TIMEOUT 600)
  if(ARG_X11)
    # One X server and one notification area at a time when they are shared.
    list(APPEND properties RESOURCE_LOCK x11_session)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
