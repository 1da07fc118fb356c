# FlatBuffers schemas are compiled into headers at build time.
#
# brickfall_schemas_of(<folder> <target>): every <folder>/*.fbs becomes
# build/generated/<folder>/<folder>/<name>_generated.h, included as "<folder>/<name>_generated.h"
# by <target> (the floor of the folder) and the floors above it, and by no floor below.
function(brickfall_schemas_of folder target)
  file(GLOB schemas CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.fbs)
  set(include_root ${CMAKE_BINARY_DIR}/generated/${folder})
  set(headers)
  foreach(schema IN LISTS schemas)
    get_filename_component(name ${schema} NAME_WE)
    set(out ${include_root}/${folder}/${name}_generated.h)
    add_custom_command(OUTPUT ${out}
                       COMMAND flatbuffers::flatc --cpp --scoped-enums -o ${include_root}/${folder}
                               ${schema}
                       DEPENDS ${schema} flatbuffers::flatc
                       COMMENT "flatc ${folder}/${name}.fbs")
    list(APPEND headers ${out})
  endforeach()
  add_custom_target(${target}_schemas DEPENDS ${headers})
  add_dependencies(${target} ${target}_schemas)
  target_include_directories(${target} PUBLIC ${include_root})
endfunction()
