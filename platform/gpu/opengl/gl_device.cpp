#include "platform/gpu/opengl/gl_device.h"

#include "platform/gpu/opengl/gl_enums.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace vornak::gpu {

namespace {

// Four largest batches of the larger vertex; the buffer is orphaned when a draw would not fit.
constexpr size_t kVertexBufferBytes = 4 * kMaxBatchVertices * sizeof(SpriteVertex);
// Draw offsets are kept on a multiple of both vertex sizes so each draw starts on a whole vertex.
constexpr size_t kVertexOffsetAlignment = 48;
static_assert(kVertexOffsetAlignment % sizeof(ColourVertex) == 0);
static_assert(kVertexOffsetAlignment % sizeof(SpriteVertex) == 0);

struct ColourFloats {
    float r, g, b, a;
};

ColourFloats Unpack(PackedColour c) {
    return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
}

std::string HexCode(unsigned code) {
    char text[8];
    std::to_chars_result end = std::to_chars(text, text + sizeof text, code, 16);
    return "0x" + std::string(text, end.ptr);
}

// Row-vector world-view-projection with the clip-space y negated, so that the top of the view
// lands in framebuffer row 0 (see the class comment).
Matrix4 FlipClipY(const Matrix4& m) {
    Matrix4 flipped = m;
    for (int row = 0; row < 4; ++row) flipped.m[row * 4 + 1] = -flipped.m[row * 4 + 1];
    return flipped;
}

void SetEnabled(const GlFunctions& gl, GLenum capability, bool on) {
    if (on)
        gl.glEnable(capability);
    else
        gl.glDisable(capability);
}

void ApplyColourWriteMask(const GlFunctions& gl, uint8_t mask) {
    gl.glColorMask((mask & kWriteRed) != 0, (mask & kWriteGreen) != 0, (mask & kWriteBlue) != 0,
                   (mask & kWriteAlpha) != 0);
}

// Binds `vertex_array` and points its inputs into the bound vertex buffer; no uv input when
// uv_offset is negative.
void DescribeVertices(const GlFunctions& gl, GLuint vertex_array, size_t stride, size_t position_offset,
                      size_t colour_offset, long uv_offset) {
    const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    const auto size = static_cast<GLsizei>(stride);
    gl.glBindVertexArray(vertex_array);
    gl.glEnableVertexAttribArray(kAttributePosition);
    gl.glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, size, at(position_offset));
    gl.glEnableVertexAttribArray(kAttributeColour);
    gl.glVertexAttribPointer(kAttributeColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, size, at(colour_offset));
    if (uv_offset < 0) return;
    gl.glEnableVertexAttribArray(kAttributeUv);
    gl.glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, size, at(static_cast<size_t>(uv_offset)));
}

} // namespace

GlDevice::GlDevice(std::unique_ptr<GlContext> context, const GlFunctions& gl, int max_texture_size)
    : GpuDevice(context->has_window() ? Backend::Window : Backend::Offscreen, max_texture_size),
      context_(std::move(context)), gl_(gl) {}

Result<std::unique_ptr<GlDevice>> GlDevice::Create(std::unique_ptr<GlContext> context, int width, int height) {
    GlFunctions gl;
    if (Status s = gl.Load(context->proc_loader()); !s) return s;
    GLint major = 0, minor = 0;
    gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
    gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
        return Status::Error("OpenGL 3.3 is needed; the driver offers " + std::to_string(major) + "." +
                             std::to_string(minor));
    GLint texture_size = 0, renderbuffer_size = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture_size);
    gl.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer_size);
    std::unique_ptr<GlDevice> device(
        new GlDevice(std::move(context), gl, static_cast<int>(std::min(texture_size, renderbuffer_size))));
    if (Status s = device->Init(width, height); !s) return s;
    return device;
}

Status GlDevice::Init(int width, int height) {
    if (Status s = CheckBackBufferSize(width, height); !s) return s;
    for (unsigned features = 0; features < kBuiltinVariants; ++features) {
        const std::string fragment = BuiltinFragmentSource(features);
        Result<GlProgram> builtin = BuildGlProgram(gl_, {BuiltinVertexSource(), fragment});
        if (!builtin) return Status::Error("Built-in shader: " + builtin.message());
        builtin_programs_[features] = builtin.value();
    }

    gl_.glGenRenderbuffers(1, &back_colour_);
    gl_.glGenRenderbuffers(1, &back_depth_stencil_);
    if (Status s = AllocateBackBuffer(width, height); !s) return s;
    gl_.glGenFramebuffers(1, &back_framebuffer_);
    gl_.glGenFramebuffers(1, &scratch_framebuffer_);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, back_framebuffer_);
    current_framebuffer_ = back_framebuffer_;
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, back_colour_);
    gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  back_depth_stencil_);
    if (gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return Status::Error("The back buffer framebuffer is incomplete");

    gl_.glGenBuffers(1, &vertex_buffer_);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    gl_.glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    gl_.glGenVertexArrays(2, vertex_arrays_);
    DescribeVertices(gl_, vertex_arrays_[static_cast<int>(VertexFormat::Colour)], sizeof(ColourVertex),
                     offsetof(ColourVertex, x), offsetof(ColourVertex, colour), -1);
    DescribeVertices(gl_, vertex_arrays_[static_cast<int>(VertexFormat::Sprite)], sizeof(SpriteVertex),
                     offsetof(SpriteVertex, x), offsetof(SpriteVertex, colour), offsetof(SpriteVertex, u));
    bound_vertex_array_ = vertex_arrays_[static_cast<int>(VertexFormat::Sprite)];
    // Colour vertices have no texture coordinate; shaders that read one see (0, 0).
    gl_.glVertexAttrib2f(kAttributeUv, 0.0f, 0.0f);

    gl_.glGenSamplers(kSamplerStages, samplers_);
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        gl_.glBindSampler(stage, samplers_[stage]);
        DoSetSampler(stage, SamplerState{});
    }
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.glEnable(GL_SCISSOR_TEST);

    DoSetBlend(BlendState{});
    DoSetDepthStencil(DepthStencilState{});
    DoSetRaster(RasterState{});
    InitBackBuffer(width, height);
    ClearBound(ClearValues{});
    return CheckGlError("Device set-up");
}

GlDevice::~GlDevice() {
    for (TextureObjects& objects : textures_) DeleteTextureObjects(objects);
    for (GlProgram& program : user_programs_)
        if (program.program) gl_.glDeleteProgram(program.program);
    for (GlProgram& program : builtin_programs_)
        if (program.program) gl_.glDeleteProgram(program.program);
    gl_.glDeleteSamplers(kSamplerStages, samplers_);
    gl_.glDeleteVertexArrays(2, vertex_arrays_);
    gl_.glDeleteBuffers(1, &vertex_buffer_);
    gl_.glDeleteFramebuffers(1, &back_framebuffer_);
    gl_.glDeleteFramebuffers(1, &scratch_framebuffer_);
    gl_.glDeleteRenderbuffers(1, &back_colour_);
    gl_.glDeleteRenderbuffers(1, &back_depth_stencil_);
}

Status GlDevice::CheckGlError(const char* what) {
    GLenum first = gl_.glGetError();
    if (first == GL_NO_ERROR) return Status::Ok();
    while (gl_.glGetError() != GL_NO_ERROR) {
    }
    if (first == GL_OUT_OF_MEMORY) return Status::Error(std::string(what) + ": out of video memory");
    return Status::Error(std::string(what) + ": OpenGL error " + HexCode(first));
}

Status GlDevice::AllocateBackBuffer(int width, int height) {
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, back_colour_);
    gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, back_depth_stencil_);
    gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl_.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return CheckGlError("Back buffer storage");
}

Status GlDevice::DoResizeBackBuffer(int width, int height) {
    if (Status s = AllocateBackBuffer(width, height); !s) return s;
    ClearOther(back_framebuffer_, ClearValues{});
    return Status::Ok();
}

void GlDevice::ClearOther(GLuint framebuffer, const ClearValues& values) {
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ClearBound(values);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, current_framebuffer_);
}

void GlDevice::ClearBound(const ClearValues& values) {
    gl_.glDisable(GL_SCISSOR_TEST);
    GLbitfield mask = 0;
    if (values.planes & kClearColour) {
        ColourFloats c = Unpack(values.colour);
        gl_.glClearColor(c.r, c.g, c.b, c.a);
        gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (values.planes & kClearDepth) {
        gl_.glClearDepth(values.depth);
        gl_.glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (values.planes & kClearStencil) {
        gl_.glClearStencil(values.stencil);
        gl_.glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    gl_.glClear(mask);
    ApplyColourWriteMask(gl_, blend_.colour_write_mask);
    gl_.glDepthMask(depth_stencil_.depth_write);
    gl_.glStencilMask(depth_stencil_.stencil_write_mask);
    gl_.glEnable(GL_SCISSOR_TEST);
}

Status GlDevice::DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) {
    if (slot >= textures_.size()) textures_.resize(slot + 1);
    TextureObjects objects;
    gl_.glGenTextures(1, &objects.texture);
    gl_.glBindTexture(GL_TEXTURE_2D, objects.texture);
    bound_texture_ = objects.texture;
    // One level only: the texture is complete whatever the sampler's filters.
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desc.width, desc.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (Status s = CheckGlError("Texture storage"); !s) {
        DeleteTextureObjects(objects);
        return s;
    }
    GLuint framebuffer = scratch_framebuffer_;
    if (desc.render_target) {
        gl_.glGenFramebuffers(1, &objects.framebuffer);
        framebuffer = objects.framebuffer;
    }
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.texture, 0);
    if (desc.depth_stencil) {
        gl_.glGenRenderbuffers(1, &objects.depth_stencil);
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, objects.depth_stencil);
        gl_.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, desc.width, desc.height);
        gl_.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      objects.depth_stencil);
    }
    Status status = CheckGlError("Render target storage");
    if (status && gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        status = Status::Error("Render target framebuffer is incomplete");
    // Storage made without pixels has undefined contents in OpenGL; the contract says zero.
    if (status && !pixels) ClearBound(ClearValues{});
    if (framebuffer == scratch_framebuffer_)
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, current_framebuffer_);
    if (!status) {
        DeleteTextureObjects(objects);
        return status;
    }
    textures_[slot] = objects;
    return Status::Ok();
}

void GlDevice::DeleteTextureObjects(TextureObjects& objects) {
    if (objects.texture == bound_texture_) bound_texture_ = 0;
    if (objects.framebuffer) gl_.glDeleteFramebuffers(1, &objects.framebuffer);
    if (objects.depth_stencil) gl_.glDeleteRenderbuffers(1, &objects.depth_stencil);
    if (objects.texture) gl_.glDeleteTextures(1, &objects.texture);
    objects = {};
}

void GlDevice::DoUpdateTexture(uint32_t slot, const PixelRect& rect, const uint8_t* pixels) {
    if (bound_texture_ != textures_[slot].texture) {
        bound_texture_ = textures_[slot].texture;
        gl_.glBindTexture(GL_TEXTURE_2D, bound_texture_);
    }
    gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels);
}

void GlDevice::DoDestroyTexture(uint32_t slot) { DeleteTextureObjects(textures_[slot]); }

void GlDevice::DoSetRenderTarget(TextureHandle target) {
    GLuint framebuffer = target ? textures_[SlotOf(target)].framebuffer : back_framebuffer_;
    if (framebuffer != current_framebuffer_) {
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        current_framebuffer_ = framebuffer;
    }
}

void GlDevice::DoClear(const ClearValues& values) { ClearBound(values); }

void GlDevice::DoSetViewport(const PixelRect& r) { gl_.glViewport(r.x, r.y, r.width, r.height); }

void GlDevice::DoSetScissor(const PixelRect& r) { gl_.glScissor(r.x, r.y, r.width, r.height); }

void GlDevice::DoSetTransforms(const Transforms& transforms) {
    clip_matrix_ = FlipClipY(transforms.world_view_projection);
    world_view_ = transforms.world_view;
    ++uniform_version_;
}

void GlDevice::DoSetBlend(const BlendState& state) {
    blend_ = state;
    SetEnabled(gl_, GL_BLEND, state.enabled);
    gl_.glBlendFuncSeparate(ToGl(state.src), ToGl(state.dest), ToGl(state.src_alpha), ToGl(state.dest_alpha));
    ApplyColourWriteMask(gl_, state.colour_write_mask);
}

void GlDevice::DoSetDepthStencil(const DepthStencilState& state) {
    depth_stencil_ = state;
    SetEnabled(gl_, GL_DEPTH_TEST, state.depth_test);
    gl_.glDepthMask(state.depth_write);
    gl_.glDepthFunc(ToGl(state.depth_func));
    SetEnabled(gl_, GL_STENCIL_TEST, state.stencil_test);
    gl_.glStencilFunc(ToGl(state.stencil_func), state.stencil_ref, state.stencil_read_mask);
    gl_.glStencilOp(ToGl(state.stencil_fail), ToGl(state.stencil_depth_fail), ToGl(state.stencil_pass));
    gl_.glStencilMask(state.stencil_write_mask);
}

void GlDevice::DoSetRaster(const RasterState& state) {
    gl_.glPolygonMode(GL_FRONT_AND_BACK, ToGl(state.fill));
    SetEnabled(gl_, GL_CULL_FACE, state.cull != CullMode::None);
    // With the flipped clip space a triangle clockwise on the target is counter-clockwise in
    // OpenGL's window coordinates, i.e. a front face under the default GL_CCW.
    gl_.glCullFace(state.cull == CullMode::Clockwise ? GL_FRONT : GL_BACK);
}

void GlDevice::DoSetAlphaTest(const AlphaTestState& state) {
    alpha_test_ = state;
    ++uniform_version_;
}

void GlDevice::DoSetFog(const FogState& state) {
    fog_ = state;
    ++uniform_version_;
}

void GlDevice::DoSetSampler(int stage, const SamplerState& state) {
    GLuint sampler = samplers_[stage];
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ToGl(state.mag_filter));
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, ToGl(state.min_filter));
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToGl(state.address_u));
    gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToGl(state.address_v));
}

Status GlDevice::DoCreateShader(uint32_t slot, const ShaderSource& source) {
    Result<GlProgram> program = BuildGlProgram(gl_, source);
    if (!program) return program.status();
    if (slot >= user_programs_.size()) user_programs_.resize(slot + 1);
    user_programs_[slot] = program.value();
    return Status::Ok();
}

void GlDevice::DoDestroyShader(uint32_t slot) {
    gl_.glDeleteProgram(user_programs_[slot].program);
    if (used_program_ == user_programs_[slot].program) used_program_ = 0;
    user_programs_[slot] = {};
}

void GlDevice::DoSetShader(ShaderHandle shader) {
    user_program_slot_ = shader ? static_cast<int>(SlotOf(shader)) : -1;
}

void GlDevice::UploadUniforms(GlProgram& p) {
    if (p.world_view_projection >= 0) gl_.glUniformMatrix4fv(p.world_view_projection, 1, GL_FALSE, clip_matrix_.m);
    if (p.world_view >= 0) gl_.glUniformMatrix4fv(p.world_view, 1, GL_FALSE, world_view_.m);
    if (p.texture >= 0) gl_.glUniform1i(p.texture, 0);
    // Passes when the alpha byte exceeds the reference: alpha >= (reference + 1) / 255, with
    // half a step of margin against rounding.
    if (p.alpha_reference >= 0)
        gl_.glUniform1f(p.alpha_reference, (static_cast<float>(alpha_test_.reference) + 0.5f) / 255.0f);
    if (p.fog_colour >= 0) {
        ColourFloats c = Unpack(fog_.colour);
        gl_.glUniform4f(p.fog_colour, c.r, c.g, c.b, 1.0f);
    }
    if (p.fog_range >= 0) {
        // An empty range fogs everything at or beyond its start completely.
        float range = fog_.end - fog_.start;
        gl_.glUniform2f(p.fog_range, fog_.start, range > 0.0f ? 1.0f / range : 1e30f);
    }
    p.uploaded_version = uniform_version_;
}

void GlDevice::DoDraw(PrimitiveKind kind, VertexFormat format, const void* vertices, int count,
                      TextureHandle texture) {
    const unsigned features = (texture ? kBuiltinTextured : 0u) | (alpha_test_.enabled ? kBuiltinAlphaTest : 0u) |
                              (fog_.enabled ? kBuiltinFog : 0u);
    GlProgram& program =
        user_program_slot_ >= 0 ? user_programs_[user_program_slot_] : builtin_programs_[features];
    if (used_program_ != program.program) {
        gl_.glUseProgram(program.program);
        used_program_ = program.program;
    }
    if (program.uploaded_version != uniform_version_) UploadUniforms(program);
    if (texture && textures_[SlotOf(texture)].texture != bound_texture_) {
        bound_texture_ = textures_[SlotOf(texture)].texture;
        gl_.glBindTexture(GL_TEXTURE_2D, bound_texture_);
    }
    const GLuint vertex_array = vertex_arrays_[static_cast<int>(format)];
    if (vertex_array != bound_vertex_array_) {
        gl_.glBindVertexArray(vertex_array);
        bound_vertex_array_ = vertex_array;
    }
    const size_t stride = format == VertexFormat::Sprite ? sizeof(SpriteVertex) : sizeof(ColourVertex);
    const size_t bytes = stride * static_cast<size_t>(count);
    size_t offset = (vertex_buffer_offset_ + kVertexOffsetAlignment - 1) / kVertexOffsetAlignment *
                    kVertexOffsetAlignment;
    if (offset + bytes > kVertexBufferBytes) {
        // Orphaning hands the old storage to the driver, so this write never waits for earlier draws.
        gl_.glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    gl_.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), vertices);
    gl_.glDrawArrays(ToGl(kind), static_cast<GLint>(offset / stride), count);
    vertex_buffer_offset_ = offset + bytes;
}

void GlDevice::DoReadPixels(const PixelRect& rect, uint8_t* out) {
    gl_.glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

Status GlDevice::DoSetVsync(bool on) { return context_->SetSwapInterval(on ? 1 : 0); }

Status GlDevice::DoPresent() {
    if (context_->has_window()) {
        int width = 0, height = 0;
        context_->DrawableSize(&width, &height);
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, back_framebuffer_);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl_.glDisable(GL_SCISSOR_TEST);
        // Row 0 of the back buffer is the top row; the window's is the bottom one.
        const bool same_size = width == back_buffer_width() && height == back_buffer_height();
        gl_.glBlitFramebuffer(0, 0, back_buffer_width(), back_buffer_height(), 0, height, width, 0,
                              GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
        gl_.glEnable(GL_SCISSOR_TEST);
        context_->SwapBuffers();
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, current_framebuffer_);
    } else {
        gl_.glFlush();
    }
    return CheckGlError("Present");
}

} // namespace vornak::gpu
