# An optimised build takes Debian's hardening flags when dpkg-buildflags is there: stack
# protector, fortified calls, format checks, full RELRO with BIND_NOW; PIE is the compiler's
# default. Sanitizer and fuzzing builds bring flags of their own and are left alone.
find_program(VELMORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(VELMORA_DPKG_BUILDFLAGS AND NOT VELMORA_SANITIZE AND NOT VELMORA_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  function(velmora_drapeaux_debian sorte resultat)
    # Run from the source folder, so that its file-prefix map turns the source path into ".".
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VELMORA_DPKG_BUILDFLAGS} --get ${sorte}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE drapeaux OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${resultat} "${drapeaux}" PARENT_SCOPE)
  endfunction()
  velmora_drapeaux_debian(CPPFLAGS cppflags)
  velmora_drapeaux_debian(CXXFLAGS cxxflags)
  velmora_drapeaux_debian(LDFLAGS ldflags)
  # The build folder may lie outside the source folder: map it too, so that no path of the
  # machine that built it is left in the program.
  string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags} -ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
  foreach(sorte EXE SHARED MODULE)
    string(APPEND CMAKE_${sorte}_LINKER_FLAGS " ${ldflags}")
  endforeach()
endif()
