# What `cmake --install` puts in place: the library, its public headers under
# include/corvane/, the CMake package Corvane (Corvane::Corvane) and the
# pkg-config file corvane.pc. Included from src/, where the headers live.
include(CMakePackageConfigHelpers)

# The public headers: the umbrella and everything it includes. A header that
# one of them includes must be listed here too, or the installed package does
# not compile; the package tests build programs against the installed copy.
set(corvane_public_headers
  corvane/corvane.h
  corvane/renderer/canvas.h
  corvane/renderer/color.h
  corvane/renderer/draw_markup.h
  corvane/renderer/font.h
  corvane/renderer/image_list.h
  corvane/renderer/picture.h
  corvane/renderer/pixels.h
  corvane/renderer/plain_text.h
  corvane/renderer/rect.h
  corvane/core/blink_clock.h
  corvane/core/border_style.h
  corvane/core/byte_block.h
  corvane/core/cell_geometry.h
  corvane/core/cut_cells.h
  corvane/core/error_report.h
  corvane/core/link_hover.h
  corvane/core/new_nodes.h
  corvane/core/segmented_array.h
  corvane/core/text_arena.h
  corvane/core/tree_nodes.h
  corvane/core/visible_rows.h
  corvane/platform/qt/header_base.h
  corvane/platform/qt/label_widths.h
  corvane/platform/qt/link_target.h
  corvane/platform/qt/picture_files.h
  corvane/platform/qt/qt_canvas.h
  corvane/platform/qt/qt_image_list.h
  corvane/platform/qt/qt_picture.h
  corvane/platform/qt/timage_list.h
  corvane/platform/qt/tree_view_base.h
  corvane/control/blinking.h
  corvane/control/column_item.h
  corvane/control/corvane.h
  corvane/control/cv_header.h
  corvane/control/events.h
  corvane/control/header_settings.h
)
foreach(header IN LISTS corvane_public_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/${header}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder} COMPONENT Corvane_Development)
endforeach()

install(TARGETS corvane_library EXPORT CorvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Corvane_Development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Corvane_Runtime
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Corvane_Runtime)

set(corvane_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
install(EXPORT CorvaneTargets NAMESPACE Corvane:: DESTINATION ${corvane_package_dir}
        COMPONENT Corvane_Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvaneConfig.cmake.in
  ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake INSTALL_DESTINATION ${corvane_package_dir})
# Before 1.0 a minor version may change the API.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
        DESTINATION ${corvane_package_dir} COMPONENT Corvane_Development)

# The pkg-config file finds its prefix from where it lies, so that the
# installed tree can be moved (or installed with --prefix) as a whole.
set(corvane_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH corvane_pkgconfig_to_prefix
     /prefix/${corvane_pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" corvane_pkgconfig_to_prefix "${corvane_pkgconfig_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/corvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/corvane.pc DESTINATION ${corvane_pkgconfig_dir}
        COMPONENT Corvane_Development)
