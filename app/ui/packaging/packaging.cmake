# Installs the executable with its desktop entry, AppStream metainfo and icon, and describes
# the Debian package `cpack -G DEB` builds from that installation.
include(GNUInstallDirs)

set(TALLYLOOM_APP_ID org.tallyloom.Tallyloom)
set(TALLYLOOM_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS tallyloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TALLYLOOM_PACKAGING_DIR}/${TALLYLOOM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TALLYLOOM_PACKAGING_DIR}/${TALLYLOOM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TALLYLOOM_PACKAGING_DIR}/${TALLYLOOM_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# D-Bus activation: a call to org.tallyloom.Tallyloom (from a launcher or a shortcut) starts the
# app when it is not running. The command line's own calls never activate it.
# Exec must be absolute, so it is written at install time, for the prefix installed to (a
# package's /usr as much as `cmake --install --prefix`).
install(CODE "
    set(TALLYLOOM_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${TALLYLOOM_PACKAGING_DIR}/${TALLYLOOM_APP_ID}.service.in\"
                   \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dbus-1/services/${TALLYLOOM_APP_ID}.service\"
                   @ONLY)
")

# A parent project that adds this one as a subdirectory packages itself.
if(CMAKE_SOURCE_DIR STREQUAL PROJECT_SOURCE_DIR)
    set(CPACK_PACKAGE_NAME tallyloom)
    set(CPACK_PACKAGE_VENDOR "Tallyloom")
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Offline time tracker and PDF invoicing for freelancers")
    set(CPACK_PACKAGE_DESCRIPTION
        "A tray timer, a time log with Harvest CSV import and CSV backup, and an invoice composer with a live preview that exports paginated PDF invoices. All data stays in one JSON file on this computer.")
    set(CPACK_PACKAGE_CONTACT "Tallyloom developers <developers@tallyloom.invalid>")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    # Library packages come from dpkg-shlibdeps; the SVG plugin (icons) and the invoice font are
    # loaded at run time, so no linker dependency names them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-inter")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
    include(CPack)
endif()
