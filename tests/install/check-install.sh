#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads:
# the programs, the launcher, the icons and the AppStream description.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d /tmp/gorecraft-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
id=io.gorecraft.Gorecraft
for f in bin/gorecraft bin/gorecraft-batch \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/gorecraft-batch" ] || { echo "gorecraft-batch is not executable"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml"
# The desktop program answers --version without a display.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/gorecraft" --version)
[ "$answer" = "gorecraft $version" ] || { echo "gorecraft --version said: $answer"; exit 1; }
answer=$("$prefix/bin/gorecraft-batch" --version)
[ "$answer" = "gorecraft-batch $version" ] || { echo "gorecraft-batch --version said: $answer"; exit 1; }
echo "installed tree is complete and valid"
