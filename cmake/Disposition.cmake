# One layout, the same in the install tree and in the build tree: the program finds its player
# module and its notes by paths relative to its own executable, whichever tree it runs from, and
# no path of the machine that built it is compiled in.
foreach(dossier BINDIR LIBDIR DATADIR MANDIR)
  # GNUInstallDirs' folders may be given absolute, as some packagers do; each must lie under the
  # prefix for the relative paths to hold once installed.
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_FULL_${dossier}}" NORMALIZE sous_prefixe)
  if(NOT sous_prefixe)
    message(FATAL_ERROR "CMAKE_INSTALL_${dossier} (${CMAKE_INSTALL_FULL_${dossier}}) lies outside "
      "CMAKE_INSTALL_PREFIX (${CMAKE_INSTALL_PREFIX}); the program finds its files relative to itself.")
  endif()
  file(RELATIVE_PATH VELMORA_${dossier} ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_${dossier}})
endforeach()

# Relative to the prefix, and to the build tree, which is laid out as the prefix is.
set(VELMORA_DOSSIER_MODULES ${VELMORA_LIBDIR}/velmora)
set(VELMORA_DOSSIER_SONS_INSTALLES ${VELMORA_DATADIR}/velmora/sons)
# The modules' file names, from their target names.
foreach(module lecteur detecteur progres)
  string(TOUPPER ${module} nom)
  set(VELMORA_MODULE_${nom}
    ${CMAKE_SHARED_MODULE_PREFIX}velmora-${module}${CMAKE_SHARED_MODULE_SUFFIX})
endforeach()

# Absolute, in the build tree.
set(VELMORA_DOSSIER_PROGRAMMES ${PROJECT_BINARY_DIR}/${VELMORA_BINDIR})
set(VELMORA_DOSSIER_SONS ${PROJECT_BINARY_DIR}/${VELMORA_DOSSIER_SONS_INSTALLES})

# What the program compiles in: where the rest lies, seen from the executable's folder.
file(RELATIVE_PATH VELMORA_SONS_DEPUIS_EXECUTABLE /${VELMORA_BINDIR} /${VELMORA_DOSSIER_SONS_INSTALLES})
file(RELATIVE_PATH VELMORA_MODULES_DEPUIS_EXECUTABLE /${VELMORA_BINDIR} /${VELMORA_DOSSIER_MODULES})

# Executables that load the modules as the program does sit beside it.
function(velmora_a_cote_du_programme cible)
  set_target_properties(${cible} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELMORA_DOSSIER_PROGRAMMES})
endfunction()

# A module the program opens from its module folder once the feature is wanted (see
# src/modules/module.h): velmora_module(TARGET NAME SOURCE LIBRARY...) builds
# libvelmora-NAME.so there, in the build tree as in the install tree. Only the entry point is
# exported; the static libraries linked inside stay private to the module.
# Each carries the program's version and interface number (src/modules/signature_module.h).
function(velmora_module cible nom source)
  add_library(${cible} MODULE ${source} ${PROJECT_SOURCE_DIR}/src/modules/signature_module.cpp)
  target_compile_definitions(${cible} PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
  set_target_properties(${cible} PROPERTIES
    OUTPUT_NAME velmora-${nom} CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${VELMORA_DOSSIER_MODULES})
  target_link_libraries(${cible} PRIVATE ${ARGN})
  target_link_options(${cible} PRIVATE -Wl,--exclude-libs,ALL)
  velmora_warnings(${cible})
  install(TARGETS ${cible} LIBRARY DESTINATION ${VELMORA_DOSSIER_MODULES})
endfunction()
