# The user guide as HTML, made from the Markdown of every docs/guide*.md at build time with
# pandoc (GitHub's Markdown, so the headings' anchors are those the Markdown links use), with
# the pictures and sample rooms it shows beside it. The build's programs find it in doc/ beside
# them; the package installs it under /usr/share/doc/zumlo/, where the Help menu opens it.

find_program(ZUMLO_PANDOC pandoc)
if(NOT ZUMLO_PANDOC)
  message(WARNING "pandoc not found: the guide is not made as HTML (scripts/deps.sh installs it)")
  add_custom_target(zumlo-guide)
  return()
endif()

set(zumlo_guide_out ${CMAKE_BINARY_DIR}/doc)
file(GLOB zumlo_guides CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide*.md)
file(GLOB zumlo_guide_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/guide/*.png
     ${CMAKE_SOURCE_DIR}/docs/guide/*.zpf ${CMAKE_SOURCE_DIR}/docs/guide/*/*.png)
file(GLOB zumlo_doc_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
set(zumlo_guide_outputs)
foreach(md ${zumlo_guides})
  get_filename_component(stem ${md} NAME_WLE)
  # guide.md is English; guide.LL.md is in the language LL.
  set(lang en)
  if(stem MATCHES "^guide\\.([a-z][a-z])$")
    set(lang ${CMAKE_MATCH_1})
  endif()
  set(html ${zumlo_guide_out}/${stem}.html)
  add_custom_command(
    OUTPUT ${html}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zumlo_guide_out}
    COMMAND ${ZUMLO_PANDOC} --from gfm --to html5 --standalone --metadata pagetitle=Zumlo
            --variable lang=${lang} --lua-filter ${CMAKE_SOURCE_DIR}/tools/guide_links.lua
            --output ${html} ${md}
    DEPENDS ${md} ${CMAKE_SOURCE_DIR}/tools/guide_links.lua
    COMMENT "Making ${stem}.html from ${stem}.md"
    VERBATIM)
  list(APPEND zumlo_guide_outputs ${html})
  install(FILES ${html} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zumlo)
endforeach()
foreach(file ${zumlo_guide_files} ${zumlo_doc_pictures})
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/docs ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  add_custom_command(
    OUTPUT ${zumlo_guide_out}/${relative}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${zumlo_guide_out}/${relative}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND zumlo_guide_outputs ${zumlo_guide_out}/${relative})
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zumlo/${folder})
endforeach()
add_custom_target(zumlo-guide ALL DEPENDS ${zumlo_guide_outputs})
