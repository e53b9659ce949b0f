#!/bin/sh
# unmount-left-shares.sh FOLDER: unmounts the FUSE shares (share-*) that a test left under FOLDER
# when it ran out of time and was killed together with its file system's daemon.
folder=$1
awk '{ print $2 }' /proc/mounts | while read -r mount; do
    case "$mount" in
        "$folder"/share-*) fusermount3 -u -z "$mount" ;;
    esac
done
