#!/usr/bin/env bash
# Peak memory and time of workbooks that stand for far more than their bytes:
# a 0.94 MB XLSX whose shared strings unpack to 0.6 GB of <si/>, a 0.95 MB
# XLSX whose sheet unpacks to 0.45 GB of <c><v>1</v></c>, a 0.97 MB XLSX
# whose sheet unpacks to 0.95 GB of empty cells (<c/>, which hand nothing
# on), and an ODS of a few hundred bytes repeating one cell over 4090 x 4090.
# Each is loaded into a
# sheet (bench program hostile_workbooks) and read as the data of a linear
# program (optsolve), each in a process of its own; every line shows the
# peak resident memory, the time (elapsed, and on the processor: on a busy
# machine the second is the fair one) and how the read ended. Each must stay
# under 1 GB and 30 seconds.
#
#   bench/hostile-workbooks.sh [BUILD]      (default build; needs -DOPT_BUILD_BENCHMARKS=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

python3 - "$dir" <<'PY'
import sys, zipfile
folder = sys.argv[1]
main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
rels = '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'

def write_repeated(zf, name, head, unit, count, tail):
    with zf.open(name, "w", force_zip64=True) as part:
        part.write(head.encode())
        per_block = max(1, (1 << 20) // len(unit))  # units to a write of about 1 MB
        block = (unit * per_block).encode()
        for _ in range(count // per_block):
            part.write(block)
        part.write((unit * (count % per_block)).encode())
        part.write(tail.encode())

def xlsx(path, sheet_unit, sheet_count, strings_count):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zf:
        zf.writestr("_rels/.rels", rels + f'<Relationship Id="r" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
        zf.writestr("xl/workbook.xml", f'<workbook xmlns:r="{rel}"><sheets><sheet r:id="s"/></sheets></workbook>')
        zf.writestr("xl/_rels/workbook.xml.rels", rels + f'<Relationship Id="s" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
                    f'<Relationship Id="t" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
        write_repeated(zf, "xl/worksheets/sheet1.xml", f'<worksheet xmlns="{main}"><sheetData><row>', sheet_unit, sheet_count,
                       "</row></sheetData></worksheet>")
        write_repeated(zf, "xl/sharedStrings.xml", f'<sst xmlns="{main}">', "<si/>", strings_count, "</sst>")

# 0.6 GB of unused shared strings; a sheet of one cell.
xlsx(f"{folder}/strings.xlsx", '<c t="s"><v>0</v></c>', 1, 120_000_000)
# 0.45 GB of cells: rows of 16384 numbers.
xlsx(f"{folder}/cells.xlsx", '<c><v>1</v></c>' * 16383 + '<c><v>1</v></c></row><row>', 1800, 1)
# 0.95 GB of empty cells in one row.
xlsx(f"{folder}/empty.xlsx", '<c/>', 950 << 18, 1)
with zipfile.ZipFile(f"{folder}/repeats.ods", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zf:
    zf.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    zf.writestr("content.xml", '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><office:body><office:spreadsheet><table:table>'
                '<table:table-row table:number-rows-repeated="4090"><table:table-cell office:value-type="float" office:value="1" '
                'table:number-columns-repeated="4090"/></table:table-row></table:table></office:spreadsheet></office:body>'
                '</office:document-content>')
PY

measure() {  # what, command...
  local what=$1
  shift
  local out
  out=$( { /usr/bin/time -f "TIME %M %e %U %S" "$@" 2>&1; } 2>&1 || true)
  local peak seconds user system
  read -r peak seconds user system < <(grep '^TIME ' <<<"$out" | tail -1 | cut -d' ' -f2-)
  local ending
  ending=$(grep -E 'refused|loaded|OPT - ' <<<"$out" | head -1 | sed 's/^ *//' | cut -c1-150 || true)
  printf '%-30s %6d MB %7.1f s %7.1f s CPU  %s\n' "$what" $((peak / 1024)) "$seconds" \
    "$(awk "BEGIN { print $user + $system }")" "$ending"
}

for file in strings.xlsx cells.xlsx empty.xlsx repeats.ods; do
  printf '%-14s %8d bytes\n' "$file" "$(stat -c %s "$dir/$file")"
done
declare -A bench=([strings.xlsx]=UnusedSharedStrings [cells.xlsx]=ManyCells [empty.xlsx]=EmptyCells [repeats.ods]=RepeatedSquare)
for file in strings.xlsx cells.xlsx empty.xlsx repeats.ods; do
  measure "sheet load $file" env OPT_HOSTILE_DIR="$dir" "$build/bench/hostile_workbooks" \
    --benchmark_filter="/${bench[$file]}/"
  measure "problem data $file" "$build/optsolve" --less 1 --vars 2 --output "$dir/out-${file%.*}" "$dir/$file"
done
