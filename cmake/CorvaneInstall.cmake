# What `cmake --install` puts in place: the library, its public headers under
# include/corvane/, the CMake package Corvane (Corvane::Corvane) and the
# pkg-config file corvane.pc. Included from src/, where the headers live.
include(CMakePackageConfigHelpers)
include(${PROJECT_SOURCE_DIR}/cmake/CorvaneInstallHelpers.cmake)

# The public headers: the umbrella and everything it includes. A header that
# one of them includes must be listed here too, or the installed package does
# not compile; the package tests build programs against the installed copy.
set(corvane_public_headers
  ${corvane_shared_public_headers}
  corvane/corvane.h
  corvane/qt.h
  corvane/qt/header_base.h
  corvane/qt/label_widths.h
  corvane/qt/link_target.h
  corvane/qt/picture_files.h
  corvane/qt/qt_canvas.h
  corvane/qt/qt_image_list.h
  corvane/qt/qt_picture.h
  corvane/qt/timage_list.h
  corvane/qt/tree_view_base.h
  corvane/qt/control/blinking.h
  corvane/qt/control/column_item.h
  corvane/qt/control/corvane.h
  corvane/qt/control/cv_header.h
  corvane/qt/control/events.h
  corvane/qt/control/header_settings.h
)
corvane_install_headers(${CMAKE_CURRENT_SOURCE_DIR} ${corvane_public_headers})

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

corvane_install_pkgconfig(corvane)
