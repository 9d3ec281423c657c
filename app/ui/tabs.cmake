# The Invoice and Business tabs, their icons, and installing the app on a desktop.
target_sources(tallyloom_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/business_tab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/business_tab.h
    ${CMAKE_CURRENT_LIST_DIR}/invoice_entry_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_entry_list.h
    ${CMAKE_CURRENT_LIST_DIR}/invoice_growing_text_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_growing_text_edit.h
    ${CMAKE_CURRENT_LIST_DIR}/invoice_preview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_preview.h
    ${CMAKE_CURRENT_LIST_DIR}/invoice_tab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_tab.h
    ${CMAKE_CURRENT_LIST_DIR}/invoice_wheel_guard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/invoice_wheel_guard.h
)

# moc 6.4 stops with "Parse error at std" in <concepts> when a header includes <compare> (as
# the record headers do) before any Qt header; reading Qt's global header first avoids it.
set_property(TARGET tallyloom_ui APPEND PROPERTY AUTOMOC_MOC_OPTIONS --include QtCore/qglobal.h)

# Symbols the shared icon loader finds as :/icons/<name>.svg.
qt_add_resources(tallyloom_ui tallyloom_invoice_icons
    PREFIX /icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/invoice_icons
    FILES
        ${CMAKE_CURRENT_LIST_DIR}/invoice_icons/arrow.down.doc.fill.svg
        ${CMAKE_CURRENT_LIST_DIR}/invoice_icons/checkmark.square.fill.svg
        ${CMAKE_CURRENT_LIST_DIR}/invoice_icons/square.svg
)

include(${CMAKE_CURRENT_LIST_DIR}/packaging/packaging.cmake)
