# The course of tasks: data/course/*.course are made into a Slovak and an English project each by
# zumlo-make-course, which runs Zumlo's core on them (build/course/sk, build/course/en, beside
# the programs as the window looks for them), installed under share/zumlo/course.
add_executable(zumlo-make-course ${CMAKE_SOURCE_DIR}/tools/course/make_course.cpp
                                 ${CMAKE_SOURCE_DIR}/tools/course/course_source.cpp)
target_link_libraries(zumlo-make-course PRIVATE zumlo-core)

file(GLOB zumlo_course_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/course/*.course)
list(SORT zumlo_course_sources)
set(zumlo_course_dir ${CMAKE_BINARY_DIR}/course)
set(zumlo_course_stamp ${CMAKE_BINARY_DIR}/course.stamp)
add_custom_command(
  OUTPUT ${zumlo_course_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zumlo_course_dir}
  COMMAND zumlo-make-course ${zumlo_course_dir} ${zumlo_course_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${zumlo_course_stamp}
  DEPENDS zumlo-make-course ${zumlo_course_sources}
  COMMENT "Making the course's projects")
add_custom_target(zumlo-course ALL DEPENDS ${zumlo_course_stamp})
install(DIRECTORY ${zumlo_course_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zumlo/course)
