# The floors of the code, each a static library that links only the floors below it.
#
# A floor's headers are reachable only through its own include root, a folder in the build tree
# that holds a link to each of the floor's source folders (build/floors/<name>/state -> state/).
# A library sees its own root and, through its PUBLIC links, the roots of the floors below; an
# include of a higher floor's header therefore does not compile. The link check below makes the
# linker refuse a call that runs up a floor as well.

# brickfall_floor(<name> FOLDERS <folder>... [BELOW <target>...] [EXCLUDE <regex>...]
#                 [SOURCES <file>...])
#   FOLDERS  source folders of the floor (relative to the top), their .cpp files compiled in
#   BELOW    the libraries of the floors below, linked PUBLIC
#   EXCLUDE  regular expressions of sources to leave out
#   SOURCES  further sources, added after EXCLUDE
function(brickfall_floor name)
  cmake_parse_arguments(PARSE_ARGV 1 floor "" "" "FOLDERS;BELOW;EXCLUDE;SOURCES")
  set(include_root ${CMAKE_BINARY_DIR}/floors/${name})
  set(sources)
  foreach(folder IN LISTS floor_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
    get_filename_component(parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${include_root}/${folder} SYMBOLIC)
  endforeach()
  foreach(pattern IN LISTS floor_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  list(APPEND sources ${floor_SOURCES})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${floor_BELOW})
  set_property(GLOBAL APPEND PROPERTY BRICKFALL_FLOORS ${name})
endfunction()

# The link check: every floor linked whole into a program of its own with the floors below it
# and nothing else, so that a call into a higher floor is an undefined reference at build time.
function(brickfall_floor_link_checks)
  get_property(floors GLOBAL PROPERTY BRICKFALL_FLOORS)
  foreach(floor IN LISTS floors)
    add_executable(${floor}_link_check ${CMAKE_SOURCE_DIR}/cmake/floor_link_check.cpp)
    target_link_libraries(${floor}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${floor}>")
    set_target_properties(${floor}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                         ${CMAKE_BINARY_DIR}/floor-link-checks)
  endforeach()
endfunction()
