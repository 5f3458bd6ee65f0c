#!/usr/bin/env bash
# Keeps the core's folders in floors, each building only on the floors below
# it (and on its own folder):
#
#   0  store/                       the problem store, its matrix, run errors,
#                                   message texts, the user-interface interface
#   1  io/                          file I/O, output files, file-name checks, volumes
#   2  datafiles/                   one codec per data-file format
#   3  graph/ problemfiles/ results/ solvers/parallel/
#   4  solvers/common/ spreadsheet/    (solvers/common: report lines, checks,
#                                   run endings, the solvers' entry points)
#   5  solvers/lp/ solvers/network/
#   6  run/                         GO, from the setup form to the reports
#
# An include of a higher floor, or of another folder of the same floor, fails
# the check and is printed as "layering: FILE -> INCLUDED". Besides, the codecs
# never reach the problem store (store/Store.h), the problem files or the
# spreadsheet, not even through the headers they include: such a chain is
# printed whole, "layering: CODEC -> HEADER -> ... -> FORBIDDEN".
#
# Usage: tools/check-layers.sh [core folder]; by default src/core of this tree.
set -euo pipefail
cd "${1:-$(dirname "$0")/../src/core}"

declare -A floor=(
  [store]=0 [io]=1 [datafiles]=2
  [graph]=3 [problemfiles]=3 [results]=3 [solvers/parallel]=3
  [solvers/common]=4 [spreadsheet]=4
  [solvers/lp]=5 [solvers/network]=5
  [run]=6
)

includes() {
  sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$1"
}

status=0

# Floors: every include of a core folder, file by file.
while IFS= read -r file; do
  from=$(dirname "$file")
  [ -n "${floor[$from]+set}" ] || { echo "layering: $file is in no floor"; status=1; continue; }
  while IFS= read -r included; do
    to=$(dirname "$included")
    [ -n "${floor[$to]+set}" ] || continue  # a header of the file's own folder or of a library
    if [ "$to" != "$from" ] && [ "${floor[$to]}" -ge "${floor[$from]}" ]; then
      echo "layering: $file -> $included"
      status=1
    fi
  done < <(includes "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)

# The codecs: no chain of includes from one of them reaches the store.
forbidden='^(store/Store\.h|problemfiles/|spreadsheet/)'
declare -A via  # a file reached -> the file that included it first (empty for a codec)
queue=()
for file in datafiles/*; do
  [ -f "$file" ] || continue
  via[$file]=""
  queue+=("$file")
done
for ((next = 0; next < ${#queue[@]}; ++next)); do
  file=${queue[next]}
  while IFS= read -r included; do
    if [[ $included =~ $forbidden ]]; then
      chain=$included
      for ((more = 1; more; )); do
        chain="$file -> $chain"
        file=${via[$file]}
        [ -n "$file" ] || more=0
      done
      echo "layering: $chain"
      status=1
      file=${queue[next]}
    elif [ -f "$included" ] && [ -z "${via[$included]+set}" ]; then
      via[$included]=$file
      queue+=("$included")
    fi
  done < <(includes "$file")
done

[ "$status" = 0 ] && echo "layering: every folder builds on the floors below it; the codecs reach neither the problem store nor the spreadsheet"
exit "$status"
