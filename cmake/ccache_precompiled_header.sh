#!/bin/sh
# The compiler launcher of a target whose units use a precompiled header: ccache, with the
# sloppiness that lets it cache them.
#   ccache_precompiled_header.sh <ccache> <compiler> <arguments>...
set -eu
ccache=$1
shift
# The header's own compile names the header with -include, beside the .gch that the last build
# made of it. ccache would take that .gch for one the compile reads and key the result on its
# bytes instead of on the headers it is made from: a checkout that made a new one from other
# sources out of the same old .gch would be served that checkout's. Removed first, it is not seen.
previous=
for argument; do
  if [ "$previous" = -o ]; then
    case $argument in
      *.gch) rm -f "$argument" ;;
    esac
  fi
  previous=$argument
done
# The header is made just before the units that use it, and its macros are not seen in their
# preprocessed text: without this, ccache would compile every such unit again.
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime exec "$ccache" "$@"
