#!/usr/bin/env bash
# The installed-layout test changes the links of its own network namespace only,
# also when the variable it marks that namespace with comes from the caller (a
# shell it started, a CI job that exported it): here the caller is a namespace
# of this test, which must be left as it was.
# Usage: marker_from_caller.sh <build dir>
set -euo pipefail
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || ! command -v ip >/dev/null; then
  echo "SKIP: needs root, unshare and ip"
  exit 77
fi
exec unshare --net env QUOREL_LAYOUT_NETNS=1 bash -c '
  status=0
  bash "$1" "$2" || status=$?
  if ip link show lan0 >/dev/null 2>&1; then
    echo "FAIL: the caller'"'"'s namespace was given lan0"
    exit 1
  fi
  exit "$status"
' _ "$(dirname "$0")/installed_layout.sh" "$1"
