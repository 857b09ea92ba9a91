# What `cmake --install` puts under the prefix: the program, the scenes it reads at run time,
# and what a Linux desktop needs to list it (desktop entry, hicolor icons, AppStream metainfo,
# man page). The UI font is not shipped: the game uses the system's DejaVu Sans.
set(OF_APP_ID "org.orbitfling.orbitfling")
set(OF_HOMEPAGE_URL "https://example.org/orbitfling" CACHE STRING
    "The game's home page; the AppStream screenshots are looked for under <url>/screenshots/")

install(TARGETS orbitfling RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${OF_SOURCE_SCENES}/" DESTINATION "${OF_INSTALL_DATADIR}/scenes")

# The man page, written by the program itself from its option table.
set(OF_MAN_PAGE "${CMAKE_BINARY_DIR}/packaging/orbitfling.6")
add_custom_command(OUTPUT "${OF_MAN_PAGE}"
                   COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:orbitfling> -DARGS=--man -DOUT=${OF_MAN_PAGE}
                           -P "${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake"
                   DEPENDS orbitfling "${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake"
                   COMMENT "Writing the orbitfling(6) man page" VERBATIM)
# Installed gzipped, as Debian ships man pages; -n keeps the bytes free of the build's time.
add_custom_command(OUTPUT "${OF_MAN_PAGE}.gz"
                   COMMAND gzip -n -9 -f -k "${OF_MAN_PAGE}"
                   DEPENDS "${OF_MAN_PAGE}" VERBATIM)
add_custom_target(of_man_page ALL DEPENDS "${OF_MAN_PAGE}.gz")
install(FILES "${OF_MAN_PAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

if(TARGET of_icon)
  # The icons, drawn at build time by the game's own painter (tools/icon).
  set(OF_ICON_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
  set(OF_ICON_FILES)
  foreach(size 16 32 48 64 128 256 512)
    set(png "${OF_ICON_DIR}/${size}x${size}/apps/orbitfling.png")
    add_custom_command(OUTPUT "${png}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${OF_ICON_DIR}/${size}x${size}/apps"
                       COMMAND of_icon --size ${size} --out "${png}"
                       DEPENDS of_icon VERBATIM)
    list(APPEND OF_ICON_FILES "${png}")
  endforeach()
  set(svg "${OF_ICON_DIR}/scalable/apps/orbitfling.svg")
  add_custom_command(OUTPUT "${svg}"
                     COMMAND "${CMAKE_COMMAND}" -E make_directory "${OF_ICON_DIR}/scalable/apps"
                     COMMAND of_icon --out "${svg}"
                     DEPENDS of_icon VERBATIM)
  list(APPEND OF_ICON_FILES "${svg}")
  add_custom_target(of_icons ALL DEPENDS ${OF_ICON_FILES})
  install(DIRECTORY "${OF_ICON_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")

  # A desktop entry and metainfo only where there is a window to open.
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/orbitfling.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  configure_file("${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in"
                 "${CMAKE_BINARY_DIR}/packaging/${OF_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/${OF_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()
