# The Debian package (cpack -G DEB, see scripts/package): the install tree under /usr, with
# Depends read from the program's shared libraries by dpkg-shlibdeps, plus the UI font and the
# library the program loads itself.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orbitfling")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orbit Fling developers")
set(CPACK_PACKAGE_CONTACT "Orbit Fling developers <orbitfling@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger arcade game: fling a planet at orbiting targets")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OF_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The UI text is laid out for DejaVu Sans, which the game finds through fontconfig. SDL_image is
# loaded by the program when first needed, not linked, so dpkg-shlibdeps cannot see it: the
# oldest version with every function the game takes from it (IMG_Load and IMG_SavePNG are in
# every SDL_image 2.0.5). The game mixes its sound itself on SDL's device: no mixing library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig, libsdl2-image-2.0-0 (>= 2.0.5)")
# The extended description under the summary line; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Press, drag and release to fling a small planet across a solar system at
target planets riding on orbits round a sun; hazards and the screen walls
end the attempt.

Four galaxies of ten levels with time stars, an endless mode whose
difficulty rises with the score, a tutorial and a training level. Progress
is saved between runs. Every picture is drawn and every sound synthesised
by the game itself.")
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
