# What `cmake --install` puts in place in a Windows build: the archive
# libcorvane_win32.a (the Win32 platform layer with the renderer and the core),
# its public headers under include/corvane/, the CMake package CorvaneWin32
# (Corvane::Win32) and the pkg-config file corvane-win32.pc.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneInstallHelpers.cmake)

# The headers a Win32 program includes (the control, the GDI canvas, image
# lists and pictures, the text conversion for the wide Windows functions) and
# everything they include: a header that one of them includes must be listed
# too, or the installed package does not compile. None of them reaches Qt.
set(corvane_win32_public_headers
  ${corvane_shared_public_headers}
  corvane/win32.h
  corvane/win32/control/events.h
  corvane/win32/control/header_settings.h
  corvane/win32/control/tree_list.h
  corvane/win32/dib_section.h
  corvane/win32/gdi_canvas.h
  corvane/win32/gdi_picture.h
  corvane/win32/gdi_picture_files.h
  corvane/win32/link_target.h
  corvane/win32/wide_text.h
  corvane/win32/win32_image_list.h
  corvane/win32/windows_api.h
)
corvane_install_headers(${PROJECT_SOURCE_DIR}/src ${corvane_win32_public_headers})

install(TARGETS corvane_win32 EXPORT CorvaneWin32Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Corvane_Development)

set(corvane_win32_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/CorvaneWin32)
install(EXPORT CorvaneWin32Targets NAMESPACE Corvane:: DESTINATION ${corvane_win32_package_dir}
        COMPONENT Corvane_Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/CorvaneWin32Config.cmake.in
  ${PROJECT_BINARY_DIR}/CorvaneWin32Config.cmake INSTALL_DESTINATION ${corvane_win32_package_dir})
# Before 1.0 a minor version may change the API.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneWin32ConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/CorvaneWin32Config.cmake
              ${PROJECT_BINARY_DIR}/CorvaneWin32ConfigVersion.cmake
        DESTINATION ${corvane_win32_package_dir} COMPONENT Corvane_Development)

corvane_install_pkgconfig(corvane-win32)
