# Installing Tavix on a Linux desktop: the program, its baked assets, the menu entry, the icons,
# the software centre's page and the manual, under any prefix (cmake --install build --prefix P),
# and the Debian package made from the same rules (cpack -G DEB, or scripts/package).
#
# The layout is fixed rather than taken from GNUInstallDirs: the program finds its assets at
# ../share/tavix/assets from its own folder, so bin/ and share/ must stay side by side.

set(TAVIX_APP_ID org.tavix.Tavix)
set(TAVIX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TAVIX_PACKAGE_MAINTAINER "The Tavix maintainers <maintainers@tavix.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(TAVIX_HOMEPAGE "https://tavix.org/" CACHE STRING "Homepage named in the Debian package")

# The version is the one the game shows, so the package can never claim another.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/Version.h _tavix_version_line
     REGEX "TAVIX_VERSION = \"[^\"]+\"")
if(NOT _tavix_version_line MATCHES "TAVIX_VERSION = \"([^\"]+)\"")
  message(FATAL_ERROR "cannot read TAVIX_VERSION from src/app/Version.h")
endif()
set(TAVIX_VERSION ${CMAKE_MATCH_1})
if(NOT TAVIX_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "src/app/Version.h says ${TAVIX_VERSION}, project() says ${PROJECT_VERSION}: "
                  "the package takes ${TAVIX_VERSION}")
endif()

# The newest release of the metainfo file dates the manual and the changelog.
file(STRINGS ${TAVIX_PACKAGING_DIR}/${TAVIX_APP_ID}.metainfo.xml _tavix_release
     REGEX "<release " LIMIT_COUNT 1)
if(NOT _tavix_release MATCHES "date=\"(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]))\"")
  message(FATAL_ERROR "cannot read the newest release date from ${TAVIX_APP_ID}.metainfo.xml")
endif()
set(TAVIX_RELEASE_DATE ${CMAKE_MATCH_1})
# The changelog wants the date as RFC 2822, with its day of the week (Zeller's congruence).
set(_tavix_year ${CMAKE_MATCH_2})
math(EXPR _tavix_month "1${CMAKE_MATCH_3} - 100")  # the 1 keeps "08" from reading as octal
math(EXPR _tavix_day "1${CMAKE_MATCH_4} - 100")
set(_y ${_tavix_year})
set(_m ${_tavix_month})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _tavix_weekday
     "(${_tavix_day} + (13 * (${_m} + 1)) / 5 + ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400) % 7")
set(_tavix_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(_tavix_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _tavix_weekdays ${_tavix_weekday} _tavix_weekday_name)
math(EXPR _m "${_tavix_month} - 1")
list(GET _tavix_months ${_m} _tavix_month_name)
set(TAVIX_RELEASE_DATE_RFC2822
    "${_tavix_weekday_name}, ${_tavix_day} ${_tavix_month_name} ${_tavix_year} 00:00:00 +0000")

set(TAVIX_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${TAVIX_PACKAGING_DIR}/tavix.6.in ${TAVIX_PACKAGING_OUT}/tavix.6 @ONLY)
configure_file(${TAVIX_PACKAGING_DIR}/changelog.in ${TAVIX_PACKAGING_OUT}/changelog @ONLY)
# Manuals and changelogs are installed compressed; -n keeps the bytes free of time stamps.
find_program(TAVIX_GZIP gzip REQUIRED)
set(TAVIX_COMPRESSED_DOCS ${TAVIX_PACKAGING_OUT}/tavix.6.gz ${TAVIX_PACKAGING_OUT}/changelog.gz)
add_custom_command(OUTPUT ${TAVIX_COMPRESSED_DOCS}
  COMMAND ${TAVIX_GZIP} -9nf -k ${TAVIX_PACKAGING_OUT}/tavix.6 ${TAVIX_PACKAGING_OUT}/changelog
  DEPENDS ${TAVIX_PACKAGING_OUT}/tavix.6 ${TAVIX_PACKAGING_OUT}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(tavix_packaging_docs ALL DEPENDS ${TAVIX_COMPRESSED_DOCS})

if(TARGET tavix)
  install(TARGETS tavix RUNTIME DESTINATION bin)
  # The review pages are for the developers, not the game.
  install(DIRECTORY ${TAVIX_ASSETS_DIR}/ DESTINATION share/tavix/assets
          PATTERN "contact_sheet*" EXCLUDE
          PATTERN ".baked.stamp" EXCLUDE)
  foreach(size 48 64 128 192 256 512)
    install(FILES ${TAVIX_ICONS_DIR}/tavix-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${TAVIX_APP_ID}.png)
  endforeach()
  install(FILES ${TAVIX_PACKAGING_DIR}/${TAVIX_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${TAVIX_PACKAGING_DIR}/${TAVIX_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${TAVIX_PACKAGING_OUT}/tavix.6.gz DESTINATION share/man/man6)
  install(FILES ${TAVIX_PACKAGING_DIR}/copyright ${TAVIX_PACKAGING_OUT}/changelog.gz
          DESTINATION share/doc/tavix)
endif()

# --- the Debian package ----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavix)
set(CPACK_PACKAGE_VERSION ${TAVIX_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavix maintainers")
set(CPACK_PACKAGE_CONTACT ${TAVIX_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tavix_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVIX_HOMEPAGE})
# dpkg-shlibdeps names the SDL2 and libdeflate runtime libraries (and libc, libstdc++) the
# program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${TAVIX_PACKAGING_DIR}/DebianLayout.cmake)
# The first line of the description is the summary below; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Viruses, worms, trojans and mutators enter a circuit board through openings
in its edge and walk to the CPU; every one that arrives costs a life. Build
defensive programs (ANTIVIRUS, HEURISTICS, FIREWALL, ADAPTIVE, MD5 HASH,
RECHARGER and E.M.P.) anywhere on the board, as long as a route to the CPU
stays open, upgrade them through six levels, sell or detonate them.
.
Nine levels with a highscore table each, saved games, and play with a mouse
or a touch screen.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tower defence inside a computer")
include(CPack)

# --- validation ------------------------------------------------------------------------------
if(TAVIX_TESTS AND TARGET tavix)
  add_test(NAME install.tree
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh
      ${CMAKE_BINARY_DIR} ${TAVIX_APP_ID} ${TAVIX_VERSION})
  add_test(NAME install.deb
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/check_deb.sh
      ${CMAKE_BINARY_DIR} ${TAVIX_VERSION})
  set_tests_properties(install.tree install.deb PROPERTIES LABELS install TIMEOUT 600)
endif()
