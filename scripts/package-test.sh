#!/usr/bin/env bash
# Builds the Debian package from the build folder (default build/, already built), installs it on
# this machine, checks it with desktop-file-validate, appstreamcli and lintian, and then has an
# ordinary user made for the test run the installed program under Xvfb (scripts/desktop-session.sh).
# Needs root: it installs the package and adds the user.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
[ "$(id -u)" -eq 0 ] || { echo "package-test.sh: run as root (it installs a package and adds a user)" >&2; exit 1; }

echo "== package"
rm -f "$dir"/zev200_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb="$(ls "$dir"/zev200_*.deb)"
DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall "./$deb" >/dev/null

echo "== desktop-file-validate, appstreamcli, lintian"
app_id="$(dpkg -L zev200 | sed -n "s|^/usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p")"
desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"
lintian --fail-on error,warning,info --pedantic "$deb" 2> >(grep -v "running with root privileges" >&2)
# The installed layout: programs in bin/, data in share/zev200/, the file type known.
for f in /usr/bin/zev200 /usr/bin/zev200-cli /usr/bin/zev200-sim /usr/share/zev200/ZEV200.HLP \
  /usr/share/man/man1/zev200.1.gz /usr/share/mime/packages/zev200.xml \
  /usr/share/icons/hicolor/scalable/apps/zev200.svg /usr/share/icons/hicolor/48x48/apps/zev200.png \
  /usr/share/icons/hicolor/48x48/mimetypes/application-x-zev200.png; do
  [ -e "$f" ] || { echo "missing: $f" >&2; exit 1; }
done
grep -q "application/x-zev200" /usr/share/mime/globs2
zev200 --version | grep -qx "zev200 [0-9.]*"

echo "== the installed program as an ordinary user"
user=zevtest
id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
home="$(getent passwd "$user" | cut -d: -f6)"
rm -rf "${home:?}/Documents" "$home/.config/ZEV200" "$home/TOWER.ZE2"
# A copy the test user may read, gone again when the test ends.
session="$(mktemp /tmp/zev200-desktop-session.XXXXXX)"
trap 'rm -f "$session"' EXIT
install -m 0755 scripts/desktop-session.sh "$session"
runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x800x24" bash "$session" "/usr/share/applications/$app_id.desktop"
echo "package test passed"
