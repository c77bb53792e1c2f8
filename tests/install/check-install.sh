#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads:
# the programs, the launcher, the icons, the AppStream description, the
# design files' MIME type and the example designs.
set -euo pipefail
build=$1
version=$2
prefix=$(mktemp -d /tmp/gorecraft-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
id=io.gorecraft.Gorecraft
for f in bin/gorecraft bin/gorecraft-batch \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/32x32/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
         share/mime/packages/$id.xml \
         share/gorecraft/examples/reference-1800-lb.gorecraft share/gorecraft/examples/sport-two-person.gorecraft \
         share/gorecraft/examples/model-hot-air.gorecraft share/gorecraft/examples/helium-gas-balloon.gorecraft; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/gorecraft-batch" ] || { echo "gorecraft-batch is not executable"; exit 1; }
# The installed batch command finds its export module where the install put
# it, not in the build tree.
module=$(find "$prefix" -name gorecraft-export.so -path '*/gorecraft/*')
[ -n "$module" ] || { echo "missing after install: lib/.../gorecraft/gorecraft-export.so"; exit 1; }
scratch=$(mktemp -d /tmp/gorecraft-install-run-XXXXXX)
trap 'rm -rf "$prefix" "$scratch"' EXIT
(cd "$scratch" && env -u GORECRAFT_EXPORT_MODULE "$prefix/bin/gorecraft-batch" \
   --design "$prefix/share/gorecraft/examples/model-hot-air.gorecraft" --svg p.svg > /dev/null) ||
  { echo "the installed gorecraft-batch could not write an SVG"; exit 1; }
[ -s "$scratch/p.svg" ] || { echo "the installed gorecraft-batch wrote no SVG"; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml"
# The launcher opens design files; the MIME XML is well formed and names
# their type and glob.
grep -qx "MimeType=application/x-gorecraft-design;" "$prefix/share/applications/$id.desktop"
grep -qx "Exec=gorecraft %f" "$prefix/share/applications/$id.desktop"
/usr/bin/python3 - "$prefix/share/mime/packages/$id.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == ns + "mime-info", root.tag
types = root.findall(ns + "mime-type")
assert [t.get("type") for t in types] == ["application/x-gorecraft-design"], types
assert [g.get("pattern") for g in types[0].findall(ns + "glob")] == ["*.gorecraft"]
assert [s.get("type") for s in types[0].findall(ns + "sub-class-of")] == ["application/json"]
PY
# update-mime-database accepts it, into a scratch copy of the tree.
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime"
  grep -q "application/x-gorecraft-design" "$prefix/share/mime/globs2"
fi
# The desktop program answers --version without a display.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/gorecraft" --version)
[ "$answer" = "gorecraft $version" ] || { echo "gorecraft --version said: $answer"; exit 1; }
answer=$("$prefix/bin/gorecraft-batch" --version)
[ "$answer" = "gorecraft-batch $version" ] || { echo "gorecraft-batch --version said: $answer"; exit 1; }
echo "installed tree is complete and valid"
