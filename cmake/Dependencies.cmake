# The Debian packages the engine calls, each as an imported target that area folders link:
#   ZLIB::ZLIB  Threads::Threads  PkgConfig::PNG  PkgConfig::JPEG  PkgConfig::GIF  PkgConfig::FREETYPE
#   PkgConfig::PCRE  PkgConfig::JSONC  PkgConfig::ZIP  Tremor::Tremor  PkgConfig::VORBIS
#   PkgConfig::OGG  PkgConfig::BOX2D  PkgConfig::CURL  PkgConfig::SDL2  PkgConfig::EGL  PkgConfig::GL
#   PkgConfig::VORBISENC (the Ogg writer, tools/ogg)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PCRE REQUIRED IMPORTED_TARGET libpcre)
pkg_check_modules(JSONC REQUIRED IMPORTED_TARGET json-c)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)

# Tremor, the integer Vorbis decoder the engine plays Ogg sounds with, linked statically. It
# defines the same names as libvorbis (which the Ogg writer encodes with), so no target links both;
# its names stay out of the program's dynamic symbols, or libvorbis users that SDL's sound server
# loads (libsndfile) would bind to Tremor's functions instead of their own.
find_library(TREMOR_STATIC NAMES libvorbisidec.a REQUIRED)
add_library(Tremor::Tremor STATIC IMPORTED)
set_target_properties(Tremor::Tremor PROPERTIES IMPORTED_LOCATION ${TREMOR_STATIC}
                                                INTERFACE_LINK_LIBRARIES PkgConfig::OGG
                                                INTERFACE_LINK_OPTIONS "LINKER:--exclude-libs,libvorbisidec.a")
