# tools/check-deps.sh's comparison (POSIX awk). Its input: "@cmake <folder>" followed by that
# folder's CMakeLists.txt text, for every such file, then "@include <file>:<line>:<text>" lines.

# A path with its "." and ".." parts resolved ("engine/app/../input" is "engine/input").
function normalise(path,    parts, n, i, out, depth, kept) {
  n = split(path, parts, "/")
  depth = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == ".." && depth > 0) { depth--; continue }
    kept[++depth] = parts[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") kept[i]
  return out
}

function parent(path) {
  if (path !~ /\//) return ""
  sub(/\/[^\/]*$/, "", path)
  return path
}

# A path as CMake would expand it in the folder: the source-dir variables replaced.
function in_folder(path) {
  if (!sub(/^\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR)\}/, "", path)) {
    sub(/^\$\{CMAKE_CURRENT_SOURCE_DIR\}/, "", path)
    path = folder "/" path
  }
  return normalise(path)
}

# The folder a glob pattern reads, and whether it reaches below it: a GLOB_RECURSE, or a wildcard
# in a folder part ("*/*.cpp").
function own_pattern(target, pattern, recurse,    n, parts, i, dir) {
  pattern = in_folder(pattern)
  n = split(pattern, parts, "/")
  dir = ""
  for (i = 1; i < n && parts[i] !~ /[*?[]/; i++) dir = dir (i > 1 ? "/" : "") parts[i]
  if (i < n) recurse = 1
  own_folder(target, dir, recurse)
}

function own_folder(target, dir, recurse) {
  if (recurse) owns_below[dir] = target
  else owns_folder[dir] = target
}

function declare(target, dep) {
  if (dep ~ /^\$\{/ || dep == target) return
  declared[target, dep] = 1
}

# Whether `from` declares `to`: itself, or through an umbrella it declares (an INTERFACE library
# that stands for an area's sub-libraries, as engine_gfx does for engine/gfx/*).
function declares(from, to,    u) {
  if ((from, to) in declared) return 1
  for (u in umbrella)
    if ((from, u) in declared && (u, to) in declared) return 1
  return 0
}

function owner(path,    dir) {
  if (path in owns_file) return owns_file[path]
  dir = parent(path)
  if (dir in owns_folder) return owns_folder[dir]
  for (; dir != ""; dir = parent(dir))
    if (dir in owns_below) return owns_below[dir]
  return ""
}

# One CMake command of the current folder, its arguments in args[1..n].
function command(name, n,    target, i, mode, below, sources, k, m) {
  target = args[1]
  if (name == "vornak_add_library") {
    own_folder(target, folder, 0)
    mode = ""
    below = 0
    for (i = 2; i <= n; i++) {
      if (args[i] == "SUBFOLDERS") below = 1
      else if (args[i] ~ /^(ALSO|DEPS|PRIVATE_DEPS)$/) mode = args[i]
      else if (mode == "ALSO") also[target, ++also_count[target]] = args[i]
      else if (mode != "") declare(target, args[i])
    }
    if (below) own_folder(target, folder, 1)
    # ALSO areas are read to the same depth as the calling folder.
    for (i = 1; i <= also_count[target]; i++) own_folder(target, normalise(folder "/../" also[target, i]), below)
  } else if (name == "add_library" || name == "add_executable") {
    sources = 0
    for (i = 2; i <= n; i++) {
      if (args[i] ~ /^(IMPORTED|ALIAS)$/) return
      if (args[i] == "INTERFACE") umbrella[target] = 1
      if (args[i] ~ /^(STATIC|SHARED|OBJECT|MODULE|INTERFACE|WIN32|EXCLUDE_FROM_ALL|GLOBAL)$/) continue
      sources++
      if (args[i] ~ /^\$\{[A-Za-z0-9_]+\}$/) {
        k = substr(args[i], 3, length(args[i]) - 3)
        for (m = 1; m <= glob_count[k]; m++) own_pattern(target, glob_pattern[k, m], glob_recurse[k])
      } else {
        owns_file[in_folder(args[i])] = target
      }
    }
    if (sources == 0) own_folder(target, folder, 0)
  } else if (name == "target_link_libraries") {
    for (i = 2; i <= n; i++)
      if (args[i] !~ /^(PUBLIC|PRIVATE|INTERFACE)$/) declare(target, args[i])
  } else if (name == "file" && (args[1] == "GLOB" || args[1] == "GLOB_RECURSE")) {
    k = args[2]
    glob_count[k] = 0
    glob_recurse[k] = args[1] == "GLOB_RECURSE"
    for (i = 3; i <= n; i++)
      if (args[i] !~ /^(CONFIGURE_DEPENDS|LIST_DIRECTORIES|RELATIVE|FOLLOW_SYMLINKS|true|false)$/)
        glob_pattern[k, ++glob_count[k]] = args[i]
  }
}

# Joins a command's lines until its parentheses close, then splits its arguments.
function read_cmake(line,    opened, name, n, i) {
  sub(/#.*/, "", line)
  pending = pending " " line
  opened = gsub(/\(/, "(", pending) - gsub(/\)/, ")", pending)
  if (pending !~ /\(/ || opened > 0) return
  name = pending
  sub(/\(.*/, "", name)
  gsub(/[[:space:]]/, "", name)
  sub(/^[^(]*\(/, "", pending)
  sub(/\)[^)]*$/, "", pending)
  gsub(/"/, "", pending)
  n = split(pending, args, /[[:space:]]+/)
  # split keeps an empty first field before leading blanks.
  if (n > 0 && args[1] == "") {
    for (i = 1; i < n; i++) args[i] = args[i + 1]
    n--
  }
  pending = ""
  if (n > 0) command(tolower(name), n)
}

/^@cmake / { folder = substr($0, 8); pending = ""; next }
!/^@include / { read_cmake($0); next }

{
  line = substr($0, 10)
  file = line
  sub(/:.*/, "", file)
  number = line
  sub(/^[^:]*:/, "", number)
  sub(/:.*/, "", number)
  header = line
  sub(/^[^"]*"/, "", header)
  sub(/".*/, "", header)
  from = owner(file)
  if (from == "") next
  checked++
  if (!(from in libraries)) library_count++
  libraries[from] = 1
  to = owner(header)
  if (to == "") {
    print file ":" number ": #include \"" header "\": no library owns this header" > "/dev/stderr"
    failures++
  } else if (to != from && !declares(from, to)) {
    print file ":" number ": #include \"" header "\": " from " does not declare " to > "/dev/stderr"
    failures++
    if (!((from, to) in missing)) edges[++edge_count] = from " -> " to
    missing[from, to]++
  }
}

END {
  if (failures == 0) {
    print "The " checked " includes of the " library_count " libraries' files are of declared dependencies."
    exit 0
  }
  print "" > "/dev/stderr"
  print "Dependencies to declare (library -> dependency: includes):" > "/dev/stderr"
  for (i = 1; i <= edge_count; i++) {
    split(edges[i], pair, " -> ")
    print "  " edges[i] ": " missing[pair[1], pair[2]] > "/dev/stderr"
  }
  exit 1
}
