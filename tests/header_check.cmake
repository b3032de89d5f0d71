# Every header of the tree compiles on its own, all the headers of each folder compile
# together, and so do all the headers of the tree in one file: no header leans on an include
# that it does not make itself, and no two headers define the same name. The check is a build
# of its own, target header_check, which the test `headers` runs.
set(HEADER_CHECK_DIR ${CMAKE_CURRENT_BINARY_DIR}/header_check)
set(HEADER_CHECK_ALL)

# One object file for each header of FOLDER alone and one for all of them, compiled with the
# usage requirements of the libraries given after LIBRARIES.
function(add_header_check folder)
  cmake_parse_arguments(PARSE_ARGV 1 check "" "" "LIBRARIES")
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  string(REPLACE "/" "_" name ${folder})
  set(sources)
  set(together "")
  foreach(header IN LISTS headers)
    get_filename_component(stem ${header} NAME_WE)
    set(source ${HEADER_CHECK_DIR}/${name}/${stem}.cc)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
    string(APPEND together "#include \"${header}\"\n")
  endforeach()
  set(source ${HEADER_CHECK_DIR}/${name}/all_together.cc)
  file(CONFIGURE OUTPUT ${source} CONTENT "${together}")
  list(APPEND sources ${source})
  add_library(header_check_${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(header_check_${name} PRIVATE ${check_LIBRARIES})
  set(HEADER_CHECK_ALL "${HEADER_CHECK_ALL}${together}" PARENT_SCOPE)
  set_property(GLOBAL APPEND PROPERTY HEADER_CHECK_LIBRARIES ${check_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY HEADER_CHECK_TARGETS header_check_${name})
  set_property(GLOBAL APPEND PROPERTY HEADER_CHECK_FOLDERS ${folder})
endfunction()

add_header_check(textscan LIBRARIES textscan)
add_header_check(cli LIBRARIES cli)
add_header_check(fileio LIBRARIES fileio)
add_header_check(pieces LIBRARIES pieces)
add_header_check(mesh LIBRARIES mesh)
add_header_check(piecegen LIBRARIES piecegen_core)
add_header_check(diamondgen LIBRARIES diamondgen_core)
add_header_check(boardgen LIBRARIES boardgen_core)
add_header_check(traygen LIBRARIES traygen_core)
add_header_check(polysolve LIBRARIES polysolve_core)
add_header_check(polychallenge LIBRARIES polychallenge_core)
add_header_check(polymesh LIBRARIES polymesh_core)
add_header_check(cubegen LIBRARIES cubegen_core)
add_header_check(testsupport LIBRARIES test_support mesh_check print_file_reader solid_volume
                 polyhedron_mesh piece_shapes polysolve_core GTest::gtest)
add_header_check(tests/render LIBRARIES stl_mesh mesh)
# The polysolve test puzzles read their files from a folder that the tests name.
target_compile_definitions(header_check_testsupport PRIVATE POLYSOLVE_INPUTS="")

# A folder of headers that the list above misses fails the configuration, so that no header
# goes unchecked. fuzz/ is left out: its headers belong to the fuzz build alone, where the end
# of a run throws.
file(GLOB top_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}
     ${PROJECT_SOURCE_DIR}/*)
list(FILTER top_folders EXCLUDE REGEX "^(build.*|web|fuzz|third_party|\\..*)$")
set(all_headers)
foreach(top IN LISTS top_folders)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${top})
    file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${top}/*.h)
    list(APPEND all_headers ${headers})
  endif()
endforeach()
get_property(checked GLOBAL PROPERTY HEADER_CHECK_FOLDERS)
foreach(header IN LISTS all_headers)
  get_filename_component(folder ${header} DIRECTORY)
  if(NOT folder IN_LIST checked)
    message(FATAL_ERROR "${header} is in no header check: add its folder ${folder} with the "
                        "libraries it needs to tests/header_check.cmake")
  endif()
endforeach()

# Every header of the tree in one file.
set(source ${HEADER_CHECK_DIR}/all_together.cc)
file(CONFIGURE OUTPUT ${source} CONTENT "${HEADER_CHECK_ALL}")
get_property(libraries GLOBAL PROPERTY HEADER_CHECK_LIBRARIES)
list(REMOVE_DUPLICATES libraries)
add_library(header_check_tree OBJECT EXCLUDE_FROM_ALL ${source})
target_link_libraries(header_check_tree PRIVATE ${libraries})
target_compile_definitions(header_check_tree PRIVATE POLYSOLVE_INPUTS="")

get_property(targets GLOBAL PROPERTY HEADER_CHECK_TARGETS)
add_custom_target(header_check DEPENDS ${targets} header_check_tree)
add_test(NAME headers
  COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target header_check --parallel 2)
set_tests_properties(headers PROPERTIES LABELS unit PROCESSORS 2)
