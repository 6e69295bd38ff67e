# cmake -DSRC=<src folder> -P FeatureIncludes.cmake
# Fails with the list of files under SRC/features that include a header of another feature.

file(GLOB_RECURSE files RELATIVE "${SRC}/features" "${SRC}/features/*.h" "${SRC}/features/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  string(REGEX MATCH "^[^/]+" own "${f}")
  file(STRINGS "${SRC}/features/${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]features/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"<]*[\"<]features/([^/\">]+).*$" "\\1" other "${line}")
    if(NOT other STREQUAL own)
      list(APPEND bad "src/features/${f}: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "a feature includes another feature; go through src/model, src/frame, src/screens or an "
                      "installed interface instead:\n  ${text}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: no feature includes another")
