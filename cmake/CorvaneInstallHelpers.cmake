# What the install rules of the Qt library (CorvaneInstall.cmake) and of the
# Win32 library (CorvaneWin32Install.cmake) do alike.

# The renderer's and the core's headers that the public headers of either
# library reach, directly or through each other, and the node store's.
set(corvane_shared_public_headers
  corvane/renderer/canvas.h
  corvane/renderer/color.h
  corvane/renderer/draw_markup.h
  corvane/renderer/font.h
  corvane/renderer/image_list.h
  corvane/renderer/picture.h
  corvane/renderer/pixels.h
  corvane/renderer/plain_text.h
  corvane/renderer/rect.h
  corvane/core/control/blink_clock.h
  corvane/core/control/border_style.h
  corvane/core/control/cell_geometry.h
  corvane/core/control/columns.h
  corvane/core/control/control_core.h
  corvane/core/control/control_settings.h
  corvane/core/control/error_report.h
  corvane/core/control/header_sections.h
  corvane/core/control/link_hint.h
  corvane/core/control/node_data.h
  corvane/core/control/sort_order.h
  corvane/core/model/node_id.h
  corvane/core/model/node_model.h
  corvane/core/model/node_observer.h
  # The node store itself, for a program that walks the nodes: no public
  # header includes it.
  corvane/core/model/byte_block.h
  corvane/core/model/segmented_array.h
  corvane/core/model/text_arena.h
  corvane/core/model/tree_nodes.h
)

# corvane_install_headers(SOURCE_DIR HEADER...): installs each header, a path
# under SOURCE_DIR, at the same path under the include folder.
function(corvane_install_headers source_dir)
  foreach(header IN LISTS ARGN)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${source_dir}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
            COMPONENT Corvane_Development)
  endforeach()
endfunction()

# corvane_install_pkgconfig(NAME): configures cmake/NAME.pc.in and installs
# NAME.pc. The file finds its prefix from where it lies
# (@corvane_pkgconfig_to_prefix@), so that the installed tree can be moved, or
# installed with --prefix, as a whole.
function(corvane_install_pkgconfig name)
  set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH corvane_pkgconfig_to_prefix /prefix/${pkgconfig_dir} /prefix)
  string(REGEX REPLACE "/$" "" corvane_pkgconfig_to_prefix "${corvane_pkgconfig_to_prefix}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${name}.pc.in ${PROJECT_BINARY_DIR}/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.pc DESTINATION ${pkgconfig_dir}
          COMPONENT Corvane_Development)
endfunction()
