# SPDX-License-Identifier: GPL-3.0-or-later

# Where an installed Quorvel puts itself: the program in bin/, its own files (pointer,
# drag icon, samples) in a data folder of its own, and the desktop's entry, icons and
# metainfo where desktops look for them. The program finds its data folder from its own
# folder, so a copy installed under any prefix, or unpacked from the package, works.
include(GNUInstallDirs)

set(QUORVEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quorvel)
file(RELATIVE_PATH QUORVEL_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/quorvel)
# The changelog and the manual page, compressed as Debian wants them (resources/).
set(QUORVEL_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)

function(quorvel_install_rules)
  install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped program keeps no compiler notes either, as Debian's own packages do not.
  if(CMAKE_OBJCOPY)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quorvel\")
      endif()")
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/program/
          DESTINATION ${QUORVEL_INSTALL_DATADIR})

  set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
  install(FILES ${desktop}/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/net.venmarrow.Quorvel.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${desktop}/quorvel-48.png DESTINATION ${hicolor}/48x48/apps
          RENAME quorvel.png)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel.png
          DESTINATION ${hicolor}/256x256/apps)
  install(FILES ${desktop}/quorvel.svg DESTINATION ${hicolor}/scalable/apps)

  # Named after the package, not the project, as Debian names a package's documents.
  set(doc ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright
          ${QUORVEL_DOC_BUILD_DIR}/changelog.gz DESTINATION ${doc})
  install(FILES ${QUORVEL_DOC_BUILD_DIR}/quorvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # Each override gives its reason; the package test allows these and no others.
  install(FILES ${PROJECT_SOURCE_DIR}/resources/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorvel)
endfunction()

# cpack -G DEB: one package for Debian, its library dependencies read from the program by
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Venmarrow)
set(CPACK_PACKAGE_CONTACT "Venmarrow <quorvel@venmarrow.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Copy one set of files onto many USB drives at once")
# Lines of at most 80 characters; CPack indents them as the control file wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quorvel copies one chosen set of files and folders onto many external drives,"
  "such as a box of USB sticks that should all carry the same course material or"
  "installer: to every ticked drive in one run, several at a time, or drive after"
  "drive in the same slot, with a log to keep as text or as a workbook. Every"
  "stick can be read back and compared with the source after copying."
  ""
  "The same copy engine runs without windows, as the command quorvel copy, for"
  "scripts and duplication stations.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.venmarrow.net/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opening folders, the home page and the exported workbook goes through the desktop; Qt's
# own translations put the dialogs' buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS udisks2)
include(CPack)
