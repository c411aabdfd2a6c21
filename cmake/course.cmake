# The course of tasks: data/course/*.course are made into a Slovak and an English project each by
# zumlo-make-course, which runs Zumlo's core on them (build/course/sk, build/course/en, beside
# the programs as the window looks for them), installed under share/zumlo/course. The web build
# makes them the same way, with a list of each language's projects for the page.
add_executable(zumlo-make-course ${CMAKE_SOURCE_DIR}/tools/course/make_course.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/course/course_source.cpp)
target_link_libraries(zumlo-make-course PRIVATE zumlo-core)
if(EMSCRIPTEN)
  # The web build makes the course with the same core in WebAssembly, run by Node.js (the
  # toolchain's emulator) on the real files.
  target_link_options(zumlo-make-course PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
  # Node.js itself, without the toolchain's options for threads, which Node.js 20 refuses.
  find_program(ZUMLO_NODE NAMES node nodejs REQUIRED)
  set_target_properties(zumlo-make-course PROPERTIES CROSSCOMPILING_EMULATOR ${ZUMLO_NODE})
  # The page's list of the chapters.
  set(zumlo_course_index COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_BINARY_DIR}/course -P
                         ${CMAKE_SOURCE_DIR}/cmake/course_index.cmake)
endif()

file(GLOB zumlo_course_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/course/*.course)
list(SORT zumlo_course_sources)
set(zumlo_course_dir ${CMAKE_BINARY_DIR}/course)
set(zumlo_course_stamp ${CMAKE_BINARY_DIR}/course.stamp)
add_custom_command(
  OUTPUT ${zumlo_course_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zumlo_course_dir}
  COMMAND zumlo-make-course ${zumlo_course_dir} ${zumlo_course_sources}
  ${zumlo_course_index}
  COMMAND ${CMAKE_COMMAND} -E touch ${zumlo_course_stamp}
  DEPENDS zumlo-make-course ${zumlo_course_sources} ${CMAKE_SOURCE_DIR}/cmake/course_index.cmake
  COMMENT "Making the course's projects")
add_custom_target(zumlo-course ALL DEPENDS ${zumlo_course_stamp})
install(DIRECTORY ${zumlo_course_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zumlo/course)
