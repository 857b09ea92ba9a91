#!/usr/bin/env bash
# The installed game, checked as a user's machine would see it. One check per call:
#   install_checks.sh CHECK BUILD_DIR SOURCE_DIR
# The "stage" check installs BUILD_DIR into BUILD_DIR/install-check/root (DESTDIR, prefix /usr);
# the others read that tree. "package" builds the real .deb (scripts/package, Release) and
# compares it with the staged tree.
set -euo pipefail
check="$1" build="$2" source="$3"
work="$build/install-check"
root="$work/root"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset ORBITFLING_SCENES

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tree below a root as "path mode", sorted: what must match between two installs.
tree_of() { (cd "$1" && find . -mindepth 1 -printf '%P %y %m\n' | LC_ALL=C sort); }

# Width and height of a PNG from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }

case "$check" in
  stage)
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log"
    for f in usr/bin/orbitfling usr/share/orbitfling/scenes/build.json usr/share/applications/orbitfling.desktop \
             usr/share/metainfo/org.orbitfling.orbitfling.metainfo.xml usr/share/man/man6/orbitfling.6.gz \
             usr/share/icons/hicolor/scalable/apps/orbitfling.svg; do
      [ -f "$root/$f" ] || fail "the install lacks /$f"
    done
    [ -x "$root/usr/bin/orbitfling" ] || fail "/usr/bin/orbitfling is not executable"
    # Every scene file of the sources is installed, byte for byte.
    diff -r "$source/scenes" "$root/usr/share/orbitfling/scenes" || fail "installed scenes differ from the sources"
    ;;

  runs-elsewhere)
    # From a folder with no scenes in sight, the installed program finds its own.
    elsewhere="$(mktemp -d)"
    trap 'rm -rf "$elsewhere"' EXIT
    cd "$elsewhere"
    out="$("$root/usr/bin/orbitfling" --check)" || fail "--check of the installed game failed: $out"
    echo "$out" | grep -q "^checked [0-9]* scene(s): no errors" || fail "unexpected --check report: $out"
    "$root/usr/bin/orbitfling" --headless --frames 30 --data-dir "$PWD/data" >run.log 2>&1 ||
      fail "headless run of the installed game failed: $(cat run.log)"
    ;;

  missing-data)
    # A program whose data is missing names the place it looked, and does not borrow the
    # build's source scenes.
    bare="$work/bare"
    rm -rf "$bare"
    mkdir -p "$bare/usr/bin"
    cp "$root/usr/bin/orbitfling" "$bare/usr/bin/"
    if out="$("$bare/usr/bin/orbitfling" --check 2>&1)"; then fail "--check passed without any scenes: $out"; fi
    echo "$out" | grep -q "$bare/usr/share/orbitfling/scenes/build.json" || fail "the error does not name the installed place: $out"
    # The override still works for such a program.
    ORBITFLING_SCENES="$root/usr/share/orbitfling/scenes" "$bare/usr/bin/orbitfling" --check >/dev/null ||
      fail "ORBITFLING_SCENES was not used"
    "$bare/usr/bin/orbitfling" --check --scenes "$root/usr/share/orbitfling/scenes" >/dev/null || fail "--scenes was not used"
    ;;

  shared-saves)
    # Progress made by the installed game is what the build-tree game sees: both keep it in
    # SDL's preference folder under XDG_DATA_HOME.
    home="$(mktemp -d)"
    trap 'rm -rf "$home"' EXIT
    cd "$home"
    XDG_DATA_HOME="$home" "$root/usr/bin/orbitfling" --headless --scene MW1 --frames 300 \
      --input "$root/usr/share/orbitfling/scenes/replays/MW1.json" >run.log 2>&1 || fail "replay failed: $(cat run.log)"
    [ -f "$home/OrbitFling/orbitfling/store.json" ] || fail "no store in the preference folder"
    XDG_DATA_HOME="$home" "$build/app/orbitfling" --headless --frames 1 --print-store >store.txt 2>&1 ||
      fail "build-tree run failed: $(cat store.txt)"
    grep -qx "MW1=1" store.txt || fail "the build-tree game does not see MW1 completed: $(cat store.txt)"
    ;;

  late-libraries)
    # SDL_image is not among the program's libraries: it loads it when first needed. The game
    # mixes its own sound, so no mixing library is linked or named for loading at all. Sound then
    # opens (on SDL's silent device) and a screenshot is written.
    needed="$(readelf -d "$root/usr/bin/orbitfling" | grep NEEDED)"
    if grep -qE "libSDL2_(mixer|image)" <<<"$needed"; then fail "the program links a library it loads itself: $needed"; fi
    if grep -q "libSDL2_mixer" "$root/usr/bin/orbitfling"; then fail "the program names SDL_mixer's library"; fi
    run="$(mktemp -d)"
    trap 'rm -rf "$run"' EXIT
    "$root/usr/bin/orbitfling" --frames 3 --data-dir "$run/data" >"$run/window.log" 2>&1 ||
      fail "the installed game's window failed: $(cat "$run/window.log")"
    if grep -q "playing silently" "$run/window.log"; then fail "no sound: $(cat "$run/window.log")"; fi
    "$root/usr/bin/orbitfling" --headless --frames 3 --data-dir "$run/data" --screenshot "$run/shot.png" \
      >"$run/shot.log" 2>&1 || fail "the installed game wrote no screenshot: $(cat "$run/shot.log")"
    [ "$(png_size "$run/shot.png")" = "1080x1920" ] || fail "the screenshot is $(png_size "$run/shot.png")"
    ;;

  desktop-entry)
    out="$(desktop-file-validate "$root/usr/share/applications/orbitfling.desktop" 2>&1)" || fail "$out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Icon=orbitfling" "$root/usr/share/applications/orbitfling.desktop" || fail "the desktop entry names another icon"
    for size in 16 32 48 64 128 256 512; do
      png="$root/usr/share/icons/hicolor/${size}x${size}/apps/orbitfling.png"
      [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
    done
    xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/orbitfling.svg" || fail "the SVG icon is not well-formed"
    ;;

  metainfo)
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.orbitfling.orbitfling.metainfo.xml" ||
      fail "appstreamcli validate"
    ;;

  man-page)
    page="$root/usr/share/man/man6/orbitfling.6.gz"
    warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man reports: $warnings"
    text="$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null)"
    # Every long option --help lists is in the man page.
    for opt in $("$root/usr/bin/orbitfling" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
      grep -q -- "$opt" <<<"$text" || fail "the man page lacks $opt"
    done
    ;;

  package)
    pkgbuild="$build/package-build"  # kept between runs: only what changed is rebuilt
    deb="$(OF_PACKAGE_BUILD="$pkgbuild" bash "$source/scripts/package" | tail -1)"
    [ -f "$deb" ] || fail "scripts/package made no .deb"
    info="$(dpkg-deb -I "$deb")"
    echo "$info"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = orbitfling ] || fail "Package is $(field Package)"
    [ "$(field Section)" = games ] || fail "Section is $(field Section)"
    depends="$(field Depends)"
    for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libbox2d fonts-dejavu-core; do
      grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
    done
    if grep -q "libsdl2-mixer" <<<"$depends"; then fail "Depends names SDL_mixer, which the game no longer uses: $depends"; fi
    if grep -qE "libasan|libubsan" <<<"$depends"; then fail "Depends names a sanitizer runtime: $depends"; fi
    # The package's tree is the install of the same build (stripped, as CPack strips) ...
    rm -rf "$work/deb" "$work/pkgroot"
    dpkg-deb -x "$deb" "$work/deb"
    DESTDIR="$work/pkgroot" cmake --install "$pkgbuild" --prefix /usr --strip >/dev/null
    diff -r "$work/deb" "$work/pkgroot" || fail "the .deb differs from the DESTDIR install"
    diff <(tree_of "$work/deb") <(tree_of "$work/pkgroot") || fail "the .deb's paths or modes differ from the DESTDIR install"
    # ... and holds the same paths as this build's install.
    diff <(tree_of "$work/deb") <(tree_of "$root") || fail "the .deb's paths differ from this build's install"
    echo "package size: $(stat -c %s "$deb") bytes"
    ;;

  *)
    fail "no check named $check"
    ;;
esac
