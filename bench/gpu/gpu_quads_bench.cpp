// 10,000 textured 32x32 quads into a 1280x720 offscreen target each iteration: through the
// device, against the same vertices drawn by a minimal hand-written OpenGL loop on the same
// context and target. Each iteration ends with a one-pixel read-back so the GPU work is counted.
#include "platform/gpu/gpu.h"
#include "platform/gpu/opengl/gl_functions.h"

#include <EGL/egl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vornak::gpu {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kQuads = 10000, kQuadSize = 32;
// Whole quads per batch under the vertex limit.
constexpr int kBatchVertices = kMaxBatchVertices / 6 * 6;

struct Scene {
    std::unique_ptr<GpuDevice> device;
    TextureHandle texture;
    std::vector<SpriteVertex> vertices;
    Transforms transforms;
};

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        PlatformResult<std::unique_ptr<GpuDevice>> made =
            GpuDevice_Make({GpuBackend::Offscreen, {}, kWidth, kHeight});
        if (!made) {
            std::fprintf(stderr, "No offscreen device: %s\n", made.Message().c_str());
            std::exit(1);
        }
        s.device = std::move(made).Value();
        std::vector<uint8_t> pixels(kQuadSize * kQuadSize * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        s.texture = s.device->CreateTexture({kQuadSize, kQuadSize}, pixels.data()).Value();
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int q = 0; q < kQuads; ++q) {
            float x = next(kWidth - kQuadSize), y = next(kHeight - kQuadSize);
            float r = x + kQuadSize, b = y + kQuadSize;
            const PackedColour c = 0xFFFFFFFF;
            s.vertices.insert(s.vertices.end(), {{0, 0, c, x, y, 0},
                                                 {1, 0, c, r, y, 0},
                                                 {0, 1, c, x, b, 0},
                                                 {1, 0, c, r, y, 0},
                                                 {1, 1, c, r, b, 0},
                                                 {0, 1, c, x, b, 0}});
        }
        const float w = kWidth, h = kHeight;
        s.transforms.world_view_projection = {{2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
        s.device->SetTransforms(s.transforms);
        return s;
    }();
    return scene;
}

template <typename DrawBatch> void DrawAllQuads(const std::vector<SpriteVertex>& vertices, DrawBatch draw) {
    for (size_t first = 0; first < vertices.size(); first += kBatchVertices) {
        size_t count = std::min<size_t>(kBatchVertices, vertices.size() - first);
        draw(vertices.data() + first, static_cast<int>(count));
    }
}

void BM_DeviceQuads(benchmark::State& state) {
    Scene& s = SharedScene();
    GpuDevice& device = *s.device;
    uint8_t pixel[4];
    for (auto _ : state) {
        device.Clear({0xFF000000});
        DrawAllQuads(s.vertices, [&](const SpriteVertex* v, int count) {
            (void)device.Draw(PrimitiveKind::TriangleList, std::span(v, static_cast<size_t>(count)),
                              s.texture);
        });
        (void)device.ReadPixels({0, 0, 1, 1}, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_DeviceQuads)->Unit(benchmark::kMillisecond);

void* LoadEgl(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The baseline: one program, one vertex array, one orphaned buffer per batch, no state tracking.
// It draws into the device's back buffer (still bound) and puts back the bindings it changes.
void BM_HandWrittenGlQuads(benchmark::State& state) {
    Scene& s = SharedScene();
    GlFunctions gl;
    if (!gl.Load(&LoadEgl)) {
        state.SkipWithError("OpenGL functions missing");
        return;
    }
    GLint saved_program = 0, saved_array = 0, saved_buffer = 0, saved_texture = 0;
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &saved_program);
    gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &saved_array);
    gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &saved_buffer);
    gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_texture);

    const char* vs =
        "#version 330 core\nin vec3 p; in vec4 c; in vec2 t; uniform mat4 m; out vec4 vc; out vec2 vt;\n"
        "void main() { gl_Position = m * vec4(p, 1.0); vc = c; vt = t; }\n";
    const char* fs = "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;\n"
                     "void main() { o = vc * texture(s, vt); }\n";
    GLuint program = gl.glCreateProgram();
    for (auto [kind, text] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = gl.glCreateShader(kind);
        gl.glShaderSource(shader, 1, &text, nullptr);
        gl.glCompileShader(shader);
        gl.glAttachShader(program, shader);
        gl.glDeleteShader(shader);
    }
    gl.glBindAttribLocation(program, 0, "p");
    gl.glBindAttribLocation(program, 1, "c");
    gl.glBindAttribLocation(program, 2, "t");
    gl.glLinkProgram(program);
    gl.glUseProgram(program);
    Matrix4 flipped = s.transforms.world_view_projection;
    for (int row = 0; row < 4; ++row)
        flipped.m[row * 4 + 1] = -flipped.m[row * 4 + 1];
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "m"), 1, GL_FALSE, flipped.m);

    GLuint array = 0, buffer = 0, texture = 0;
    gl.glGenVertexArrays(1, &array);
    gl.glBindVertexArray(array);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(SpriteVertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, colour)));
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    std::vector<uint8_t> pixels(kQuadSize * kQuadSize * 4, 200);
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kQuadSize, kQuadSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());

    uint8_t pixel[4];
    for (auto _ : state) {
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        DrawAllQuads(s.vertices, [&](const SpriteVertex* v, int count) {
            gl.glBufferData(GL_ARRAY_BUFFER, count * stride, v, GL_STREAM_DRAW);
            gl.glDrawArrays(GL_TRIANGLES, 0, count);
        });
        gl.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);

    gl.glDeleteTextures(1, &texture);
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteVertexArrays(1, &array);
    gl.glDeleteProgram(program);
    gl.glUseProgram(saved_program);
    gl.glBindVertexArray(saved_array);
    gl.glBindBuffer(GL_ARRAY_BUFFER, saved_buffer);
    gl.glBindTexture(GL_TEXTURE_2D, saved_texture);
}
BENCHMARK(BM_HandWrittenGlQuads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vornak::gpu
