# Shared compile settings and the helper that turns a source folder into one library target.

set(PROJECT_WARNINGS -Wall -Wextra)
if(WERROR)
  list(APPEND PROJECT_WARNINGS -Werror)
endif()

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang (configure with CXX=clang++)")
  endif()
  # Instrument every library for coverage so the fuzzers can steer; the engines link in fuzz/.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# project_library(<name> DIR <folder> [PUBLIC deps...] [PRIVATE deps...])
# Globs the folder's sources (not its subfolders listed in EXCLUDE) into one static library. A folder
# with no sources yet still gets its target, as an interface library, so dependencies are written down
# from the first day.
function(project_library name)
  cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE;INCLUDE;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
  endif()
endfunction()

# project_test(<name> DIR <folder> LIBS ...): GoogleTest executables for one tests/ folder. Files directly
# in the folder make <name>; each subfolder <sub> makes its own <name minus _tests>_<sub>_tests, so the
# suites of different areas build and fail on their own.
function(project_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB top_srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  _project_test_exe(${name} "${top_srcs}" "${ARG_LIBS}")
  file(GLOB subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${ARG_DIR}/*)
  string(REGEX REPLACE "_tests$" "" stem ${name})
  foreach(sub ${subs})
    if(IS_DIRECTORY ${sub})
      get_filename_component(subname ${sub} NAME)
      file(GLOB_RECURSE sub_srcs CONFIGURE_DEPENDS ${sub}/*.cpp)
      _project_test_exe(${stem}_${subname}_tests "${sub_srcs}" "${ARG_LIBS}")
    endif()
  endforeach()
endfunction()

# The tests' default writable directory lies in the build tree (XDG_DATA_HOME), never in the user's data.
function(_project_test_exe name srcs libs)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${PROJECT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${libs} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${name} asset_pack)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "CANDY_SOURCE_DIR=${PROJECT_SOURCE_DIR};CANDY_ASSET_DIR=${CANDY_ASSET_DIR};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test_data")
endfunction()

# RapidJSON, header-only. Its stack arithmetic offsets a null pointer by zero-sized pushes, which UBSan's
# pointer-overflow check reports inside the library's own headers; the check stays on everywhere else.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
if(SANITIZE OR FUZZ)
  target_compile_options(rapidjson_headers INTERFACE -fno-sanitize=pointer-overflow)
endif()
