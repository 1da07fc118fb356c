# The browser build, configured with emcmake by scripts/build-web.sh, which passes:
#   BRICKFALL_WEB_DEPS       the prefixes holding SDL2 and Box2D compiled for the web (a list)
#   BRICKFALL_WEB_INCLUDE    a folder with the header-only libraries (flatbuffers/, nlohmann/)
#   BRICKFALL_NATIVE_LEVELS  the level files, made by a native build of brickfall-author (the
#                            cross-compiled tool cannot run here)
#   BRICKFALL_WEB_FONTS      DejaVuSans.ttf and DejaVuSans-Bold.ttf cut down to the game's
#                            characters
foreach(setting BRICKFALL_WEB_DEPS BRICKFALL_WEB_INCLUDE BRICKFALL_NATIVE_LEVELS BRICKFALL_WEB_FONTS)
  if("${${setting}}" STREQUAL "")
    message(FATAL_ERROR "The browser build needs ${setting} (a folder); run scripts/build-web.sh")
  endif()
  foreach(folder IN LISTS ${setting})
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "${setting}: ${folder} is not a folder; run scripts/build-web.sh")
    endif()
  endforeach()
endforeach()

# WebAssembly SIMD: the SSE2 paths of the rasteriser and the window, which emscripten maps onto
# 128-bit wasm SIMD (every browser that runs the game has it: Chrome 91, Firefox 89, Safari 16.4).
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)

# Looked for afresh at every configure: the prefixes change with the libraries' options.
unset(SDL2_DIR CACHE)
unset(box2d_DIR CACHE)
find_package(SDL2 REQUIRED CONFIG PATHS ${BRICKFALL_WEB_DEPS} NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_package(box2d REQUIRED CONFIG PATHS ${BRICKFALL_WEB_DEPS} NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)

# FlatBuffers and nlohmann-json are headers only; their CMake packages cannot be found from the
# web toolchain, and the system's include folder must not be searched whole (its C library is not
# the web's), so they come from a folder of their own. flatc stays the native one.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BRICKFALL_WEB_INCLUDE})
add_library(flatbuffers::flatbuffers INTERFACE IMPORTED)
target_include_directories(flatbuffers::flatbuffers SYSTEM INTERFACE ${BRICKFALL_WEB_INCLUDE})
find_program(BRICKFALL_FLATC flatc REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_executable(flatbuffers::flatc IMPORTED)
set_target_properties(flatbuffers::flatc PROPERTIES IMPORTED_LOCATION ${BRICKFALL_FLATC})

# Browser-only sources and JavaScript: the engine's web providers. The cloud client's browser
# transport and the advert bridge add theirs to these two lists.
file(GLOB BRICKFALL_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/*.cpp)
set(BRICKFALL_WEB_JS_LIBRARIES ${CMAKE_SOURCE_DIR}/engine/web/brickfall_web.js
                               ${CMAKE_SOURCE_DIR}/engine/web/http_fetch.js)

# Links `target` as the page: index.html from app/web/shell.html, with the level files, the
# compiled texts of each language and the fonts packed into the .data file that the page
# downloads.
function(brickfall_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(fonts_folder /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    # A static SDL with sound needs these two from Emscripten's library; from a file, because
    # CMake mangles the '$' in them.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json"
    -lidbfs.js
    --shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html
    "SHELL:--preload-file ${BRICKFALL_NATIVE_LEVELS}@/resources/levels"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/resources/locale@/resources/locale"
    "SHELL:--preload-file ${BRICKFALL_WEB_FONTS}/DejaVuSans.ttf@${fonts_folder}/DejaVuSans.ttf"
    "SHELL:--preload-file ${BRICKFALL_WEB_FONTS}/DejaVuSans-Bold.ttf@${fonts_folder}/DejaVuSans-Bold.ttf")
  foreach(library IN LISTS BRICKFALL_WEB_JS_LIBRARIES)
    target_link_options(${target} PRIVATE "SHELL:--js-library ${library}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/shell.html
               ${BRICKFALL_WEB_JS_LIBRARIES})
endfunction()
