#!/usr/bin/env bash
# Regenerates the shipped car levels (assets/levels/cars/NNN.prefab) from the plan below, one
# `veltrane_levels generate` per level, weaves them in the plan's order with the hex list into the
# one catalogue (assets/data/LevelManager.asset, by `veltrane_hex catalogue --cars ...`: the third
# level a gentle hex board, then one level in four), then prints the catalogue's report. The same
# plan and tools write the same files on every machine, so the catalogue can always be made again
# from here.
#
#   tools/levels/catalogue.sh [--levels PATH-TO-veltrane_levels] [--hex PATH-TO-veltrane_hex]
#                             [--only N]...
#
# --only N regenerates level N alone (the catalogue is woven from the whole plan all the same).
set -euo pipefail
cd "$(dirname "$0")/../.."

levels=""
hex=""
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift 2 ;;
    --hex) hex="$2"; shift 2 ;;
    --only) only+=("$2"); shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (try --help)" >&2; exit 100 ;;
  esac
done
for preset in release dev; do
  if [ -z "$levels" ] && [ -x "build/$preset/tools/veltrane_levels" ]; then
    levels="build/$preset/tools/veltrane_levels"
  fi
  if [ -z "$hex" ] && [ -x "build/$preset/tools/veltrane_hex" ]; then
    hex="build/$preset/tools/veltrane_hex"
  fi
done
for tool in "$levels" "$hex"; do
  if [ -z "$tool" ] || [ ! -x "$tool" ]; then
    echo "no veltrane_levels or veltrane_hex found: build them (cmake --build --preset release)" \
      "or give --levels and --hex" >&2
    exit 1
  fi
done

# The difficulty curve: three gentle levels to learn the rules on (the order starts over after
# them), then climbs to full portrait boards of 20 to 30 cars, each peak followed by easier levels.
# From level 61 on it keeps to full boards: waves of six to eight rising boards of 22 to 30 cars
# (some deep, some with many wrong first taps), each after two breathers of 14 to 20 shallow cars.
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
   61     16        2          3          3      1061
   62     18        3          4          4      1062
   63     22        6          8          7      1063
   64     24        7          9          9      1064
   65     25        8         10         10      1065
   66     27       10         12         12      1066
   67     28       11         13         13      1067
   68     30       13         15         15      1068
   69     14        2          3          3      1069
   70     17        3          4          5      1070
   71     22        5          6         10      1071
   72     23        6          7         11      1072
   73     24        6          8         12      1073
   74     26        7          9         13      1074
   75     27        8         10         14      1075
   76     29        9         11         16      1076
   77     30       12         14         17      1077
   78     15        2          3          3      2078
   79     18        3          4          4      6079
   80     23        8         10          8      1080
   81     24        9         11          9      1081
   82     26       10         12         10      1082
   83     27       12         14         11      1083
   84     29       13         15         13      1084
   85     30       15         17         14      1085
   86     16        2          3          4      1086
   87     19        3          5          5      1087
   88     22        7          9          8      1088
   89     24        8         10         10      1089
   90     25        9         11         11      1090
   91     26       10         12         12      1091
   92     28       11         13         14      1092
   93     29       12         14         15      1093
   94     30       14         16         16      1094
   95     14        2          3          3      1095
   96     18        3          4          5      4096
   97     22        6          7         11      1097
   98     24        7          9         12      1098
   99     26        9         11         13      1099
  100     27       10         12         14      1100
  101     28       12         14         15      1101
  102     30       13         15         18      1102
  103     17        2          3          4      2103
  104     20        3          4          5      1104
  105     23        7          9          9      1105
  106     25        9         11         11      1106
  107     26       10         12         12      1107
  108     28       11         13         13      1108
  109     29       13         15         15      1109
  110     30       15         17         16      1110
  111     15        2          3          3      1111
  112     19        3          5          5      6112
  113     22        6          8          9      1113
  114     23        7          9         10      1114
  115     24        8         10         11      1115
  116     25        9         11         12      1116
  117     26       10         12         13      1117
  118     28       12         14         14      1118
  119     29       13         15         15      1119
  120     30       15         17         17      1120
"

status=0
cars=()
while read -r level count low high wrong seed; do
  [ -n "$level" ] || continue
  n=$(printf '%03d' "$level")
  cars+=("levels/cars/$n.prefab")
  if [ ${#only[@]} -gt 0 ] && ! printf '%s\n' "${only[@]}" | grep -qx "$level"; then continue; fi
  "$levels" generate --quiet --seed "$seed" --cars "$count" --min-depth "$low" --max-depth "$high" \
    --min-wrong-first-taps "$wrong" --name "Cars $n" --out "assets/levels/cars/$n.prefab" |
    sed -n 1p
done <<< "$plan"

"$hex" catalogue --assets assets --cars "${cars[@]}" || status=1
"$levels" report --require-par --assets assets || status=1
exit $status
