#include "platform/gpu/opengl/gl_device.h"

#include "platform/gpu/draw_reach.h"
#include "platform/gpu/opengl/gl_enums.h"
#include "platform/gpu/opengl/library_code.h"
#include "platform/gpu/opengl/masked_blend.h"
#include "platform/gpu/opengl/rasterizer_threads.h"
#include "platform/gpu/opengl/zero_pages.h"
#include "platform/gpu/opengl/zero_rows.h"
#include "platform/gpu/pixel_rects.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace vornak::gpu {

namespace {

// Sixteen largest batches of the larger vertex (6 MiB): several frames of sprites, so that the
// buffer is orphaned (the driver handing out new storage) once every few frames rather than once
// or more a frame. Draws fill it front to back and it is orphaned when a draw would not fit, so no
// write ever touches vertices an earlier draw may still read.
constexpr size_t kVertexBufferBytes = 16 * kMaxBatchVertices * sizeof(SpriteVertex);
// Draw offsets are kept on a multiple of both vertex sizes so each draw starts on a whole vertex.
constexpr size_t kVertexOffsetAlignment = 48;
static_assert(kVertexOffsetAlignment % sizeof(ColourVertex) == 0);
static_assert(kVertexOffsetAlignment % sizeof(SpriteVertex) == 0);

// A strip of a target read back at once to find whether its storage is zero.
constexpr size_t kZeroCheckStripBytes = 256 * 1024;
// Mesa's software rasteriser builds its shaders' machine code with LLVM.
constexpr std::string_view kShaderCompilerLibrary = "libLLVM";
// Storage of at least this many bytes is mapped apart, and its zero pages are handed back.
constexpr size_t kStorageMappedApartBytes = 1024 * 1024;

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

/// Whether every position the matrix gives (row vectors) has w = 1 exactly.
bool KeepsWAtOne(const Matrix4& clip) {
    return clip.m[3] == 0.0f && clip.m[7] == 0.0f && clip.m[11] == 0.0f && clip.m[15] == 1.0f;
}

bool AllOpaqueWhite(const SpriteVertex* vertices, int count) {
    return std::all_of(vertices, vertices + count,
                       [](const SpriteVertex& v) { return v.colour == 0xFFFFFFFFu; });
}

/// Widens `count` grey-and-alpha pixels at the start of `pixels` to RGBA in place, last first so
/// that no pixel is overwritten before it is read.
void ExpandGreyAlpha(uint8_t* pixels, size_t count) {
    for (size_t i = count; i-- > 0;) {
        const uint8_t grey = pixels[i * 2], alpha = pixels[i * 2 + 1];
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = grey;
        pixels[i * 4 + 3] = alpha;
    }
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
    : GpuDevice(context->HasWindow() ? GpuBackend::Window : GpuBackend::Offscreen, max_texture_size),
      m_context(std::move(context)), m_gl(gl) {}

PlatformResult<std::unique_ptr<GlDevice>> GlDevice::Make(std::unique_ptr<GlContext> context, int width,
                                                         int height) {
    GlFunctions gl;
    if (PlatformStatus s = gl.Load(context->Loader()); !s) return s;
    // Before anything is drawn: the destroys of the driver that draws it wait from then on.
    RasterizerThreads_LearnDriver(gl.glGetString(GL_VENDOR));
    AnonymousMemory_MapBlocksApart(kStorageMappedApartBytes);
    GLint major = 0, minor = 0;
    gl.glGetIntegerv(GL_MAJOR_VERSION, &major);
    gl.glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
        return PlatformStatus::Failure("OpenGL 3.3 is needed; the driver offers " + std::to_string(major) +
                                       "." + std::to_string(minor));
    GLint texture_size = 0, renderbuffer_size = 0;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture_size);
    gl.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer_size);
    std::unique_ptr<GlDevice> device(
        new GlDevice(std::move(context), gl, static_cast<int>(std::min(texture_size, renderbuffer_size))));
    if (PlatformStatus s = device->Init(width, height); !s) return s;
    const GLubyte* renderer = gl.glGetString(GL_RENDERER);
    if (renderer != nullptr) device->SetDescription(reinterpret_cast<const char*>(renderer));
    return device;
}

PlatformStatus GlDevice::Init(int width, int height) {
    if (PlatformStatus s = CheckBackBufferSize(width, height); !s) return s;
    for (unsigned features = 0; features < kBuiltinVariants; ++features) {
        // Never drawn with.
        if ((features & kBuiltinUntinted) && !(features & kBuiltinTextured)) continue;
        if ((features & kBuiltinAffine) && !(features & kBuiltinGeneralPath)) continue;
        const std::string vertex = BuiltinVertexSource(features);
        const std::string fragment = BuiltinFragmentSource(features);
        PlatformResult<GlProgram> builtin = BuildGlProgram(m_gl, {vertex, fragment});
        if (!builtin) return PlatformStatus::Failure("Built-in shader: " + builtin.Message());
        m_builtin_programs[features] = builtin.Value();
    }

    m_gl.glGenTextures(1, &m_zero_texel);
    const uint8_t zero[4] = {};
    AllocateColour(m_zero_texel, TextureFormat::Rgba8, 1, 1, zero);
    m_gl.glGenTextures(1, &m_back_colour);
    if (PlatformStatus s = AllocateBackBuffer(width, height); !s) return s;
    m_gl.glGenFramebuffers(1, &m_back_framebuffer);
    m_gl.glGenFramebuffers(1, &m_scratch_framebuffer);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_back_framebuffer);
    m_current_framebuffer = m_back_framebuffer;
    m_target_size = {0, 0, width, height};
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_back_colour, 0);
    if (m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return PlatformStatus::Failure("The back buffer framebuffer is incomplete");

    m_gl.glGenBuffers(1, &m_vertex_buffer);
    m_gl.glBindBuffer(GL_ARRAY_BUFFER, m_vertex_buffer);
    m_gl.glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
    m_gl.glGenVertexArrays(2, m_vertex_arrays);
    DescribeVertices(m_gl, m_vertex_arrays[static_cast<int>(VertexFormat::Colour)], sizeof(ColourVertex),
                     offsetof(ColourVertex, x), offsetof(ColourVertex, colour), -1);
    DescribeVertices(m_gl, m_vertex_arrays[static_cast<int>(VertexFormat::Sprite)], sizeof(SpriteVertex),
                     offsetof(SpriteVertex, x), offsetof(SpriteVertex, colour), offsetof(SpriteVertex, u));
    m_bound_vertex_array = m_vertex_arrays[static_cast<int>(VertexFormat::Sprite)];
    // Colour vertices have no texture coordinate; shaders that read one see (0, 0).
    m_gl.glVertexAttrib2f(kAttributeUv, 0.0f, 0.0f);
    SetFacingNormal(m_gl);
    m_normal_stream.Create(m_gl);

    m_gl.glGenSamplers(kSamplerStages, m_samplers);
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        m_gl.glBindSampler(stage, m_samplers[stage]);
        DoSetSampler(stage, SamplerState{});
    }
    m_gl.glActiveTexture(GL_TEXTURE0);
    // Rows are packed tight in every format, two-byte pixels of odd widths included.
    m_gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.glEnable(GL_SCISSOR_TEST);

    DoSetBlend(BlendState{});
    DoSetDepthStencil(DepthStencilState{});
    DoSetRaster(RasterState{});
    InitBackBuffer(width, height);
    ClearBound(ClearValues{}, {0, 0, width, height});
    return CheckGlError("Device set-up");
}

GlDevice::~GlDevice() {
    for (TextureObjects& objects : m_textures)
        DeleteTextureObjects(objects);
    for (GlProgram& program : m_user_programs)
        if (program.program) m_gl.glDeleteProgram(program.program);
    for (GlProgram& program : m_builtin_programs)
        if (program.program) m_gl.glDeleteProgram(program.program);
    m_gl.glDeleteSamplers(kSamplerStages, m_samplers);
    m_gl.glDeleteVertexArrays(2, m_vertex_arrays);
    m_gl.glDeleteBuffers(1, &m_vertex_buffer);
    m_normal_stream.Destroy(m_gl);
    m_gl.glDeleteFramebuffers(1, &m_back_framebuffer);
    m_gl.glDeleteFramebuffers(1, &m_scratch_framebuffer);
    m_gl.glDeleteTextures(1, &m_back_colour);
    m_gl.glDeleteTextures(1, &m_zero_texel);
    m_gl.glDeleteRenderbuffers(1, &m_back_depth_stencil);
}

PlatformStatus GlDevice::CheckGlError(const char* what) {
    GLenum first = m_gl.glGetError();
    if (first == GL_NO_ERROR) return PlatformStatus::Success();
    while (m_gl.glGetError() != GL_NO_ERROR) {
    }
    if (first == GL_OUT_OF_MEMORY)
        return PlatformStatus::Failure(std::string(what) + ": out of video memory");
    return PlatformStatus::Failure(std::string(what) + ": OpenGL error " + HexCode(first));
}

PlatformStatus GlDevice::AllocateBackBuffer(int width, int height) {
    AllocateColour(m_back_colour, TextureFormat::Rgba8, width, height, nullptr);
    if (PlatformStatus s = CheckGlError("Back buffer storage"); !s) return s;
    if (!m_back_depth_stencil) return PlatformStatus::Success();
    return AllocateDepthStencil(m_back_depth_stencil, width, height);
}

void GlDevice::AllocateColour(GLuint texture, TextureFormat format, int width, int height,
                              const uint8_t* pixels) {
    m_gl.glBindTexture(GL_TEXTURE_2D, texture);
    m_bound_texture = texture;
    // One level only: the texture is complete whatever the sampler's filters.
    m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (format == TextureFormat::GreyAlpha8) {
        // The swizzle hands every sampler the grey as red, green and blue: the texels of the
        // RGBA texture, filtered channel by channel as that one is.
        m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, pixels);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_RED);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        m_gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_GREEN);
        return;
    }
    // Unsized RGBA described as BGRA bytes makes Mesa store the texture as B8G8R8A8, the one
    // layout its software rasteriser draws into and samples from on its 8-bit fast paths (a
    // sized GL_RGBA8 is stored as R8G8B8A8 whatever the upload). The engine's RGBA bytes then go
    // in through a sub-image upload, which the driver swizzles.
    m_gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (pixels)
        m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

PlatformStatus GlDevice::AllocateDepthStencil(GLuint renderbuffer, int width, int height) {
    m_gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    m_gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    m_gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return CheckGlError("Depth and stencil buffer storage");
}

PlatformStatus GlDevice::DoMakeDepthStencil(TextureHandle target, const ClearValues& values) {
    if (target) NeedColour(SlotOf(target));
    GLuint& renderbuffer = target ? m_textures[SlotOf(target)].depth_stencil : m_back_depth_stencil;
    const GLuint framebuffer = target ? m_textures[SlotOf(target)].framebuffer : m_back_framebuffer;
    const PixelRect size =
        target ? TextureSize(target) : PixelRect{0, 0, BackBufferWidth(), BackBufferHeight()};
    m_gl.glGenRenderbuffers(1, &renderbuffer);
    if (PlatformStatus s = AllocateDepthStencil(renderbuffer, size.width, size.height); !s) {
        m_gl.glDeleteRenderbuffers(1, &renderbuffer);
        renderbuffer = 0;
        return s;
    }
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   renderbuffer);
    ClearOther(framebuffer, values, size);
    return PlatformStatus::Success();
}

PlatformStatus GlDevice::DoResizeBackBuffer(int width, int height) {
    if (PlatformStatus s = AllocateBackBuffer(width, height); !s) return s;
    if (m_current_framebuffer == m_back_framebuffer) m_target_size = {0, 0, width, height};
    ClearOther(m_back_framebuffer, ClearValues{}, {0, 0, width, height});
    return PlatformStatus::Success();
}

void GlDevice::ClearOther(GLuint framebuffer, const ClearValues& values, const PixelRect& rect) {
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    ClearBound(values, rect);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_current_framebuffer);
}

bool GlDevice::ReadsZero(TextureFormat format, int width, int height) {
    // Storage is read in its own layout: a copy, no conversion.
    const GLenum layout = format == TextureFormat::GreyAlpha8 ? GL_RG : GL_BGRA;
    return Rows_AllZero(static_cast<size_t>(width) * BytesPerPixel(format), height, kZeroCheckStripBytes,
                        [&](int y, int rows, uint8_t* out) {
                            m_gl.glReadPixels(0, y, width, rows, layout, GL_UNSIGNED_BYTE, out);
                        });
}

void GlDevice::ClearBound(const ClearValues& values, const PixelRect& rect) {
    // The scissor bounds the clear (one covering the target is a whole clear to the driver).
    m_gl.glScissor(rect.x, rect.y, rect.width, rect.height);
    GLbitfield mask = 0;
    if (values.planes & kClearColour) {
        ColourFloats c = Unpack(values.colour);
        m_gl.glClearColor(c.r, c.g, c.b, c.a);
        m_gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (values.planes & kClearDepth) {
        m_gl.glClearDepth(values.depth);
        m_gl.glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (values.planes & kClearStencil) {
        m_gl.glClearStencil(values.stencil);
        m_gl.glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    m_gl.glClear(mask);
    ApplyColourWriteMask(m_gl, m_blend.colour_write_mask);
    m_gl.glDepthMask(m_depth_stencil.depth_write);
    m_gl.glStencilMask(m_depth_stencil.stencil_write_mask);
    DoSetScissor(m_scissor);
}

PlatformStatus GlDevice::DoCreateTexture(uint32_t slot, const TextureDesc& desc, const uint8_t* pixels) {
    if (slot >= m_textures.size()) m_textures.resize(slot + 1);
    TextureObjects objects;
    objects.format = desc.format;
    objects.width = desc.width;
    objects.height = desc.height;
    if (desc.render_target) m_gl.glGenFramebuffers(1, &objects.framebuffer);
    // The driver fills new storage with zeros, which makes all of it resident, so a target made
    // without pixels gets its storage only when something must be stored in it: one never drawn
    // into (or only where the device finds nothing would change) costs no memory.
    if (!desc.render_target || pixels) {
        if (PlatformStatus s = MakeColour(objects, pixels); !s) {
            DeleteTextureObjects(objects);
            return s;
        }
    }
    m_textures[slot] = objects;
    return PlatformStatus::Success();
}

void GlDevice::NeedColour(uint32_t slot) {
    // A driver out of memory leaves the target without storage: the draws into it fail as
    // GL errors, which the next present reports.
    if (!m_textures[slot].texture) (void)MakeColour(m_textures[slot], nullptr);
}

GLuint GlDevice::SampledTexture(uint32_t slot) const {
    return m_textures[slot].texture ? m_textures[slot].texture : m_zero_texel;
}

bool GlDevice::TargetUnstored() const {
    return m_target_slot >= 0 && !m_textures[m_target_slot].texture;
}

PlatformStatus GlDevice::MakeColour(TextureObjects& objects, const uint8_t* pixels) {
    m_gl.glGenTextures(1, &objects.texture);
    // The driver fills new storage with zeros or the pixels, which makes all of it resident: the
    // pages left all zero (most of a room-sized target, the clear borders of a ground piece) are
    // handed back and take memory again only where something is stored.
    const size_t bytes = static_cast<size_t>(objects.width) * objects.height * BytesPerPixel(objects.format);
    std::optional<NewMapping> mapping;
    if (bytes >= kStorageMappedApartBytes && AnonymousMemory_BlocksMappedApart()) mapping.emplace(bytes);
    AllocateColour(objects.texture, objects.format, objects.width, objects.height, pixels);
    if (PlatformStatus s = CheckGlError("Texture storage"); !s) {
        m_gl.glDeleteTextures(1, &objects.texture);
        objects.texture = 0;
        return s;
    }
    CountStoredTexels(int64_t{objects.width} * objects.height);
    const GLuint framebuffer = objects.framebuffer != 0 ? objects.framebuffer : m_scratch_framebuffer;
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.texture, 0);
    PlatformStatus status = CheckGlError("Render target storage");
    if (status && m_gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        status = PlatformStatus::Failure("Render target framebuffer is incomplete");
    // Storage made without pixels has undefined contents in OpenGL; the contract says zero. Fresh
    // driver storage mostly is zero already, and a clear would make every page of it resident
    // (a room-sized target of which a corner is ever drawn), so it is cleared only when it is not.
    // It is read with the current target bound for drawing: drawn into, it would first have the
    // driver finish every draw queued before.
    if (status && !pixels) {
        m_gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_current_framebuffer);
        const bool zero = ReadsZero(objects.format, objects.width, objects.height);
        m_gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        if (!zero) ClearBound(ClearValues{}, {0, 0, objects.width, objects.height});
    }
    if (framebuffer == m_scratch_framebuffer)
        m_gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_current_framebuffer);
    if (!status) {
        m_gl.glDeleteTextures(1, &objects.texture);
        objects.texture = 0;
    } else if (mapping) {
        // Nothing but the clear to zero above can be queued into the new storage yet: whatever
        // the rasterizer writes meanwhile leaves the pages handed back reading zero.
        (void)mapping->ReleaseZeroPages();
    }
    return status;
}

void GlDevice::DeleteTextureObjects(TextureObjects& objects) {
    if (objects.texture == m_bound_texture) m_bound_texture = 0;
    if (objects.framebuffer) m_gl.glDeleteFramebuffers(1, &objects.framebuffer);
    if (objects.depth_stencil) m_gl.glDeleteRenderbuffers(1, &objects.depth_stencil);
    if (objects.texture) m_gl.glDeleteTextures(1, &objects.texture);
    objects = {};
}

void GlDevice::DoUpdateTexture(uint32_t slot, const PixelRect& rect, const uint8_t* pixels) {
    NeedColour(slot);
    if (m_bound_texture != m_textures[slot].texture) {
        m_bound_texture = m_textures[slot].texture;
        m_gl.glBindTexture(GL_TEXTURE_2D, m_bound_texture);
    }
    const GLenum layout = m_textures[slot].format == TextureFormat::GreyAlpha8 ? GL_RG : GL_RGBA;
    m_gl.glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, layout, GL_UNSIGNED_BYTE,
                         pixels);
}

void GlDevice::DoDestroyTexture(uint32_t slot) {
    DeleteTextureObjects(m_textures[slot]);
}

void GlDevice::DoSetRenderTarget(TextureHandle target) {
    m_target_slot = target ? static_cast<int>(SlotOf(target)) : -1;
    m_target_size = target ? TextureSize(target) : PixelRect{0, 0, BackBufferWidth(), BackBufferHeight()};
    GLuint framebuffer = target ? m_textures[SlotOf(target)].framebuffer : m_back_framebuffer;
    if (framebuffer != m_current_framebuffer) {
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        m_current_framebuffer = framebuffer;
    }
}

void GlDevice::DoClear(const ClearValues& values, const PixelRect& rect) {
    // A target with no storage has no depth and stencil buffer either; it holds zero colours.
    if (TargetUnstored() && (!(values.planes & kClearColour) || values.colour == 0)) return;
    if (TargetUnstored()) NeedColour(static_cast<uint32_t>(m_target_slot));
    ClearBound(values, rect);
}

void GlDevice::DoSetViewport(const PixelRect& r) {
    m_viewport = r;
    m_gl.glViewport(r.x, r.y, r.width, r.height);
}

void GlDevice::DoSetScissor(const PixelRect& r) {
    m_scissor = r;
    m_gl.glScissor(r.x, r.y, r.width, r.height);
}

void GlDevice::DoSetTransforms(const Transforms& transforms) {
    m_game_matrices = GameShaderMatrices(transforms);
    m_clip_matrix = m_game_matrices[kGameMatrixWorldViewProjection];
    m_world_view = transforms.world_view;
    m_world_view_projection = transforms.world_view_projection;
    ++m_uniform_version;
}

void GlDevice::DoSetBlend(const BlendState& state) {
    m_blend = Blend_WithMaskAsFactors(state);
    SetEnabled(m_gl, GL_BLEND, m_blend.enabled);
    m_gl.glBlendFuncSeparate(ToGl(m_blend.src), ToGl(m_blend.dest), ToGl(m_blend.src_alpha),
                             ToGl(m_blend.dest_alpha));
    ApplyColourWriteMask(m_gl, m_blend.colour_write_mask);
}

void GlDevice::DoSetDepthStencil(const DepthStencilState& state) {
    m_depth_stencil = state;
    SetEnabled(m_gl, GL_DEPTH_TEST, state.depth_test);
    m_gl.glDepthMask(state.depth_write);
    m_gl.glDepthFunc(ToGl(state.depth_func));
    SetEnabled(m_gl, GL_STENCIL_TEST, state.stencil_test);
    m_gl.glStencilFunc(ToGl(state.stencil_func), state.stencil_ref, state.stencil_read_mask);
    m_gl.glStencilOp(ToGl(state.stencil_fail), ToGl(state.stencil_depth_fail), ToGl(state.stencil_pass));
    m_gl.glStencilMask(state.stencil_write_mask);
}

void GlDevice::DoSetRaster(const RasterState& state) {
    m_raster = state;
    m_gl.glPolygonMode(GL_FRONT_AND_BACK, ToGl(state.fill));
    SetEnabled(m_gl, GL_CULL_FACE, state.cull != CullMode::None);
    // With the flipped clip space a triangle clockwise on the target is counter-clockwise in
    // OpenGL's window coordinates, i.e. a front face under the default GL_CCW.
    m_gl.glCullFace(state.cull == CullMode::Clockwise ? GL_FRONT : GL_BACK);
}

void GlDevice::DoSetAlphaTest(const AlphaTestState& state) {
    m_alpha_test = state;
    ++m_uniform_version;
}

void GlDevice::DoSetFog(const FogState& state) {
    m_fog = state;
    ++m_uniform_version;
}

void GlDevice::DoSetSampler(int stage, const SamplerState& state) {
    if (stage == 0)
        m_nearest_stage0 =
            state.mag_filter == TextureFilter::Point && state.min_filter == TextureFilter::Point;
    GLuint sampler = m_samplers[stage];
    m_gl.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ToGl(state.mag_filter));
    m_gl.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, ToGl(state.min_filter));
    m_gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToGl(state.address_u));
    m_gl.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToGl(state.address_v));
}

PlatformStatus GlDevice::DoCreateShader(uint32_t slot, const ShaderSource& source) {
    // A game's shader may compute anything, so none is trusted to the linear path.
    const std::string fragment = GeneralPathFragment(source.fragment);
    PlatformResult<GlProgram> program = BuildGlProgram(m_gl, {source.vertex, fragment});
    if (!program) return program.Status();
    if (slot >= m_user_programs.size()) m_user_programs.resize(slot + 1);
    m_user_programs[slot] = program.Value();
    return PlatformStatus::Success();
}

void GlDevice::DoDestroyShader(uint32_t slot) {
    m_gl.glDeleteProgram(m_user_programs[slot].program);
    if (m_used_program == m_user_programs[slot].program) m_used_program = 0;
    m_user_programs[slot] = {};
}

void GlDevice::DoSetShader(ShaderHandle shader) {
    m_user_program_slot = shader ? static_cast<int>(SlotOf(shader)) : -1;
}

int GlDevice::DoShaderUniformLocation(uint32_t slot, std::string_view name) const {
    const std::string terminated(name);
    return m_gl.glGetUniformLocation(m_user_programs[slot].program, terminated.c_str());
}

void GlDevice::UseUserProgram() {
    const GLuint program = m_user_programs[m_user_program_slot].program;
    if (m_used_program == program) return;
    m_gl.glUseProgram(program);
    m_used_program = program;
}

void GlDevice::DoSetUniform(int location, int components, int count, const float* values) {
    UseUserProgram();
    using Setter = PFNGLUNIFORM1FVPROC;
    const Setter setters[] = {m_gl.glUniform1fv, m_gl.glUniform2fv, m_gl.glUniform3fv, m_gl.glUniform4fv};
    setters[components - 1](location, count, values);
}

void GlDevice::DoSetUniform(int location, int components, int count, const int32_t* values) {
    UseUserProgram();
    using Setter = PFNGLUNIFORM1IVPROC;
    const Setter setters[] = {m_gl.glUniform1iv, m_gl.glUniform2iv, m_gl.glUniform3iv, m_gl.glUniform4iv};
    setters[components - 1](location, count, values);
}

void GlDevice::DoSetStageTexture(int stage, TextureHandle texture) {
    // Made before the stage is chosen: making storage binds it on stage 0.
    if (texture) NeedColour(SlotOf(texture));
    m_gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
    m_gl.glBindTexture(GL_TEXTURE_2D, texture ? m_textures[SlotOf(texture)].texture : 0);
    m_gl.glActiveTexture(GL_TEXTURE0);
}

void GlDevice::UploadUniforms(GlProgram& p) {
    if (p.world_view_projection >= 0)
        m_gl.glUniformMatrix4fv(p.world_view_projection, 1, GL_FALSE, m_clip_matrix.m);
    if (p.world_view >= 0) m_gl.glUniformMatrix4fv(p.world_view, 1, GL_FALSE, m_world_view.m);
    if (p.texture >= 0) m_gl.glUniform1i(p.texture, 0);
    // Passes when the alpha byte exceeds the reference: alpha >= (reference + 1) / 255, with
    // half a step of margin against rounding.
    if (p.alpha_reference >= 0)
        m_gl.glUniform1f(p.alpha_reference, (static_cast<float>(m_alpha_test.reference) + 0.5f) / 255.0f);
    if (p.fog_colour >= 0) {
        ColourFloats c = Unpack(m_fog.colour);
        m_gl.glUniform4f(p.fog_colour, c.r, c.g, c.b, 1.0f);
    }
    if (p.fog_range >= 0) {
        // An empty range fogs everything at or beyond its start completely.
        float range = m_fog.end - m_fog.start;
        m_gl.glUniform2f(p.fog_range, m_fog.start, range > 0.0f ? 1.0f / range : 1e30f);
    }
    UploadGameUniforms(m_gl, p.game, m_game_matrices);
    p.uploaded_version = m_uniform_version;
}

void GlDevice::DoDraw(PrimitiveKind kind, VertexFormat format, const void* vertices, int count,
                      TextureHandle texture) {
    if (TargetUnstored()) NeedColour(static_cast<uint32_t>(m_target_slot));
    if (texture && m_user_program_slot >= 0) NeedColour(SlotOf(texture));
    const bool untinted = texture && m_user_program_slot < 0 &&
                          AllOpaqueWhite(static_cast<const SpriteVertex*>(vertices), count);
    // The software rasteriser's 8-bit linear path copies texels exactly, one for one or each to
    // a whole block of pixels sampled nearest, but it filters, tints, rounds computed colours and
    // masks in its own steps: every other draw takes the general path.
    const std::span<const SpriteVertex> sprites(static_cast<const SpriteVertex*>(vertices),
                                                static_cast<size_t>(texture ? count : 0));
    const std::optional<TexelScale> scale =
        untinted && !m_alpha_test.enabled && !m_fog.enabled && m_blend.colour_write_mask == kWriteAll
            ? Draw_WholeTexelScale(sprites, m_clip_matrix, m_viewport, TextureSize(texture))
            : std::nullopt;
    const bool one_for_one = scale && scale->scale_x == 1 && scale->scale_y == 1;
    m_drawn_by_blit = one_for_one && BlitTexelCopy(kind, sprites, texture, scale->shift);
    if (m_drawn_by_blit) return;
    const bool linear_exact = one_for_one || (scale && m_nearest_stage0);
    const unsigned features = (texture ? kBuiltinTextured : 0u) | (untinted ? kBuiltinUntinted : 0u) |
                              (m_alpha_test.enabled ? kBuiltinAlphaTest : 0u) |
                              (m_fog.enabled ? kBuiltinFog : 0u) | (linear_exact ? 0u : kBuiltinGeneralPath) |
                              (!linear_exact && KeepsWAtOne(m_clip_matrix) ? kBuiltinAffine : 0u);
    m_drawn_features = features;
    GlProgram& program =
        m_user_program_slot >= 0 ? m_user_programs[m_user_program_slot] : m_builtin_programs[features];
    if (m_used_program != program.program) {
        m_gl.glUseProgram(program.program);
        m_used_program = program.program;
    }
    if (program.uploaded_version != m_uniform_version) UploadUniforms(program);
    if (texture && SampledTexture(SlotOf(texture)) != m_bound_texture) {
        m_bound_texture = SampledTexture(SlotOf(texture));
        m_gl.glBindTexture(GL_TEXTURE_2D, m_bound_texture);
    }
    const GLuint vertex_array = m_vertex_arrays[static_cast<int>(format)];
    if (vertex_array != m_bound_vertex_array) {
        m_gl.glBindVertexArray(vertex_array);
        m_bound_vertex_array = vertex_array;
    }
    const size_t stride = format == VertexFormat::Sprite ? sizeof(SpriteVertex) : sizeof(ColourVertex);
    const size_t bytes = stride * static_cast<size_t>(count);
    size_t offset = (m_vertex_buffer_offset + kVertexOffsetAlignment - 1) / kVertexOffsetAlignment *
                    kVertexOffsetAlignment;
    if (offset + bytes > kVertexBufferBytes) {
        // Orphaning hands the old storage to the driver, so this write never waits for earlier draws.
        m_gl.glBufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    m_gl.glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                         vertices);
    const GLint first = static_cast<GLint>(offset / stride);
    const std::span<const float> normals = VertexNormals(count);
    if (!normals.empty()) m_normal_stream.Feed(m_gl, normals, first, m_vertex_buffer);
    m_gl.glDrawArrays(ToGl(kind), first, count);
    if (!normals.empty()) m_normal_stream.Stop(m_gl);
    m_vertex_buffer_offset = offset + bytes;
}

bool GlDevice::BlitTexelCopy(PrimitiveKind kind, std::span<const SpriteVertex> vertices,
                             TextureHandle texture, const TexelShift& shift) {
    const TextureObjects& source = m_textures[SlotOf(texture)];
    // A grey texture's swizzle applies to sampling only.
    // A source with no storage yet has no framebuffer to copy from: it is drawn, sampling zero.
    if (m_blend.enabled || m_depth_stencil.depth_test || m_depth_stencil.stencil_test ||
        !(m_raster == RasterState{}) || source.format != TextureFormat::Rgba8 || !source.texture)
        return false;
    const std::optional<std::array<SpriteVertex, 6>> six = Draw_TwoTriangles(kind, vertices);
    if (!six) return false;
    const std::optional<PixelRect> cover = Draw_RectangleCover(
        *six, {m_world_view_projection, m_viewport, m_scissor, m_target_size.width, m_target_size.height});
    if (!cover) return false;
    if (PixelRect_IsEmpty(*cover)) return true;
    // Texels beyond the texture would be sampled clamped or wrapped; a blit has none there.
    const PixelRect from{cover->x - shift.x, cover->y - shift.y, cover->width, cover->height};
    if (PixelRect_Intersect(from, TextureSize(texture)) != from) return false;
    const GLuint framebuffer = source.framebuffer != 0 ? source.framebuffer : m_scratch_framebuffer;
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == m_scratch_framebuffer)
        m_gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source.texture,
                                    0);
    // Unscissored, a blit of one size between targets of one layout is a copy of memory to the
    // driver; the cover is within the scissor already.
    m_gl.glDisable(GL_SCISSOR_TEST);
    m_gl.glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, cover->x, cover->y,
                           cover->x + cover->width, cover->y + cover->height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
    m_gl.glEnable(GL_SCISSOR_TEST);
    if (framebuffer == m_scratch_framebuffer)
        m_gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_current_framebuffer);
    return true;
}

void GlDevice::DoReadPixels(const PixelRect& rect, uint8_t* out) {
    if (TargetUnstored()) {
        std::fill_n(out, static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 4, uint8_t{0});
        return;
    }
    m_gl.glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

void GlDevice::DoReadTexturePixels(uint32_t slot, const PixelRect& rect, uint8_t* out) {
    // Only the read binding changes, so the current target keeps drawing. A texture of no
    // framebuffer of its own is read through the scratch framebuffer, detached again after.
    const TextureObjects& objects = m_textures[slot];
    if (!objects.texture) {
        std::fill_n(out, static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height) * 4, uint8_t{0});
        return;
    }
    const GLuint framebuffer = objects.framebuffer != 0 ? objects.framebuffer : m_scratch_framebuffer;
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == m_scratch_framebuffer)
        m_gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.texture,
                                    0);
    const bool grey = objects.format == TextureFormat::GreyAlpha8;
    m_gl.glReadPixels(rect.x, rect.y, rect.width, rect.height, grey ? GL_RG : GL_RGBA, GL_UNSIGNED_BYTE, out);
    if (framebuffer == m_scratch_framebuffer)
        m_gl.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_current_framebuffer);
    if (grey) ExpandGreyAlpha(out, static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
}

PlatformStatus GlDevice::DoSetSwapInterval(int32_t blanks) {
    return m_context->SetSwapInterval(blanks);
}

void GlDevice::DoFinish() {
    m_gl.glFinish();
}

std::string GlDevice::DoLastDrawPath() const {
    // A game's shader always takes the general path.
    if (m_user_program_slot >= 0) return "game-shader";
    if (m_drawn_by_blit) return "blit";
    std::string path = (m_drawn_features & kBuiltinGeneralPath) ? "general" : "linear";
    if (m_drawn_features & kBuiltinTextured)
        path += (m_drawn_features & kBuiltinUntinted) ? "+texture" : "+tinted";
    if (m_drawn_features & kBuiltinAlphaTest) path += "+alpha-test";
    if (m_drawn_features & kBuiltinFog) path += "+fog";
    return path;
}

PlatformStatus GlDevice::DoPresent() {
    if (m_context->HasWindow()) {
        int width = 0, height = 0;
        m_context->DrawableSize(&width, &height);
        m_gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_back_framebuffer);
        m_gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        m_gl.glDisable(GL_SCISSOR_TEST);
        // Row 0 of the back buffer is the top row; the window's is the bottom one.
        const bool same_size = width == BackBufferWidth() && height == BackBufferHeight();
        m_gl.glBlitFramebuffer(0, 0, BackBufferWidth(), BackBufferHeight(), 0, height, width, 0,
                               GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
        m_gl.glEnable(GL_SCISSOR_TEST);
        m_context->SwapBuffers();
        m_gl.glBindFramebuffer(GL_FRAMEBUFFER, m_current_framebuffer);
    } else {
        m_gl.glFlush();
    }
    return CheckGlError("Present");
}

void GlDevice::DoReleaseCompilerMemory() {
    (void)LibraryCode_Release(kShaderCompilerLibrary);
}

} // namespace vornak::gpu
