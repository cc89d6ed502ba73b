# What `cmake --install` puts where, and the Debian package CPack makes of it:
#   bin/orx                     the program
#   share/orx/orx.RES, orx.hlp  its resource and help files
#   share/man/man1/orx.1.gz     its manual page
# The program finds its files beside itself or in ../share/orx from its own folder,
# so these two folders stay fixed: the tree works wherever the prefix is, and when
# it is moved as a whole.
include(GNUInstallDirs)

set(ORX_INSTALL_BINDIR bin)
set(ORX_INSTALL_DATADIR share/orx)

install(TARGETS orx RUNTIME DESTINATION ${ORX_INSTALL_BINDIR})
# The build copies both files beside the executable under the names the program looks
# for; the help file exists once its compiler is part of the build.
install(FILES "$<TARGET_FILE_DIR:orx>/$<TARGET_FILE_BASE_NAME:orx>.RES" DESTINATION ${ORX_INSTALL_DATADIR})
if(TARGET orx-help-file)
    install(FILES "$<TARGET_FILE_DIR:orx>/orx.hlp" DESTINATION ${ORX_INSTALL_DATADIR})
endif()

# The manual page is installed compressed, as Debian's policy has it; without gzip it
# goes as it is.
set(orx_man_source "${PROJECT_SOURCE_DIR}/app/orx.1")
find_program(ORX_GZIP gzip)
if(ORX_GZIP)
    set(orx_man_built "${CMAKE_BINARY_DIR}/man/orx.1.gz")
    add_custom_command(
        OUTPUT "${orx_man_built}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
        COMMAND sh -c "\"$1\" -9nc \"$2\" > \"$3\"" sh "${ORX_GZIP}" "${orx_man_source}" "${orx_man_built}"
        DEPENDS "${orx_man_source}"
        COMMENT "Compressing the manual page"
        VERBATIM)
    add_custom_target(orx-man-page ALL DEPENDS "${orx_man_built}")
    install(FILES "${orx_man_built}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set(ORX_INSTALLED_MAN_PAGE orx.1.gz)
else()
    install(FILES "${orx_man_source}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set(ORX_INSTALLED_MAN_PAGE orx.1)
endif()

# The Debian package: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME orx)
set(CPACK_PACKAGE_VERSION "1.05a")
set(CPACK_PACKAGE_VENDOR "ORX developers")
set(ORX_PACKAGE_CONTACT "ORX developers <orx@localhost>"
    CACHE STRING "The maintainer the Debian package names")
set(CPACK_PACKAGE_CONTACT "${ORX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen inspector of FidoNet message bases")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "ORX opens Squish, JAM and Hudson message bases and shows them as they lie\n"
    "on disk: every header field raw, attribute bits by name, values that break\n"
    "the format marked, the message text, a hex dump and the index. It never\n"
    "writes to a base. Beside the bases it shows any file in hex, edits text\n"
    "files and runs a shell. orx --check runs the same checks without the\n"
    "screen, for scripts and cron jobs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies (libvterm, the C++ runtime, the C library) are read from
# the executable by dpkg-shlibdeps where it is installed (dpkg-dev); elsewhere they
# are those of Debian 12.
find_program(ORX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ORX_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libstdc++6 (>= 12), libvterm0 (>= 0.3)")
endif()
include(CPack)
