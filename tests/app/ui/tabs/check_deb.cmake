# Builds the Debian package into a fresh folder and checks its control fields and contents.
# Arguments: -DBUILD_DIR=... -DOUT_DIR=... -DAPP_ID=...
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND cpack -G DEB -B ${OUT_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed:\n${output}")
endif()
file(GLOB debs ${OUT_DIR}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUT_DIR}, found: ${debs}")
endif()

execute_process(COMMAND dpkg-deb -f ${debs} Package Depends
                OUTPUT_VARIABLE control RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -f failed")
endif()
foreach(wanted "Package: tallyloom" "libqt6svg6" "fonts-inter" "libqt6widgets6")
    string(FIND "${control}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "control fields lack '${wanted}':\n${control}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
foreach(path
        ./usr/bin/tallyloom
        ./usr/share/applications/${APP_ID}.desktop
        ./usr/share/metainfo/${APP_ID}.metainfo.xml
        ./usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    string(FIND "${listing}" "${path}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "package lacks ${path}:\n${listing}")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT_DIR})
