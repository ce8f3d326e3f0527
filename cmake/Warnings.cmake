# Project-wide warning and sanitizer flags.
add_compile_options(-Wall -Wextra)

if(ALBUM_SANITIZE AND ALBUM_TSAN)
  message(FATAL_ERROR "ALBUM_SANITIZE and ALBUM_TSAN exclude each other")
endif()
if(ALBUM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ALBUM_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Declares one library target per folder: album_add_library(name SOURCES... DEPS...)
function(album_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Coverage instrumentation for libFuzzer; the fuzz targets add the fuzzer's main themselves.
if(ALBUM_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
