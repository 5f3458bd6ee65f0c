#!/usr/bin/env bash
# Builds the libFuzzer targets of the data file readers with clang and runs
# each in turn, one job at a time, for a while or for a number of inputs:
#
#   bench/fuzz-readers.sh [SECONDS] [TARGET...]     (default 60 seconds, every target)
#   FUZZ_RUNS=1000000 bench/fuzz-readers.sh 0 fuzz_mps_reader
#
# Each target starts from its corpus in fuzz/corpus/<target>/ (kept in the
# repository, so that runs build on each other) and the seeds: the examples,
# and for the MPS target the Netlib models in ../shared/netlib/ (or
# $NETLIB). At the end the corpus is minimised back into fuzz/corpus/<target>/
# (libFuzzer's merge keeps the fewest inputs that reach the same code). Not
# part of CI. Findings (crash-*, leak-*, timeout-*, oom-*) are left in
# build-fuzz/findings/<target>/; the executions and peak memory of each run
# are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds="${1:-60}"
shift || true
runs="${FUZZ_RUNS:--1}"
netlib="${NETLIB:-$root/../shared/netlib}"
[ -d "$netlib" ] || netlib=/work/shared/netlib
build=build-fuzz

all=(fuzz_text_reader fuzz_dif_reader fuzz_wk1_reader fuzz_csv_reader fuzz_workbook_reader fuzz_mps_reader fuzz_lp_reader)
for extra in fuzz/fuzz_*.cpp; do
  name=$(basename "$extra" .cpp)
  [[ " ${all[*]} " == *" $name "* ]] || all+=("$name")
done
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CXX=clang++ CC=clang cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DOPT_BUILD_FUZZERS=ON -DOPT_BUILD_TESTS=OFF -DOPT_BUILD_DESKTOP=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" -j2 >"$build/build.log" ||
  { tail -30 "$build/build.log"; exit 1; }

# Seeds: one small valid file of each kind, and the examples.
seeds="$build/seeds"
rm -rf "$seeds"
seed() { mkdir -p "$seeds/$1"; printf "$3" > "$seeds/$1/$2"; }
seed fuzz_text_reader seed.txt ' 0 , 1 ,Profit\r\n1,0,Row\r\n1,1,2.5\r\n4,5,1E+3\n"a","b",3\n'
seed fuzz_dif_reader seed.dif 'TABLE\r\n0,1\r\n"EXCEL"\r\nVECTORS\r\n0,2\r\n""\r\nTUPLES\r\n0,2\r\n""\r\nDATA\r\n0,0\r\n""\r\n-1,0\r\nBOT\r\n1,0\r\n"c"\r\n1,0\r\n"H"\r\n-1,0\r\nBOT\r\n1,0\r\n"R"\r\n0,1.5\r\nV\r\n-1,0\r\nEOD\r\n'
seed fuzz_wk1_reader seed.wk1 '\x00\x00\x02\x00\x06\x04\x0f\x00\x08\x00\x7f\x01\x00\x00\x00^H\x00\x08\x00\x03\x00\x01\x00\x0c\x0e\x00\x0d\x00\x7f\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\xf8\x3f\x0d\x00\x07\x00\xff\x02\x00\x01\x00\x05\x00\x10\x00\x11\x00\x02\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x40\x02\x00\x03\x03\x01\x00\x00'
seed fuzz_csv_reader seed.csv 'Name;Value\r\n"a;b";1,5\r\nc,2\n'
# Workbook seeds: the first byte chooses the kind (2 a worksheet part, 3 the
# shared strings, 4 an ODS content part; 0 and 1 whole .xlsx and .ods files).
seed fuzz_workbook_reader sheet.bin '\002<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1.5</v></c><c t="b"><v>1</v></c></row><row r="3"><c r="C3" t="inlineStr"><is><t>x</t></is></c><c><f>A1</f><v>2</v></c></row></sheetData></worksheet>'
seed fuzz_workbook_reader strings.bin '\003<sst><si><t>a</t></si><si><r><t>b</t></r><rPh><t>c</t></rPh></si><si><t xml:space="preserve"> 7 </t></si></sst>'
seed fuzz_workbook_reader content.bin '\004<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table><table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="3"/><table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document-content>'
seed fuzz_mps_reader free.mps 'NAME x\nOBJSENSE\n    MAX\nROWS\n N obj\n L c1\n G c2\n E c3\nCOLUMNS\n x obj 1 c1 2\n x c2 1\n y obj -1 c3 1\nRHS\n rhs c1 4 c2 1\n rhs c3 2\nRANGES\n rng c1 2\nBOUNDS\n UP bnd x 3\n FR bnd y\n MI bnd x\nENDATA\n'
for kind in txt dif wk1 csv; do
  target=fuzz_${kind}_reader
  [ "$kind" = txt ] && target=fuzz_text_reader
  for file in examples/*."$kind"; do cp "$file" "$seeds/$target/"; done
done
for file in examples/*.xlsx examples/*.ods; do
  case "$file" in *.xlsx) lead='\000' ;; *) lead='\001' ;; esac
  { printf "$lead"; cat "$file"; } > "$seeds/fuzz_workbook_reader/$(basename "$file")"
done
cp examples/*.mps "$seeds/fuzz_mps_reader/"
seed fuzz_lp_reader seed.lp '\\ a comment\nMaximise\n value: 3 x + 2 y - z + 4\nst\n c1: x + y <= 4\n -2 <= x - z <= 8\n c3: 3 >= y\n x + 2 z >= 1 + x\nBounds\n -inf <= z <= 5\n y free\n x = 1\nEnd\n'
cp examples/*.lp "$seeds/fuzz_lp_reader/"
# The Netlib models small enough to be mutated quickly (8 kB, the length the
# model targets' inputs may grow to).
if [ -d "$netlib" ]; then
  for model in "$netlib"/*.mps.gz; do
    name=$(basename "$model" .gz)
    zcat "$model" > "$seeds/fuzz_mps_reader/$name"
    [ "$(stat -c %s "$seeds/fuzz_mps_reader/$name")" -le 8192 ] || rm "$seeds/fuzz_mps_reader/$name"
  done
  if command -v glpsol >/dev/null; then
    for model in "$netlib"/*.mps.gz; do
      name=$(basename "$model" .mps.gz)
      zcat "$model" > "$build/model.mps"
      [ "$(stat -c %s "$build/model.mps")" -le 24576 ] || continue  # its LP text would pass 8 kB
      lp="$seeds/fuzz_lp_reader/$name.lp"
      glpsol --mps "$build/model.mps" --check --wlp "$lp" >/dev/null 2>&1 || rm -f "$lp"
      [ ! -f "$lp" ] || [ "$(stat -c %s "$lp")" -le 8192 ] || rm "$lp"
    done
    rm -f "$build/model.mps"
  fi
fi

for target in "${targets[@]}"; do
  len=4096
  [ "$target" = fuzz_workbook_reader ] && len=16384
  [ "$target" = fuzz_mps_reader ] || [ "$target" = fuzz_lp_reader ] && len=8192
  kept="fuzz/corpus/$target"
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$kept" "$work" "$findings"
  # Inputs longer than the target's length have no place in its corpus.
  find "$kept" "$work" -type f -size +"$len"c -delete
  cp -n "$kept"/* "$seeds/$target"/* "$work/" 2>/dev/null || true
  echo "== $target: ${seconds}s, runs ${runs}"
  (cd "$findings" &&
   "$root/$build/fuzz/$target" -max_total_time="$seconds" -runs="$runs" -max_len="$len" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 "$root/$work" 2>&1 |
     grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY)" || true)
  if ls "$findings" | grep -qE '^(crash|leak|timeout|oom)-'; then
    echo "   findings in $findings"
  fi
  # Minimise into the kept corpus.
  rm -rf "$kept.new" && mkdir -p "$kept.new"
  "$root/$build/fuzz/$target" -merge=1 -max_len="$len" -timeout=10 -rss_limit_mb=2048 "$kept.new" "$work" \
    >"$build/merge-$target.log" 2>&1 && { rm -rf "$kept"; mv "$kept.new" "$kept"; } || rm -rf "$kept.new"
  echo "   corpus: $(ls "$kept" | wc -l) inputs, $(du -sh "$kept" | cut -f1)"
done
