# cmake -DFOLDER=course -P course_index.cmake: writes FOLDER/sk/index.json and FOLDER/en/index.json,
# the file names of the course's projects of each language in order, which the web page lists
# (a static web server cannot list a folder).
foreach(lang sk en)
  file(GLOB projects RELATIVE ${FOLDER}/${lang} ${FOLDER}/${lang}/*.zpf)
  list(SORT projects)
  set(names "")
  foreach(project ${projects})
    if(names)
      string(APPEND names ", ")
    endif()
    string(APPEND names "\"${project}\"")
  endforeach()
  file(WRITE ${FOLDER}/${lang}/index.json "[${names}]\n")
endforeach()
