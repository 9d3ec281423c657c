# Installs the build into a fresh prefix and checks that a desktop finds the app there:
# the executable, the desktop entry, the metainfo and the icon, consistent with each other.
# Arguments: -DBUILD_DIR=... -DROOT=... -DAPP_ID=...; the prefix is ROOT/usr, as in a package.
set(PREFIX ${ROOT}/usr)
file(REMOVE_RECURSE ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(relative
        bin/tallyloom
        share/applications/${APP_ID}.desktop
        share/metainfo/${APP_ID}.metainfo.xml
        share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    if(NOT EXISTS ${PREFIX}/${relative})
        message(FATAL_ERROR "not installed: ${relative}")
    endif()
endforeach()
# validate-tree reads the installed metainfo together with the desktop entry it names; strict, so
# that finding no metadata at all (only an "info") fails too.
execute_process(COMMAND appstreamcli validate-tree --no-net --strict ${ROOT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed:\n${output}")
endif()
file(REMOVE_RECURSE ${ROOT})
