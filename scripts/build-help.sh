#!/usr/bin/env bash
# Builds the user manual docs/manual.ms into build/help/Help.pdf with groff's
# pdfroff: -ms with tbl, UTF-8 input, the contents moved to the front and the
# headings as PDF bookmarks. The manual's pictures are taken from the real
# program under Wine by tools/manual_pictures.py (the 64-bit build, the
# stand-in game, one sandbox) into build/help/pictures/, and made EPS for
# groff. Pictures of the same framewright.exe are kept, and so is a Help.pdf
# newer than its sources and its pictures.
#
# usage: build-help.sh [--force] [--preview]
#   --force     take the pictures and build even when both are up to date
#   --preview   also render every page as PNG into build/help/preview/,
#               to look at the layout without a PDF viewer
# Environment: FW_WIN64_BUILD (build/win64), the program build the pictures
# show.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out_dir="$root/build/help"
pdf="$out_dir/Help.pdf"
pictures="$out_dir/pictures"
sources=("$root/docs/manual.ms" "$root/docs/manual-cover.tmac" "$root/scripts/build-help.sh")
win64_build="$(realpath -m "${FW_WIN64_BUILD:-$root/build/win64}")"
picture_tool="$root/tools/manual_pictures.py"

force=0
preview=0
for arg in "$@"; do
    case "$arg" in
        --force) force=1 ;;
        --preview) preview=1 ;;
        *) echo "usage: build-help.sh [--force] [--preview]" >&2; exit 2 ;;
    esac
done

for tool in pdfroff gs pnmtops wine Xvfb wkhtmltoimage; do
    command -v "$tool" >/dev/null || "$root/scripts/setup.sh"
done
fail() {
    echo "build-help: $*" >&2
    exit 1
}
command -v wine >/dev/null || fail "the manual's pictures are taken under Wine, and wine is missing (scripts/setup.sh installs it)"
for part in framewright.exe tests/e2e/uidriver/uidriver.exe tools/gamesim/gamesim.exe; do
    [ -f "$win64_build/$part" ] ||
        fail "the manual's pictures are taken from the 64-bit build, and $win64_build/$part is not built (FW_BUILDS=win64 scripts/build.sh)"
done

# The version on the cover is the program's own file version.
version="$(sed -n 's/^set(FW_FILE_VERSION "\(.*\)")$/\1/p' "$root/CMakeLists.txt")"

mkdir -p "$out_dir"
# The installer builds and the end-to-end tests may ask at the same time.
exec 7>"$out_dir/.build.lock"
flock 7
work="$(mktemp -d "$out_dir/work.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The pictures: taken again for another framewright.exe (by content, as
# another build folder may hold an older one) or a changed picture tool.
taken_from="$(printf 'program %s\n' "$(sha256sum <"$win64_build/framewright.exe" | cut -d' ' -f1)")"
if [ "$force" = 1 ] || [ "$(cat "$pictures/taken-from" 2>/dev/null)" != "$taken_from" ] ||
    [ -n "$(find "$picture_tool" "$root/scripts/build-help.sh" -newer "$pictures/taken-from" -print -quit)" ]; then
    started=$SECONDS
    if ! FW_WIN64_BUILD="$win64_build" python3 "$picture_tool" "$work/pictures" >"$work/pictures.log" 2>&1; then
        cat "$work/pictures.log" >&2
        rm -rf "$out_dir/pictures-failed"
        mv "$work/pictures/log" "$out_dir/pictures-failed" 2>/dev/null || true
        fail "the pictures of the program could not be taken (its output: $out_dir/pictures-failed/)"
    fi
    # EPS for groff's PostScript output; 96 pixels an inch as on the screen,
    # the manual gives each picture its width.
    for shot in "$work/pictures"/*.png "$work/pictures"/*.jpg; do
        case "$shot" in
            *.png) pngtopnm -quiet "$shot" ;;
            *.jpg) jpegtopnm -quiet "$shot" ;;
        esac | pnmtops -quiet -noturn -nocenter -psfilter -flate -ascii85 -level 3 -dpi 96 >"${shot%.*}.eps"
    done
    printf '%s\n' "$taken_from" >"$work/pictures/taken-from"
    rm -rf "$pictures"
    mv "$work/pictures" "$pictures"
    echo "build-help: pictures of $win64_build/framewright.exe taken in $((SECONDS - started)) s"
fi

if [ "$force" = 1 ] || [ ! -s "$pdf" ] ||
    [ -n "$(find "${sources[@]}" "$pictures" -newer "$pdf" -print -quit)" ]; then
    # pdfroff runs groff several times and leaves its passes in the temporary
    # folder; warnings of any pass would be lost in a pipe, so they are kept.
    # Ghostscript keeps the pictures lossless: its own choice, JPEG, blurs
    # the window's small text.
    (cd "$root/docs" && GROFF_TMPDIR="$work" TMPDIR="$work" \
        PDFROFF_POSTPROCESSOR_COMMAND="$(command -v gs) -dQUIET -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite
            -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -sOutputFile=-" \
        pdfroff -ms -mspdf -t -k -d "version=${version:-unknown}" -d "pictures=$pictures" \
        --stylesheet=manual-cover.tmac --pdf-output="$work/Help.pdf" manual.ms) 2>"$work/warnings.txt" ||
        echo "pdfroff failed" >>"$work/warnings.txt"
    if [ -s "$work/warnings.txt" ]; then
        echo "build-help: groff reported:" >&2
        cat "$work/warnings.txt" >&2
        exit 1
    fi
    mv "$work/Help.pdf" "$pdf"
    echo "build-help: $pdf"
fi

if [ "$preview" = 1 ]; then
    rm -rf "$out_dir/preview"
    mkdir -p "$out_dir/preview"
    gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
        -sOutputFile="$out_dir/preview/page-%02d.png" "$pdf"
    echo "build-help: pages in $out_dir/preview/"
fi
