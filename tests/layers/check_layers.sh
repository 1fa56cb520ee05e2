#!/usr/bin/env bash
# The layering rules the sources keep, checked by grepping them (run by the
# test suite):
#  - the map's drawing passes draw from their input record only: none names
#    a global of the shared module (the variables declared in the shared
#    module's headers) or includes its state headers;
#  - the geometry under src/core/geo stands on its own: it includes nothing
#    of the program but other geometry headers, and the point types are
#    defined there only;
#  - the route calculation's logic (src/routecalc, not its ui/), the
#    dialogs', ship types' and timetable's logic (src/dialogs, src/ships,
#    src/timetable, not their ui/) and the table printout and spreadsheet
#    export (src/printing) use no widgets: they include
#    neither Qt Widgets nor any window's header.
# Usage: check_layers.sh <source root>
set -uo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$ROOT" || exit 2
status=0

# The shared module's state headers and the names of their globals.
shared_headers=(src/core/module1.h src/core/settings_state.h src/core/file_command_state.h)
mapfile -t globals < <(grep -hE '^extern ' "${shared_headers[@]}" |
    sed -E 's/\/\/.*//; s/\[[^]]*\]//g; s/.*[ *&]([A-Za-z_][A-Za-z0-9_]*) *;.*/\1/' | sort -u)
if ((${#globals[@]} < 10)); then
    echo "found only ${#globals[@]} shared globals; the header layout changed" >&2
    exit 2
fi

# The drawing passes: everything that draws the map from a drawing input.
shopt -s nullglob
passes=()
for f in src/map/{flat_renderer,flat_overlays,outline_pass,line_features,geo_polyline,map_labels,draw_surface,visible_box,map_draw_input,map_picture}.{h,cpp} \
         src/map/*_pass.{h,cpp} src/map/*relief*.{h,cpp} src/map/*label*.{h,cpp}; do
    [[ -f $f ]] && passes+=("$f")
done
mapfile -t passes < <(printf '%s\n' "${passes[@]}" | sort -u)
if ((${#passes[@]} < 10)); then
    echo "found only ${#passes[@]} drawing pass files; the map's layout changed" >&2
    exit 2
fi

# A global used as a name of its own (not a member after '.' or '->'),
# comments left out.
pattern="(?<![\\w.])(?<!->)($(IFS='|'; echo "${globals[*]}"))\\b"
for f in "${passes[@]}"; do
    hits=$(sed -E 's#//.*$##' "$f" | grep -nP "$pattern")
    if [[ -n $hits ]]; then
        echo "$f: a drawing pass names a global of the shared module:"
        echo "$hits" | sed 's/^/    /'
        status=1
    fi
    for h in "${shared_headers[@]}"; do
        [[ $h == src/core/module1.h ]] && continue  # its types are fine; its globals are caught above
        if grep -n "#include \"${h#src/}\"" "$f"; then
            echo "$f: a drawing pass includes the shared module's state ($h)"
            status=1
        fi
    done
done

# The include lines of the files that break a rule: with "allow", every
# include not matching the pattern; with "forbid", every include matching
# it. Each such file is reported with the rule's text and those lines. Fewer
# files than the minimum means the folder's layout changed.
# Usage: check_includes allow|forbid <pattern> <rule text> <min files> <files...>
check_includes() {
    local mode=$1 regex=$2 rule=$3 min_files=$4
    shift 4
    if (($# < min_files)); then
        echo "found only $# files for the rule: $rule" >&2
        status=1
    fi
    local f bad
    for f in "$@"; do
        if [[ $mode == allow ]]; then
            bad=$(grep -nE '^[[:space:]]*#[[:space:]]*include' "$f" | grep -vE "$regex")
        else
            bad=$(grep -nE '^[[:space:]]*#[[:space:]]*include' "$f" | grep -E "$regex")
        fi
        if [[ -n $bad ]]; then
            echo "$f: $rule:"
            echo "$bad" | sed 's/^/    /'
            status=1
        fi
    done
}

# Geometry: includes only standard headers or other geometry headers.
check_includes allow '"core/geo/[A-Za-z0-9_]+\.h"|<[a-z_]+>' \
    "geometry includes something beyond geometry and the standard library" 4 src/core/geo/*.h src/core/geo/*.cpp
# The point types are geometry's own.
for f in $(grep -rlE '^(struct|class) (GeoPoint|PointList)\b' src); do
    if [[ $f != src/core/geo/* ]]; then
        echo "$f: a point type defined outside src/core/geo"
        status=1
    fi
done

# The logic of the route calculation, the dialogs, the ship types and the
# printouts and the timetable: no widgets, no windows.
for folder in routecalc dialogs ships printing timetable; do
    check_includes forbid '<Qt(Widgets|PrintSupport)/|<Q(Widget|Dialog|Label|PushButton|MainWindow|Application|MessageBox|LineEdit|CheckBox|ComboBox|TableView)>|"[a-z]+/ui/' \
        "the logic of src/$folder includes widgets or a window" 2 src/$folder/*.h src/$folder/*.cpp
done

((status == 0)) && echo "layering rules kept: ${#passes[@]} drawing pass files, ${#globals[@]} shared globals"
exit $status
