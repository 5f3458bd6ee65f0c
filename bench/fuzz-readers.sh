#!/usr/bin/env bash
# Builds the libFuzzer targets of the data file readers with clang and
# runs each for a while (default 60 seconds; give another number as the first
# argument). Not part of CI. Findings (crash-*, leak-*, timeout-*) are left
# in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOPT_BUILD_FUZZERS=ON -DOPT_BUILD_TESTS=OFF -DOPT_BUILD_DESKTOP=OFF >/dev/null
targets=(fuzz_text_reader fuzz_dif_reader fuzz_wk1_reader fuzz_csv_reader fuzz_workbook_reader)
cmake --build "$build" --target "${targets[@]}" -j2 >"$build/build.log" ||
  { tail -30 "$build/build.log"; exit 1; }

# Seed corpora: one small valid file of each kind.
seed() { mkdir -p "$build/corpus/$1"; printf "$3" > "$build/corpus/$1/$2"; }
seed fuzz_text_reader seed.txt ' 0 , 1 ,Profit\r\n1,0,Row\r\n1,1,2.5\r\n4,5,1E+3\n"a","b",3\n'
seed fuzz_dif_reader seed.dif 'TABLE\r\n0,1\r\n"EXCEL"\r\nVECTORS\r\n0,2\r\n""\r\nTUPLES\r\n0,2\r\n""\r\nDATA\r\n0,0\r\n""\r\n-1,0\r\nBOT\r\n1,0\r\n"c"\r\n1,0\r\n"H"\r\n-1,0\r\nBOT\r\n1,0\r\n"R"\r\n0,1.5\r\nV\r\n-1,0\r\nEOD\r\n'
seed fuzz_wk1_reader seed.wk1 '\x00\x00\x02\x00\x06\x04\x0f\x00\x08\x00\x7f\x01\x00\x00\x00^H\x00\x08\x00\x03\x00\x01\x00\x0c\x0e\x00\x0d\x00\x7f\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\xf8\x3f\x0d\x00\x07\x00\xff\x02\x00\x01\x00\x05\x00\x10\x00\x11\x00\x02\x01\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x40\x02\x00\x03\x03\x01\x00\x00'

seed fuzz_csv_reader seed.csv 'Name;Value\r\n"a;b";1,5\r\nc,2\n'
# Workbook seeds: the first byte chooses the kind (2 a worksheet part, 3 the
# shared strings, 4 an ODS content part; 0 and 1 whole .xlsx and .ods files).
seed fuzz_workbook_reader sheet.bin '\002<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1.5</v></c><c t="b"><v>1</v></c></row><row r="3"><c r="C3" t="inlineStr"><is><t>x</t></is></c><c><f>A1</f><v>2</v></c></row></sheetData></worksheet>'
seed fuzz_workbook_reader strings.bin '\003<sst><si><t>a</t></si><si><r><t>b</t></r><rPh><t>c</t></rPh></si><si><t xml:space="preserve"> 7 </t></si></sst>'
seed fuzz_workbook_reader content.bin '\004<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table><table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="3"/><table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document-content>'
if command -v ssconvert >/dev/null; then
  printf 'Name,1,2\nrow,3,TRUE\n' > "$build/seed.csv"
  for kind in xlsx ods; do
    ssconvert "$build/seed.csv" "$build/seed.$kind" >/dev/null 2>&1 || continue
    { [ "$kind" = xlsx ] && printf '\000' || printf '\001'; cat "$build/seed.$kind"; } > "$build/corpus/fuzz_workbook_reader/whole.$kind"
  done
fi

for target in "${targets[@]}"; do
  # Whole workbooks written by other programs are larger than the other seeds.
  len=4096
  [ "$target" = fuzz_workbook_reader ] && len=16384
  mkdir -p "$build/findings/$target"
  echo "== $target: ${seconds}s"
  (cd "$build/findings/$target" &&
   "../../fuzz/$target" -max_total_time="$seconds" -max_len="$len" -timeout=10 -print_final_stats=1 \
     "../../corpus/$target" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|==[0-9]+==ERROR|SUMMARY)" || true)
  if ls "$build/findings/$target" | grep -qE '^(crash|leak|timeout|oom)-'; then
    echo "   findings in $build/findings/$target"
  fi
done
