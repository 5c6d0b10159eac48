#!/usr/bin/env bash
# Keeps every include pointing down the layers:
#   platform < backends < the engine (engine, scene, script, ui, save) < rooms < app
# The scenario runner drives the program from the side: it sees the platform
# and the backends only. Usage: check-layers.sh [SOURCE_DIR] (default: src).
# The libraries' link lines in CMakeLists.txt beside SOURCE_DIR are held to
# the same order. Prints each offending file and include (or link) and exits 1
# when there is one.
set -uo pipefail
src=${1:-"$(dirname "$0")/../src"}
cmake_file="$src/../CMakeLists.txt"

engine="platform engine scene script ui save"
allowed_for() {
    case "$1" in
        platform) echo "platform" ;;
        backends) echo "platform backends" ;;
        engine|scene|script|ui|save) echo "$engine" ;;
        rooms) echo "$engine rooms" ;;
        scenario) echo "platform backends scenario" ;;
        app) echo "$engine rooms scenario backends app" ;;
        *) echo "" ;;
    esac
}

status=0
while IFS= read -r -d '' file; do
    relative=${file#"$src"/}
    folder=${relative%%/*}
    [ "$folder" = "$relative" ] && continue  # files at the top (main.cpp) may use anything
    allowed=$(allowed_for "$folder")
    while IFS= read -r line; do
        number=${line%%:*}
        target=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
        top=${target%%/*}
        [ "$top" = "$target" ] && continue  # a header beside the file
        case " $allowed " in
            *" $top "*) ;;
            *) echo "$relative:$number: includes \"$target\" from a higher layer ($folder may include: $allowed)"
               status=1 ;;
        esac
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

# What each library may link of ours.
links_for() {
    case "$1" in
        pexo_platform) echo "" ;;
        pexo_backends) echo "pexo_platform" ;;
        pexo_engine) echo "pexo_platform" ;;
        pexo_rooms) echo "pexo_engine pexo_platform" ;;
        pexo_scenario) echo "pexo_backends pexo_platform" ;;
        pexo_app) echo "pexo_rooms pexo_engine pexo_scenario pexo_backends pexo_platform" ;;
        *) echo "any" ;;
    esac
}
if [ -f "$cmake_file" ]; then
    while IFS= read -r line; do
        number=${line%%:*}
        read -r -a parts <<<"$(grep -o -E 'pexo_[a-z_]+' <<<"${line#*:}" | tr '\n' ' ')"
        library=${parts[0]}
        allowed=$(links_for "$library")
        [ "$allowed" = "any" ] && continue
        for part in "${parts[@]:1}"; do
            case " $allowed " in
                *" $part "*) ;;
                *) echo "CMakeLists.txt:$number: $library links $part from a higher layer (it may link: ${allowed:-nothing of ours})"
                   status=1 ;;
            esac
        done
    done < <(grep -n -E '^[[:space:]]*target_link_libraries\(pexo_' "$cmake_file")
fi
exit $status
