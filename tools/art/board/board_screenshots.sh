#!/bin/sh
# Headless screenshots of the four board shapes with a few coloured cells, an error mark and the
# colour-blind display on: board_screenshots.sh GRIDORA_BINARY OUT_DIR (run from the repository).
set -e
gridora="$1"
out="${2:-board-shots}"
mkdir -p "$out"
base='@Canvas/PlayScreen/Board/BoardUI/Grid'
cell() { echo "$base/Block$(( ($1 / 5) * 2 + $2 / 5 ))/Cells/Slot_$1_$2"; }
shot() {
  name="$1"; level="$2"; lines="$3"; columns="$4"
  script="$out/$name.txt"
  {
    echo "at 0.3 drag $(cell 0 0) $(cell 0 $((columns - 1))) 0.5"
    echo "at 1.0 tap @Canvas/PlayScreen/Banner/Pencils/Pencil_1"
    echo "at 1.3 drag $(cell 2 0) $(cell 2 2) 0.3"
    echo "at 1.8 tap $(cell $((lines - 1)) 1)"
    echo "at 2.0 tap $(cell 1 $((columns - 1)))"
    echo "at 2.2 tap @Canvas/PlayScreen/TopBanner/ColorBlindButton"
    echo "at 4.0 screenshot $out/$name.png"
  } > "$script"
  "$gridora" --headless --assets assets --size 540x960 --level "$level" --script "$script"
}
shot board_5x5 assets/levels/level_1.xml 5 5
shot board_10x5 assets/levels/level_101.xml 10 5
shot board_10x10 assets/levels/Fresco/level_1.xml 10 10
shot board_15x10 assets/levels/level_401.xml 15 10
