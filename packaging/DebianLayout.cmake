# Run by CPack between installing into its staging folder and packing: Debian keeps the programs
# of its games section in /usr/games. The program still finds ../share/tavix/assets from there.
set(_usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${_usr}/bin/tavix")
  message(FATAL_ERROR "the staged package has no ${_usr}/bin/tavix to move to games/")
endif()
file(MAKE_DIRECTORY "${_usr}/games")
file(RENAME "${_usr}/bin/tavix" "${_usr}/games/tavix")
file(GLOB _left "${_usr}/bin/*")
if(NOT _left)
  file(REMOVE_RECURSE "${_usr}/bin")
endif()
