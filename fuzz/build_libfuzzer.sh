#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan) in
# build/fuzz and, when given a number of seconds, fuzzes a target (or each
# in turn: all) that long with its corpus and dictionary:
#   fuzz/build_libfuzzer.sh [seconds [data_file|csv_import|all [libFuzzer options...]]]
# e.g. fuzz/build_libfuzzer.sh 600 csv_import -jobs=4 -workers=4
# Needs clang-14 and libclang-rt-14-dev (and python3). Not part of ./test.sh:
# the ordinary build replays each corpus as a test instead. New inputs go to
# build/fuzz/corpus/<target>, crashes to build/fuzz/crashes/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null || { echo "fuzz: $cxx is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }
targets=(data_file csv_import)

out=build/fuzz
src=$out/src
mkdir -p "$src"
# clang has no CP932 literals: copy the sources with their literals escaped.
files=$(find foundation model -name '*.cpp' -o -name '*.h'; echo fuzz/fuzz_files.h)
for t in "${targets[@]}"; do files+=" fuzz/${t}_fuzz.cpp"; done
python3 fuzz/cp932_literals.py . "$src" $files

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I "$src" -Wno-invalid-source-encoding)
compile() {
  local o=$out/obj/${1#$src/}.o
  mkdir -p "$(dirname "$o")"
  if [ ! -e "$o" ] || [ "$1" -nt "$o" ] || [ -n "$(find "$src" -name '*.h' -newer "$o" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -c "$1" -o "$o" &
    # At most three compilers at a time: the machine is shared.
    while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n; done
  fi
}
objs=()
# The model and what it needs of the foundation: not the version block,
# which comes from the resource script (and its reader).
for f in $(find "$src/foundation" "$src/model" -name '*.cpp' ! -name version_block.cpp ! -name bcl_verinfo.cpp); do
  compile "$f"
  objs+=("$out/obj/${f#$src/}.o")
done
for t in "${targets[@]}"; do compile "$src/fuzz/${t}_fuzz.cpp"; done
wait
for t in "${targets[@]}"; do
  "$cxx" "${flags[@]}" "${objs[@]}" "$out/obj/fuzz/${t}_fuzz.cpp.o" -lpthread -o "$out/fuzz_$t"
  echo "fuzz: built $out/fuzz_$t"
done

if [ $# -ge 1 ]; then
  seconds=$1
  which=${2:-all}
  shift $(( $# >= 2 ? 2 : 1 ))
  [ "$which" = all ] && run=("${targets[@]}") || run=("$which")
  for t in "${run[@]}"; do
    [ -f "fuzz/$t.dict" ] || { echo "fuzz: no target $t (${targets[*]})" >&2; exit 1; }
    mkdir -p "$out/corpus/$t" "$out/crashes/$t"
    "$out/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/crashes/$t/" \
      -dict="fuzz/$t.dict" "$@" "$out/corpus/$t" "fuzz/corpus/$t"
  done
fi
