#!/usr/bin/env bash
# Makes the Windows installer from a Windows build folder: installs the build into
# BUILD/stage, strips the programs and DLLs of their symbols, lists the files for the
# installer and the uninstaller, and runs makensis.
# Usage: make-installer.sh BUILD-FOLDER OUTPUT.exe
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
output=$(readlink -f "$2")
stage=$build/stage

rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Qt's and MinGW's DLLs come with their symbol tables and the program with its own:
# nothing on Windows reads them, and they were more than half of the installation.
# (A linked program or DLL needs no symbol: its imports and exports are tables of their own.)
find "$stage" \( -iname '*.exe' -o -iname '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-all {} +

# The installer writes every folder's files in turn; the uninstaller deletes exactly
# those files and then the folders, deepest first, where they are left empty. The
# lists and rule files in Dane go through the script's macros, which keep a file a
# teacher changed there; the programs and DLLs are those a running trainer holds.
files=$build/installer-files.nsh
unfiles=$build/installer-unfiles.nsh
programs=$build/installer-programs.nsh
teachers=Dane
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort) >"$build/installer-folders"
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$build/installer-paths"
windows_path() { tr '/' '\\'; }
{
    echo 'SetOutPath "$INSTDIR"'
    grep -v / "$build/installer-paths" | while read -r file; do echo "File \"$stage/$file\""; done
    while read -r folder; do
        echo "SetOutPath \"\$INSTDIR\\$(windows_path <<<"$folder")\""
        grep "^$folder/[^/]*$" "$build/installer-paths" | while read -r file; do
            if [ "$folder" = "$teachers" ]; then
                echo "!insertmacro InstallTeacherFile \"$folder\" \"${file##*/}\" \"$stage/$file\""
            else
                echo "File \"$stage/$file\""
            fi
        done
    done <"$build/installer-folders"
} >"$files"
{
    while read -r file; do
        if [ "${file%/*}" = "$teachers" ]; then
            echo "!insertmacro RemoveTeacherFile \"$teachers\" \"${file##*/}\""
        else
            echo "Delete \"\$INSTDIR\\$(windows_path <<<"$file")\""
        fi
    done <"$build/installer-paths"
    LC_ALL=C sort -r "$build/installer-folders" | while read -r folder; do
        echo "RMDir \"\$INSTDIR\\$(windows_path <<<"$folder")\""
    done
} >"$unfiles"
grep -i '\.\(exe\|dll\)$' "$build/installer-paths" | while read -r file; do
    echo "!insertmacro ProgramFile \"$(windows_path <<<"$file")\""
done >"$programs"

makensis -V2 -WX -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DUNFILES="$unfiles" -DPROGRAMS="$programs" \
    -DICON="$source_dir/assets/pictures/MAINICON.ico" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
    -DOUTFILE="$output" "$source_dir/windows/pisomir.nsi"
