#!/usr/bin/env bash
# Keeps the data-file codecs (src/core/datafiles) below the problem store and
# the spreadsheet: fails, naming the chain of includes, when a codec reaches
# run/Store.h, the problem files (src/core/problemfiles) or the spreadsheet
# (src/core/spreadsheet), directly or through the headers it includes.
#
# Usage: tools/check-layers.sh [core folder]; by default src/core of this tree.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src/core}"
forbidden='^(run/Store\.h|problemfiles/|spreadsheet/)'

declare -A via  # a file reached -> the file that included it first (empty for a codec)
queue=()
for file in datafiles/*; do
  via[$file]=""
  queue+=("$file")
done
status=0
for ((next = 0; next < ${#queue[@]}; ++next)); do
  file=${queue[next]}
  while IFS= read -r included; do
    if [[ $included =~ $forbidden ]]; then
      chain=$included
      for ((from = 1; from; )); do
        chain="$file -> $chain"
        file=${via[$file]}
        [ -n "$file" ] || from=0
      done
      echo "layering: $chain"
      status=1
      file=${queue[next]}
    elif [ -f "$included" ] && [ -z "${via[$included]+set}" ]; then
      via[$included]=$file
      queue+=("$included")
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file")
done
[ "$status" = 0 ] && echo "layering: the codecs reach neither the problem store nor the spreadsheet"
exit "$status"
