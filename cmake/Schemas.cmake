# FlatBuffers schemas (*.fbs anywhere in the game folders) are compiled into headers under
# build/generated/<folder>/<name>_generated.h at build time.
file(GLOB_RECURSE BRICKFALL_SCHEMAS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/state/*.fbs
     ${CMAKE_SOURCE_DIR}/level/*.fbs)
set(BRICKFALL_GENERATED_HEADERS)
foreach(schema IN LISTS BRICKFALL_SCHEMAS)
  get_filename_component(name ${schema} NAME_WE)
  get_filename_component(dir ${schema} DIRECTORY)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(out_dir ${CMAKE_BINARY_DIR}/generated/${rel})
  set(out ${out_dir}/${name}_generated.h)
  add_custom_command(OUTPUT ${out}
                     COMMAND flatbuffers::flatc --cpp --scoped-enums -o ${out_dir} ${schema}
                     DEPENDS ${schema} flatbuffers::flatc
                     COMMENT "flatc ${rel}/${name}.fbs")
  list(APPEND BRICKFALL_GENERATED_HEADERS ${out})
endforeach()
add_custom_target(brickfall_schemas DEPENDS ${BRICKFALL_GENERATED_HEADERS})
