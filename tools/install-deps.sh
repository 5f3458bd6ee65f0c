#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and any further
# packages named as arguments. Runs apt only when something is missing, so a
# second run costs nothing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libzip-dev libxml2-dev  # the XLSX and ODS workbooks: zip container, XML parts
          zlib1g-dev  # input files compressed with gzip (.gz)
          libgmp-dev  # rational arithmetic: linear programs' answers verified exactly
          coinor-libclp-dev coinor-clp  # the engine for large linear programs; clp for bench/compare-netlib.sh
          qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth
          desktop-file-utils appstream man-db
          glpk-utils  # glpsol: MPS round trips and the exact check of badly scaled linear programs
          python3  # bench/exact_lp.py settles the exact check where glpsol errs
          poppler-utils)  # pdftotext: where the words of a printed page stand
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
