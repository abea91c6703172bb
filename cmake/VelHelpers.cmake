# Small helpers shared by every folder's CMakeLists.txt.

# Warnings for our own targets only.
function(vel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local)
  if(VEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vel_add_library(<name> [SHARED] SOURCES <dir-or-files...> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Collects the .cpp files of each listed folder (not recursive) and the listed files; folders and
# files that do not exist yet are skipped.
function(vel_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  foreach(item IN LISTS ARG_SOURCES)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${item})
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${item}/*.cpp)
      list(APPEND sources ${found})
    elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${item})
      list(APPEND sources ${item})
    endif()
  endforeach()
  if(NOT sources)
    # Nothing built yet: a header-only target that passes its dependencies on.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  elseif(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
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
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <memory> <filesystem>)
  vel_warnings(${name})
  set(properties LABELS "${labels}" ENVIRONMENT "${environment}")
  if(ARG_X11)
    # One X server and one notification area at a time when they are shared.
    list(APPEND properties RESOURCE_LOCK x11_session)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
