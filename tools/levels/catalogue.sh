#!/usr/bin/env bash
# Regenerates the shipped car levels (assets/levels/cars/NNN.prefab) from the plan below, one
# `veltrane_levels generate` per level, then prints the catalogue's report. The same plan and tool
# write the same files on every machine, so the catalogue can always be made again from here.
#
#   tools/levels/catalogue.sh [--levels PATH-TO-veltrane_levels] [--only N]...
#
# The catalogue itself (assets/data/LevelManager.asset) is a plain list edited by hand, so that
# levels of other kinds can sit between the car levels; this script only checks that it lists
# every car level it writes.
set -euo pipefail
cd "$(dirname "$0")/../.."

levels=""
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift 2 ;;
    --only) only+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (try --help)" >&2; exit 100 ;;
  esac
done
if [ -z "$levels" ]; then
  for candidate in build/release/tools/veltrane_levels build/dev/tools/veltrane_levels; do
    if [ -x "$candidate" ]; then levels="$candidate"; break; fi
  done
fi
if [ -z "$levels" ] || [ ! -x "$levels" ]; then
  echo "no veltrane_levels found: build it (cmake --build --preset release) or give --levels" >&2
  exit 1
fi

# The difficulty curve: three gentle levels to learn the rules on (the order starts over after
# them), then climbs to full portrait boards of 20 to 30 cars, each peak followed by easier levels.
# Depth is the number of rounds of cars waiting for one another; wrong: the fewest first taps that
# spend a move without freeing a car.
#   level  cars  min depth  max depth  min wrong  seed
plan="
    1      2        1          2          0      1001
    2      3        2          2          1      1002
    3      4        2          3          1      1003
    4      6        2          4          2      1004
    5      8        2          4          3      1005
    6     10        3          5          3      1006
    7     12        3          5          4      1007
    8     14        4          6          5      1008
    9     16        5          7          6      1009
   10      8        2          3          2      1010
   11     10        2          3          2      1011
   12     12        3          5          4      1012
   13     14        4          6          5      1013
   14     16        4          6          6      1014
   15     18        5          7          7      1015
   16     20        6          8          8      1016
   17     22        7          9          9      1017
   18     14        3          4          4      1018
   19     16        3          4          4      1019
   20     16        4          6          5      1020
   21     18        5          7          6      1021
   22     20        6          8          7      1022
   23     22        7          9          9      1023
   24     24        8         10         10      1024
   25     26        9         11         11      1025
   26     18        3          4          4      1026
   27     20        4          5          5      1027
   28     18        5          7          6      1028
   29     20        6          8          7      1029
   30     22        7          9          9      1030
   31     24        8         10         10      1031
   32     26        9         11         11      1032
   33     28       11         13         13      1033
   34     20        4          5          5      1034
   35     22        4          5          6      1035
   36     20        6          8          7      1036
   37     22        7          9          9      1037
   38     24        8         10         10      1038
   39     26        9         11         11      1039
   40     28       11         13         13      1040
   41     30       12         14         14      1041
   42     22        4          5          6      1042
   43     24        4          5          6      1043
   44     22        7          9          8      1044
   45     24        8         10         10      1045
   46     25        9         11         11      1046
   47     27       10         12         12      1047
   48     28       11         13         13      1048
   49     30       13         15         15      1049
   50     24        4          5          6      1050
   51     26        5          6          6      1051
   52     24        8         10         10      1052
   53     25        9         11         11      1053
   54     26       10         12         11      1054
   55     28       11         13         13      1055
   56     29       12         14         14      1056
   57     30       13         15         15      1057
   58     26        5          6          7      1058
   59     28        5          6          7      1059
   60     30       15         17         15      1060
"

catalogue=assets/data/LevelManager.asset
status=0
while read -r level cars low high wrong seed; do
  [ -n "$level" ] || continue
  if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qx "$level"; then continue; fi
  n=$(printf '%03d' "$level")
  "$levels" generate --quiet --seed "$seed" --cars "$cars" --min-depth "$low" --max-depth "$high" \
    --min-wrong-first-taps "$wrong" --name "Cars $n" --out "assets/levels/cars/$n.prefab" |
    sed -n 1p
  if ! grep -q "\"levels/cars/$n.prefab\"" "$catalogue"; then
    echo "$catalogue does not list levels/cars/$n.prefab" >&2
    status=1
  fi
done <<< "$plan"

"$levels" report --require-par --assets assets || status=1
exit $status
