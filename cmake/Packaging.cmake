# Desktop integration files, the Debian documentation of each package, and the two Debian
# packages: velmora (the program) and velmora-data (the notes, the same for every architecture).
install(FILES data/velmora.desktop DESTINATION ${VELMORA_DATADIR}/applications)
install(FILES data/org.example.velmora.metainfo.xml DESTINATION ${VELMORA_DATADIR}/metainfo)

# The newest entry of the changelog is the version being built, Debian revision included.
set(VELMORA_REVISION_DEBIAN 1)
file(STRINGS packaging/changelog entete LIMIT_COUNT 1)
if(NOT entete MATCHES "^velmora \\(${PROJECT_VERSION}-${VELMORA_REVISION_DEBIAN}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${entete}', not version ${PROJECT_VERSION}")
endif()

# Compressed without a name or a time stamp, so that the bytes depend on the text alone.
function(velmora_gzip source sortie)
  add_custom_command(OUTPUT ${sortie}
    COMMAND gzip -9nc ${source} > ${sortie}
    DEPENDS ${source} VERBATIM)
endfunction()
set(paquet_dir ${PROJECT_BINARY_DIR}/paquet)
velmora_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${paquet_dir}/changelog.Debian.gz)
velmora_gzip(${PROJECT_SOURCE_DIR}/packaging/velmora.6 ${paquet_dir}/velmora.6.gz)
add_custom_target(velmora_documentation ALL
  DEPENDS ${paquet_dir}/changelog.Debian.gz ${paquet_dir}/velmora.6.gz)
install(FILES ${paquet_dir}/velmora.6.gz DESTINATION ${VELMORA_MANDIR}/man6)
foreach(composant paquet IN ZIP_LISTS VELMORA_COMPOSANTS VELMORA_PAQUETS)
  install(FILES packaging/copyright ${paquet_dir}/changelog.Debian.gz
    DESTINATION ${VELMORA_DATADIR}/doc/${paquet} COMPONENT ${composant})
endforeach()

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${VELMORA_COMPOSANTS})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELMORA_REVISION_DEBIAN})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.example.org/")

set(CPACK_DEBIAN_PROGRAMME_PACKAGE_NAME velmora)
set(CPACK_COMPONENT_PROGRAMME_DESCRIPTION "ear trainer for guitarists
Velmora plays a random sequence of one to ten guitar notes, and you answer
by clicking their positions on an on-screen fretboard of six strings by
thirteen frets. Each answer is judged at once, green or red. The interface
is in French or in English; note names are shown as do-re-mi or as C-D-E.")
# Library dependencies come from the binaries themselves; the font is asked for by name, and
# the SQLite driver of Qt SQL, a plug-in the journal loads at run time, by its package.
set(CPACK_DEBIAN_PROGRAMME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMME_PACKAGE_DEPENDS "fonts-liberation2, libqt6sql6-sqlite")
# Without Qt's Wayland platform a Wayland session runs the window through Xwayland, whose window
# manager may count shadows in the frame. Without Qt's translations its own dialogs speak English
# beside the French window.
set(CPACK_DEBIAN_PROGRAMME_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

set(CPACK_DEBIAN_DONNEES_PACKAGE_NAME velmora-data)
set(CPACK_DEBIAN_DONNEES_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DONNEES_DESCRIPTION "ear trainer for guitarists - notes
The 37 guitar notes, from the low E string to the E three octaves above,
that the velmora ear trainer plays. They are synthesised as a plucked
steel string, exactly in tune.")

# Package dates and file times come from the last commit unless the packager sets them.
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE VELMORA_DATE_SOURCE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
configure_file(cmake/CPackDate.cmake.in ${PROJECT_BINARY_DIR}/CPackDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackDate.cmake)

include(CPack)
cpack_add_component(donnees)
cpack_add_component(programme DEPENDS donnees)
