# What a desktop needs besides the programs: the menu entry, the icon in the hicolor theme, the
# MIME type of project files, the AppStream data, the manual pages and the package's documents.
# Included on Linux and other free desktops only; a Windows folder needs none of it.

include(GNUInstallDirs)
set(zumlo_data ${CMAKE_SOURCE_DIR}/data)
set(zumlo_gen ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${zumlo_gen})

install(FILES ${zumlo_data}/zumlo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zumlo_data}/zumlo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME zumlo.xml)

# AppStream: links to the web only when the project's pages are named.
set(ZUMLO_WEB_ELEMENTS "")
if(ZUMLO_HOMEPAGE)
  string(APPEND ZUMLO_WEB_ELEMENTS "  <url type=\"homepage\">${ZUMLO_HOMEPAGE}</url>\n")
endif()
if(ZUMLO_SCREENSHOT_URL)
  string(APPEND ZUMLO_WEB_ELEMENTS
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>Zumlo's window after a run</caption>\n"
         "      <image>${ZUMLO_SCREENSHOT_URL}</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
configure_file(${zumlo_data}/zumlo.metainfo.xml.in ${zumlo_gen}/${ZUMLO_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${zumlo_gen}/${ZUMLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: the hand-drawn SVG, and PNGs of the usual sizes drawn from it at build time.
install(FILES ${zumlo_data}/icons/zumlo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_executable(zumlo-render-icon ${CMAKE_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(zumlo-render-icon PRIVATE Qt6::Gui Qt6::Svg)
set(zumlo_icons)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${zumlo_gen}/icons/${size}x${size}/zumlo.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zumlo_gen}/icons/${size}x${size}
    COMMAND zumlo-render-icon ${zumlo_data}/icons/zumlo.svg ${png} ${size}
    DEPENDS zumlo-render-icon ${zumlo_data}/icons/zumlo.svg
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND zumlo_icons ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zumlo-icons ALL DEPENDS ${zumlo_icons})

# Manual pages, written from the programs' own --help whenever a program changes, so that a
# new option or subcommand shows up in them by itself. Compressed as Debian wants them.
find_program(ZUMLO_GZIP gzip REQUIRED)
set(zumlo_man_pages)
function(zumlo_man_page program summary)
  set(page ${zumlo_gen}/man/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zumlo_gen}/man
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/make_man_page.sh $<TARGET_FILE:${program}>
            "${summary}" ${CMAKE_SOURCE_DIR}/docs/man/${program}.extra ${page} ${ARGN}
    COMMAND ${ZUMLO_GZIP} -9nf ${page}
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/tools/make_man_page.sh
            ${CMAKE_SOURCE_DIR}/docs/man/${program}.extra
    COMMENT "Writing the manual page of ${program} from its --help"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(zumlo_man_pages ${zumlo_man_pages} ${page}.gz PARENT_SCOPE)
endfunction()
zumlo_man_page(zumlo "program the robot Zumlo in a room of brick stacks")
zumlo_man_page(zumlo-cli "check pupils' solutions and draw Zumlo's rooms without a window"
               --subcommands)
add_custom_target(zumlo-man-pages ALL DEPENDS ${zumlo_man_pages})

# The guide as HTML, opened from the window's Help menu.
include(${CMAKE_SOURCE_DIR}/cmake/guide.cmake)

# The lab's settings: a system-wide zumlo.ini with the usual colours named, a conffile of the
# package (an administrator's changes survive updates). The programs read it from /etc/zumlo.
install(FILES ${zumlo_data}/zumlo.ini DESTINATION /etc/zumlo)
file(WRITE ${zumlo_gen}/conffiles "/etc/zumlo/zumlo.ini\n")

# The package's documents: the copyright file and the Debian change log.
set(zumlo_doc ${CMAKE_INSTALL_DATADIR}/doc/zumlo)
configure_file(${zumlo_data}/copyright.in ${zumlo_gen}/copyright @ONLY)
configure_file(${zumlo_data}/changelog.Debian.in ${zumlo_gen}/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${zumlo_gen}/doc/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${zumlo_gen}/changelog.Debian ${zumlo_gen}/doc/changelog.Debian
  COMMAND ${ZUMLO_GZIP} -9nf ${zumlo_gen}/doc/changelog.Debian
  DEPENDS ${zumlo_gen}/changelog.Debian
  VERBATIM)
add_custom_target(zumlo-changelog ALL DEPENDS ${zumlo_gen}/doc/changelog.Debian.gz)
install(FILES ${zumlo_gen}/copyright ${zumlo_gen}/doc/changelog.Debian.gz DESTINATION ${zumlo_doc})
