# Install layout (freedesktop): bin/spindle, the assets in share/spindle (the
# game looks for them in ../share/spindle beside itself), the desktop entry, the
# AppStream metainfo and the icon in the hicolor theme. CPack turns it into a .deb.
include(GNUInstallDirs)
set(SPINDLE_APP_ID org.spindle.Spindle)

# Icon sizes rasterised from the one SVG.
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/icon/spindle.svg)
set(icon_outputs)
foreach(size 48 64 128 256 512)
  set(out ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${SPINDLE_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${out} ${icon_svg}
    DEPENDS ${icon_svg})
  list(APPEND icon_outputs ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(spindle_icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SPINDLE_APP_ID}.svg)

install(TARGETS spindle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SPINDLE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spindle)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SPINDLE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SPINDLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spindle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Spindle developers")
set(CPACK_PACKAGE_CONTACT "Spindle developers <spindle@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wood-turning workshop game")
set(CPACK_PACKAGE_DESCRIPTION
    "Carve a spinning blank on a lathe with chisels, sand it, paint it, and let the customer judge how closely it matches the order.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries the binary links (libgles2 among them) come from dpkg-shlibdeps; the GL driver it loads at
# run time (EGL and the software rasteriser for headless runs) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FFmpeg's libraries are loaded while a clip plays, so dpkg-shlibdeps cannot see them either.
set(ffmpeg_packages "")
foreach(lib avformat avcodec swscale avutil)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
  list(APPEND ffmpeg_packages "lib${lib}${major}")
endforeach()
list(JOIN ffmpeg_packages ", " ffmpeg_packages)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri, ${ffmpeg_packages}")
include(CPack)
