# The Debian package, made by CPack from the normal build: `cpack -G DEB` in the build folder
# (or `cmake --build build --target package`). The dependencies are computed from the
# programs' shared libraries by dpkg-shlibdeps; the version is the project's.

set(CPACK_PACKAGE_NAME zumlo)
set(CPACK_PACKAGE_VENDOR "${ZUMLO_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learning environment: program a robot in a room of bricks")
# Lines under 80 characters, as Debian's tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zumlo is a learning environment in which a pupil programs a small\n"
       "robot, Zumlo, that lives in a three-dimensional room of coloured brick\n"
       "stacks. The pupil types statements in Slovak or English (step, turn, put\n"
       "and take bricks, mark cells, repeat, while, if, and commands and\n"
       "conditions of the pupil's own) and watches Zumlo carry them out, slowly,\n"
       "fast, paused or step by step. Work is kept in project files of tasks,\n"
       "each with a start state, a required end state and a description. A\n"
       "teacher mode authors the tasks.\n"
       "\n"
       "The command-line tool zumlo-cli runs the same programs without a window:\n"
       "teachers use it to check pupils' solutions against a task and to draw\n"
       "pictures of rooms.")
set(CPACK_PACKAGE_CONTACT "${ZUMLO_MAINTAINER}")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZUMLO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(ZUMLO_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZUMLO_HOMEPAGE}")
endif()
# The drawing needs a font; Qt takes whatever fontconfig offers. Qt's own dialogs (file
# dialogs, the message boxes' buttons) speak Slovak with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-translations-l10n")
# /etc/zumlo/zumlo.ini is a conffile (cmake/desktop.cmake writes the list).
if(EXISTS ${CMAKE_BINARY_DIR}/desktop/conffiles)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/desktop/conffiles)
endif()

include(CPack)
