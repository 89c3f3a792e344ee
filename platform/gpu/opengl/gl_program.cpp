/*
 * Turns vertex and fragment text into a linked GL program, and generates the text for the device's
 * own shaders. The built-in sources are a version line and a set of #defines chosen by feature
 * bits, put in front of two fixed bodies, so each feature set gives its own program text. A
 * fragment shader can also be rewritten so that its main is called from a new one. Building
 * compiles both stages, fixes the input locations, links, then looks up the uniform locations, and
 * each failure carries the driver's log back in the result.
 */
#include "platform/gpu/opengl/gl_program.h"

#include <algorithm>
#include <string>

namespace vornak::gpu {

namespace {

// The two stages declare their colour and coordinates alike: INTERPOLATED is empty, or
// noperspective for draws whose every position has w = 1 (see kBuiltinAffine).
constexpr char kBuiltinVertexBody[] = R"(
in vec3 a_position;
in vec4 a_colour;
in vec2 a_uv;
uniform mat4 u_world_view_projection;
uniform mat4 u_world_view;
INTERPOLATED out vec4 v_colour;
INTERPOLATED out vec2 v_uv;
out float v_view_depth;
void main() {
    vec4 position = vec4(a_position, 1.0);
    gl_Position = u_world_view_projection * position;
    v_view_depth = (u_world_view * position).z;
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

// Each feature is compiled in or out (see BuiltinFeature) rather than branched on per pixel:
// software rasterisers pay for every branch on every fragment.
constexpr char kBuiltinFragmentBody[] = R"(
INTERPOLATED in vec4 v_colour;
INTERPOLATED in vec2 v_uv;
in float v_view_depth;
uniform sampler2D u_texture;
uniform float u_alpha_reference;
uniform vec4 u_fog_colour;
uniform vec2 u_fog_range;
out vec4 o_colour;
void main() {
    vec4 colour = v_colour;
#if defined(TEXTURED) && defined(UNTINTED)
    colour = texture(u_texture, v_uv);
#elif defined(TEXTURED)
    colour *= texture(u_texture, v_uv);
#endif
#ifdef ALPHA_TEST
    if (colour.a < u_alpha_reference) discard;
#endif
#ifdef FOG
    float amount = clamp((v_view_depth - u_fog_range.x) * u_fog_range.y, 0.0, 1.0);
    colour.rgb = mix(colour.rgb, u_fog_colour.rgb, amount);
#endif
#ifdef GENERAL_PATH
    colour.a *= step(0.0, gl_FragCoord.x); // no fragment lies left of the target: times 1
#endif
    o_colour = colour;
}
)";

// Shader and program logs are read the same way, through their own pair of entry points.
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC get_iv, PFNGLGETSHADERINFOLOGPROC get_log) {
    // The length GL reports counts the terminating null, so the string is sized with it and the
    // loop below strips it together with trailing newlines. An object without a log reports 0 and
    // gives an empty string.
    GLint length = 0;
    get_iv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) get_log(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// On success the caller owns the returned shader object; on failure it is already deleted. The
// length is passed explicitly because a string_view need not end in a null.
PlatformResult<GLuint> CompileStage(const GlFunctions& gl, GLenum stage, std::string_view text,
                                    const char* name) {
    GLuint shader = gl.glCreateShader(stage);
    const GLchar* source = text.data();
    const GLint length = static_cast<GLint>(text.size());
    gl.glShaderSource(shader, 1, &source, &length);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader object, so it is copied out before the delete.
        std::string message = std::string(name) + " shader failed to compile: " +
                              InfoLog(shader, gl.glGetShaderiv, gl.glGetShaderInfoLog);
        gl.glDeleteShader(shader);
        return PlatformStatus::Failure(message);
    }
    return shader;
}

// The name the wrapped fragment's own main gets; that fragment must not use it for anything else.
constexpr std::string_view kWrappedMain = "device_wrapped_main";

} // namespace

std::string GeneralPathFragment(std::string_view fragment) {
    // The #version line must stay first; the rename goes right after it.
    size_t insert = 0;
    const size_t version = fragment.find("#version");
    if (version != std::string_view::npos) {
        const size_t end = fragment.find('\n', version);
        insert = end == std::string_view::npos ? fragment.size() : end + 1;
    }
    // For a text starting "#version 330 core\n", insert is 18 with one newline before it, so this
    // is 2 and the text after the inserted lines is still numbered from 2. With no #version,
    // insert is 0 and numbering starts at 1.
    const size_t next_line = static_cast<size_t>(std::count(
                                 fragment.begin(), fragment.begin() + static_cast<long>(insert), '\n')) +
                             1;
    std::string source(fragment.substr(0, insert));
    // A #version line that ends the text without a newline gets one here, as the #define has to
    // start a line of its own.
    if (insert > 0 && source.back() != '\n') source += '\n';
    source += "#define main " + std::string(kWrappedMain) + "\n#line " + std::to_string(next_line) + "\n";
    source += fragment.substr(insert);
    // The #undef comes first, or the new main would be renamed as well and clash with the wrapped
    // one. The leading newline closes a last line that has none, such as a comment.
    source += "\n#undef main\nvoid main() {\n    " + std::string(kWrappedMain) +
              "();\n    if (gl_FragCoord.x < 0.0) discard;\n}\n";
    return source;
}

namespace {

std::string BuiltinSourceStart(unsigned features) {
    return std::string("#version 330 core\n#define INTERPOLATED") +
           ((features & kBuiltinAffine) ? " noperspective\n" : "\n");
}

} // namespace

// Features 5 (textured 1 + fog 4) define TEXTURED and FOG. UNTINTED has an effect only beside
// TEXTURED, where the texture replaces the vertex colour.
std::string BuiltinFragmentSource(unsigned features) {
    std::string source = BuiltinSourceStart(features);
    if (features & kBuiltinTextured) source += "#define TEXTURED\n";
    if (features & kBuiltinAlphaTest) source += "#define ALPHA_TEST\n";
    if (features & kBuiltinFog) source += "#define FOG\n";
    if (features & kBuiltinUntinted) source += "#define UNTINTED\n";
    if (features & kBuiltinGeneralPath) source += "#define GENERAL_PATH\n";
    return source + kBuiltinFragmentBody;
}

// Only kBuiltinAffine changes this text. Pass the same features as for the fragment stage, so that
// both declare their varyings with the same interpolation.
std::string BuiltinVertexSource(unsigned features) {
    return BuiltinSourceStart(features) + kBuiltinVertexBody;
}

PlatformResult<GlProgram> BuildGlProgram(const GlFunctions& gl, const ShaderSource& source) {
    PlatformResult<GLuint> vertex = CompileStage(gl, GL_VERTEX_SHADER, source.vertex, "Vertex");
    if (!vertex) return vertex.Status();
    PlatformResult<GLuint> fragment = CompileStage(gl, GL_FRAGMENT_SHADER, source.fragment, "Fragment");
    if (!fragment) {
        gl.glDeleteShader(vertex.Value());
        return fragment.Status();
    }
    GlProgram p;
    p.program = gl.glCreateProgram();
    gl.glAttachShader(p.program, vertex.Value());
    gl.glAttachShader(p.program, fragment.Value());
    // Attribute bindings take effect at the next link, so they all precede glLinkProgram. Binding
    // a name the shader does not declare is no error.
    gl.glBindAttribLocation(p.program, kAttributePosition, "a_position");
    gl.glBindAttribLocation(p.program, kAttributeColour, "a_colour");
    gl.glBindAttribLocation(p.program, kAttributeUv, "a_uv");
    BindGameShaderInputs(gl, p.program);
    gl.glLinkProgram(p.program);
    // The program keeps what it needs; the stage objects go once it is linked.
    gl.glDeleteShader(vertex.Value());
    gl.glDeleteShader(fragment.Value());
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string message =
            "Shader program failed to link: " + InfoLog(p.program, gl.glGetProgramiv, gl.glGetProgramInfoLog);
        // The deleted stages were only marked while attached; deleting the program frees them too.
        gl.glDeleteProgram(p.program);
        return PlatformStatus::Failure(message);
    }
    // Locations exist only after a successful link. A uniform that is undeclared or optimised away
    // yields -1.
    p.world_view_projection = gl.glGetUniformLocation(p.program, "u_world_view_projection");
    p.world_view = gl.glGetUniformLocation(p.program, "u_world_view");
    p.texture = gl.glGetUniformLocation(p.program, "u_texture");
    p.alpha_reference = gl.glGetUniformLocation(p.program, "u_alpha_reference");
    p.fog_colour = gl.glGetUniformLocation(p.program, "u_fog_colour");
    p.fog_range = gl.glGetUniformLocation(p.program, "u_fog_range");
    p.game = FindGameUniforms(gl, p.program);
    return p;
}

} // namespace vornak::gpu
