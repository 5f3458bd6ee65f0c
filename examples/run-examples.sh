#!/usr/bin/env bash
# Solves the bundled examples with the batch tool and prints their reports.
#   examples/run-examples.sh path/to/optsolve
# The reports are written to a temporary folder, which is removed at the end.
set -euo pipefail
optsolve="$(realpath "${1:?usage: run-examples.sh path/to/optsolve}")"
examples="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

solve() {
  local title="$1"
  shift
  echo "=== $title"
  echo "    optsolve $*"
  "$optsolve" --screen "$@"
  echo
}

solve "Linear program (2 <=, 1 =, 1 >= constraints, 3 variables), text file" \
  --less 2 --equal 1 --greater 1 --vars 3 --max --output lp "$examples/lp.txt"
solve "The same linear program from its DIF file" \
  --less 2 --equal 1 --greater 1 --vars 3 --max --output lp-dif "$examples/lp.dif"
solve "Transportation problem (3 sources, 4 sinks, a surplus of 20), WK1 worksheet" \
  --kind transport --sources 3 --sinks 4 --output transport "$examples/transport.wk1"
solve "The same transportation problem from a CSV file with semicolons" \
  --kind transport --sources 3 --sinks 4 --output transport-csv "$examples/transport.csv"
solve "The same transportation problem from an XLSX workbook (a supply computed by a formula)" \
  --kind transport --sources 3 --sinks 4 --output transport-xlsx "$examples/transport.xlsx"
solve "The same transportation problem from an ODS spreadsheet" \
  --kind transport --sources 3 --sinks 4 --output transport-ods "$examples/transport.ods"
solve "The same linear program from its MPS file (counts and sense from the file)" \
  --output lp-mps "$examples/lp.mps"
solve "Assignment problem (4 people, 4 jobs), text file" \
  --kind assignment --vars 4 --output assignment "$examples/assignment.txt"

echo "=== File translation: the transportation problem from DIF to ASCII text and WK1"
"$optsolve" --translate --text --print --kind transport --sources 3 --sinks 4 --output converted "$examples/transport.dif"
ls -l converted.txt converted.wk1
