/*
 * Reads a tone from the fixture folder, with the parameters spelled out in the file name: 1,
 * 22050, 220500, 220 and 60 percent read tone-1-22050-220500-220-60.ogg.
 */
#include "tests/engine/audio/ogg/ogg_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vornak::test {

std::string OggTone(int32_t channels, int32_t rate, int32_t frames, int32_t hertz, int32_t percentKept) {
    std::string path = std::string(VORNAK_TEST_OGG_FOLDER) + "/tone-" + std::to_string(channels) + "-" +
                       std::to_string(rate) + "-" + std::to_string(frames) + "-" + std::to_string(hertz);
    if (percentKept != 100) path += "-" + std::to_string(percentKept);
    path += ".ogg";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // The failure is not fatal, so the caller goes on with whatever was read, an empty string for
    // a missing file.
    if (!file) ADD_FAILURE() << "no Ogg fixture " << path;
    return bytes.str();
}

} // namespace vornak::test
