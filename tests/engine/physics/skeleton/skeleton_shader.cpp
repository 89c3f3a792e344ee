/*
 * Builds a one-shader game in memory by adding GLSL vertex and fragment texts to a minimal JSON
 * description, packing it and loading the packed bytes back.
 */
#include "tests/engine/physics/skeleton/skeleton_shader.h"

#include <gtest/gtest.h>

#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"

namespace vornak::test {

std::unique_ptr<GameData> TintBlackShaderGame() {
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Dark"}})");
    ShaderRecord shader;
    shader.name = "sh_dark";
    shader.type = 1;
    shader.texts[0] = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_world_view_projection;
void main() { gl_Position = u_world_view_projection * vec4(a_position, 1.0); }
)";
    shader.texts[1] = R"(#version 330 core
uniform vec4 tx_SpineTintBlackColour;
out vec4 o_colour;
void main() { o_colour = vec4(tx_SpineTintBlackColour.rgb, 1.0); }
)";
    g.resources.shaders = {shader};
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(pack::PackGame(g), nullptr, data);
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the caller still receives whatever data holds.
    EXPECT_TRUE(status.ok()) << status.error;
    return data;
}

} // namespace vornak::test
