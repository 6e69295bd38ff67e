# Helpers shared by every folder's CMakeLists.txt.

# add_subdirectory for every folder below ROOT that has a CMakeLists.txt. A .cpp file below ROOT that no such
# folder holds (itself or through its subfolders) would be built by no target: that stops the configuration.
function(vt_add_subdirectories root)
  file(GLOB_RECURSE lists RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  set(dirs "")
  foreach(f ${lists})
    get_filename_component(dir ${f} DIRECTORY)
    list(APPEND dirs "${dir}/")
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_BINARY_DIR}/${dir})
  endforeach()
  file(GLOB_RECURSE srcs RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/*.cpp)
  foreach(f ${srcs})
    set(held FALSE)
    foreach(d ${dirs})
      string(FIND "${f}" "${d}" at)
      if(at EQUAL 0)
        set(held TRUE)
        break()
      endif()
    endforeach()
    if(NOT held)
      message(FATAL_ERROR "${f} lies in no folder with a CMakeLists.txt: no target would build it")
    endif()
  endforeach()
endfunction()

# The .cpp files of the calling folder and of its subfolders at any depth, leaving out each subfolder that has a
# CMakeLists.txt of its own (it makes a target of its own).
function(vt_folder_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(own "")
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    list(APPEND own "${d}/")
  endforeach()
  set(srcs "")
  foreach(f ${all})
    set(keep TRUE)
    foreach(d ${own})
      string(FIND "${f}" "${d}" at)
      if(at EQUAL 0)
        set(keep FALSE)
        break()
      endif()
    endforeach()
    if(keep)
      list(APPEND srcs ${f})
    endif()
  endforeach()
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# vt_library(name [DEPS targets...] [PRIVATE_DEPS targets...]): a static library of the *.cpp files of the folder
# and its subfolders (vt_folder_sources), headers included as "folder/sub/Header.h" from src/.
function(vt_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  vt_folder_sources(srcs)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vt_test(name [LABEL label] DEPS targets...): one GoogleTest program of the *.cpp files of the folder and its
# subfolders (vt_folder_sources), discovered by CTest; LABEL tags its tests (ctest -LE label leaves them out).
function(vt_test name)
  cmake_parse_arguments(A "" "LABEL" "DEPS" ${ARGN})
  vt_folder_sources(srcs)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
  set(labels "")
  if(A_LABEL)
    set(labels LABELS ${A_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
                       # One value per property: a list here would be split into separate arguments.
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen" ENVIRONMENT_MODIFICATION "TZ=set:UTC"
                                  ${labels})
endfunction()

# vt_launcher(name CLIENT target): an executable `name` of only libc that starts the executable of `target`,
# which lies beside it, with the client's allocator settings (src/vantor/Launcher.cpp).
function(vt_launcher name)
  cmake_parse_arguments(A "" "CLIENT" "" ${ARGN})
  add_executable(${name} ${PROJECT_SOURCE_DIR}/src/vantor/Launcher.cpp
                         ${PROJECT_SOURCE_DIR}/src/platform/runtime/Allocator.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE VT_LAUNCH_CLIENT="$<TARGET_FILE_NAME:${A_CLIENT}>")
  target_link_options(${name} PRIVATE -Wl,--as-needed)
  add_dependencies(${name} ${A_CLIENT})
endfunction()

# vt_benchmark(name DEPS targets...): one Google Benchmark program of the *.cpp files of the folder and its
# subfolders (vt_folder_sources).
function(vt_benchmark name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  vt_folder_sources(srcs)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY VT_BENCHMARKS ${name})
endfunction()
