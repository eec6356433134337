#!/bin/sh
# Packs a folder into a tar.gz that depends only on its content and SOURCE_DATE_EPOCH: names sorted,
# one date, no owner.
# archiver.sh DOSSIER ARCHIVE
set -eu
dossier=$1
archive=$2
date=${SOURCE_DATE_EPOCH:-$(date +%s)}
tar -C "$dossier" --sort=name --mtime="@$date" --owner=0 --group=0 --numeric-owner --format=gnu -cf - . |
  gzip -9 -n >"$archive.part"
mv "$archive.part" "$archive"
