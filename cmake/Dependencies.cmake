# The Debian packages the engine calls. Each becomes an imported target that area folders link.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
