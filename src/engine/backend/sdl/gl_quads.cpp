#include "engine/backend/sdl/gl_quads.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace lk::sdl {

namespace {

// Quads in the static index buffer: 16,384 quads are 65,536 vertices, the most 16-bit indices reach.
constexpr int kQuadsPerChunk = 16384;
constexpr int kVerticesPerChunk = kQuadsPerChunk * 4;

// GLSL that compiles as desktop GLSL 1.10 and as GLSL ES 1.00.
const char* kVertexShader = R"(
#ifdef GL_ES
precision highp float;
#endif
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec4 uXform;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_Position = vec4(aPos * uXform.xy + uXform.zw, 0.0, 1.0);
  vColor = aColor;
  vUv = aUv;
}
)";

// Two fragment programs, as plain as the driver's own: the simplest shaders keep a software rasteriser on
// its fast paths.
const char* kTexturedShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Square, axis-aligned sprites as point sprites: one vertex and one primitive each instead of two
// triangles, which a software rasteriser sets up and shades block by block (the blocks along a quad's
// diagonal twice). Where a point covers, it samples at the same texture coordinates the quad would.
// gl_PointCoord needs desktop GLSL 1.20 (GLSL ES 1.00 has it too, under "#version 100").
const char* kPointVertexShader = R"(
#version 120
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec4 aUvRect;
attribute float aSize;
uniform vec4 uXform;
varying vec4 vColor;
varying vec4 vUvRect;
void main() {
  gl_Position = vec4(aPos * uXform.xy + uXform.zw, 0.0, 1.0);
  gl_PointSize = aSize;
  vColor = aColor;
  vUvRect = aUvRect;
}
)";

const char* kPointShader = R"(
#version 120
uniform sampler2D uTexture;
varying vec4 vColor;
varying vec4 vUvRect;
void main() {
  gl_FragColor = texture2D(uTexture, vUvRect.xy + gl_PointCoord * vUvRect.zw) * vColor;
}
)";

const char* kColourShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 vColor;
varying vec2 vUv;
void main() {
  gl_FragColor = vColor;
}
)";

enum Attribute : GLuint { kPos = 0, kColor = 1, kUv = 2, kUvRect = 2, kSize = 3 };

// GL 2.0 enables of the compatibility profile SDL's driver runs in.
constexpr GLenum kProgramPointSize = 0x8642;  // GL_VERTEX_PROGRAM_POINT_SIZE
constexpr GLenum kPointSprite = 0x8861;       // GL_POINT_SPRITE
constexpr GLenum kPointSizeRange = 0x846E;    // GL_ALIASED_POINT_SIZE_RANGE

// Whether the quad (corners top-left, top-right, bottom-right, bottom-left, as the engine adds them) draws
// the same as a point: an unrotated square on whole pixels, its texture rectangle unrotated, one colour,
// no larger than the driver's points, and wholly inside the area (the target, cut to the clip): GL clips a
// point by its centre only, and Mesa's software rasteriser scissors a point crossing the clip's edge a row
// off from the triangles.
bool IsPointQuad(const Vertex* q, const RectF& area, float maxSize) {
  const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
  const float size = b.x - a.x;
  if (!(size >= 1 && size <= maxSize) || d.y - a.y != size || a.y != b.y || c.y != d.y || a.x != d.x ||
      b.x != c.x)
    return false;
  if (std::floor(a.x) != a.x || std::floor(a.y) != a.y || std::floor(size) != size) return false;
  if (a.u != d.u || b.u != c.u || a.v != b.v || c.v != d.v) return false;
  const auto colour = [](const Vertex& v) {
    uint32_t x = 0;
    std::memcpy(&x, &v.r, 4);
    return x;
  };
  if (colour(a) != colour(b) || colour(a) != colour(c) || colour(a) != colour(d)) return false;
  return a.x >= area.x && a.y >= area.y && a.x + size <= area.x + area.w && a.y + size <= area.y + area.h;
}

// A texture's GL name is kept in its SDL user data, offset by one so that 0 means never looked up and
// ~0 means SDL's texture is not a plain 2D texture of its own size.
constexpr uintptr_t kNotUsable = ~uintptr_t{0};

}  // namespace

// The GL entry points, fetched from the driver SDL loaded.
#define LK_GL_FUNCTIONS(X)                                     \
  X(decltype(&::glGetIntegerv), GetIntegerv)                   \
  X(decltype(&::glGetFloatv), GetFloatv)                       \
  X(decltype(&::glGetString), GetString)                       \
  X(decltype(&::glPushAttrib), PushAttrib)                     \
  X(decltype(&::glPopAttrib), PopAttrib)                       \
  X(decltype(&::glPushClientAttrib), PushClientAttrib)         \
  X(decltype(&::glPopClientAttrib), PopClientAttrib)           \
  X(decltype(&::glDisableClientState), DisableClientState)     \
  X(decltype(&::glEnable), Enable)                             \
  X(decltype(&::glDisable), Disable)                           \
  X(decltype(&::glViewport), Viewport)                         \
  X(decltype(&::glScissor), Scissor)                           \
  X(decltype(&::glBindTexture), BindTexture)                   \
  X(decltype(&::glDrawElements), DrawElements)                 \
  X(decltype(&::glDrawArrays), DrawArrays)                     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)

struct GlQuads::Gl {
#define LK_GL_MEMBER(type, name) type name = nullptr;
  LK_GL_FUNCTIONS(LK_GL_MEMBER)
#undef LK_GL_MEMBER
  /// Fetches every entry point; false when one is missing.
  bool Load() {
    bool ok = true;
#define LK_GL_LOAD(type, name)                                      \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
  ok = ok && name != nullptr;
    LK_GL_FUNCTIONS(LK_GL_LOAD)
#undef LK_GL_LOAD
    return ok;
  }
};

unsigned GlQuads::Compile(unsigned kind, const char* source) {
  const Gl& gl = *gl_;
  const GLuint shader = gl.CreateShader(kind);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    gl.GetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
    log::Warning(std::string("GL sprite shader does not compile, drawing through SDL: ") + info,
                 log::Channel::General);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool GlQuads::Link(const char* vertexSource, const char* fragmentSource, Program& out) {
  const Gl& gl = *gl_;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!fs) {
    if (vs) gl.DeleteShader(vs);
    return false;
  }
  out.name = gl.CreateProgram();
  gl.AttachShader(out.name, vs);
  gl.AttachShader(out.name, fs);
  gl.BindAttribLocation(out.name, kPos, "aPos");
  gl.BindAttribLocation(out.name, kColor, "aColor");
  gl.BindAttribLocation(out.name, kUv, "aUv");
  gl.BindAttribLocation(out.name, kUvRect, "aUvRect");
  gl.BindAttribLocation(out.name, kSize, "aSize");
  gl.LinkProgram(out.name);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = 0;
  gl.GetProgramiv(out.name, GL_LINK_STATUS, &linked);
  if (!linked) {
    char text[512] = {};
    gl.GetProgramInfoLog(out.name, sizeof text - 1, nullptr, text);
    log::Warning(std::string("GL sprite program does not link, drawing through SDL: ") + text,
                 log::Channel::General);
    return false;
  }
  out.xform = gl.GetUniformLocation(out.name, "uXform");
  gl.UseProgram(out.name);
  const GLint sampler = gl.GetUniformLocation(out.name, "uTexture");
  if (sampler >= 0) gl.Uniform1i(sampler, 0);
  return true;
}

std::unique_ptr<GlQuads> GlQuads::Create(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
    return nullptr;
  std::unique_ptr<GlQuads> q(new GlQuads());
  if (!q->Init(renderer)) return nullptr;
  log::Info("sprites draw through our GL program", log::Channel::General);
  return q;
}

bool GlQuads::Init(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_RenderFlush(renderer_);  // SDL's context is current after its queue ran
  if (!SDL_GL_GetCurrentContext()) return false;
  gl_ = std::make_unique<Gl>();
  if (!gl_->Load()) {
    log::Info("the GL driver lacks shaders or buffers; sprites draw through SDL", log::Channel::General);
    return false;
  }
  const Gl& gl = *gl_;
  GLint previousProgram = 0, previousArray = 0, previousElements = 0;
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousArray);
  gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &previousElements);
  const bool linked =
      Link(kVertexShader, kTexturedShader, programs_[1]) && Link(kVertexShader, kColourShader, programs_[0]);
  if (linked) {
    GLfloat range[2] = {0, 0};
    gl.GetFloatv(kPointSizeRange, range);
    // Without point sprites every quad draws as two triangles.
    if (range[1] >= 2 && Link(kPointVertexShader, kPointShader, programs_[2])) maxPointSize_ = range[1];
  }
  gl.UseProgram(static_cast<GLuint>(previousProgram));
  if (!linked) return false;

  std::vector<uint16_t> quads(static_cast<size_t>(kQuadsPerChunk) * 6);
  for (int q = 0; q < kQuadsPerChunk; ++q) {
    const auto b = static_cast<uint16_t>(q * 4);
    const uint16_t idx[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                             b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
    std::memcpy(&quads[static_cast<size_t>(q) * 6], idx, sizeof idx);
  }
  GLuint buffers[4] = {};
  gl.GenBuffers(4, buffers);
  vertexBuffer_ = buffers[0];
  quadIndices_ = buffers[1];
  indexBuffer_ = buffers[2];
  pointBuffer_ = buffers[3];
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)),
                quads.data(), GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(previousElements));
  gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousArray));
  return true;
}

GlQuads::~GlQuads() {
  if (!gl_ || !programs_[1].name) return;
  SDL_RenderFlush(renderer_);
  if (!SDL_GL_GetCurrentContext()) return;
  const GLuint buffers[4] = {vertexBuffer_, quadIndices_, indexBuffer_, pointBuffer_};
  gl_->DeleteBuffers(4, buffers);
  for (const Program& p : programs_)
    if (p.name) gl_->DeleteProgram(p.name);
}

unsigned GlQuads::TextureName(SDL_Texture* texture) {
  auto cached = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (cached == 0) {
    // SDL binds the texture and forgets it again: its cache then holds no texture, the GL state no
    // enabled texturing, and the binding tells the name.
    float texW = 0, texH = 0;
    GLint name = 0;
    if (SDL_GL_BindTexture(texture, &texW, &texH) == 0) {
      gl_->GetIntegerv(GL_TEXTURE_BINDING_2D, &name);
      SDL_GL_UnbindTexture(texture);
    }
    cached = name > 0 && texW == 1.0f && texH == 1.0f ? static_cast<uintptr_t>(name) + 1 : kNotUsable;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(cached));
  }
  return cached == kNotUsable ? 0 : static_cast<unsigned>(cached - 1);
}

bool GlQuads::Draw(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, const Target& target, const RectF* clip) {
  if (vertexCount <= 0 || indexCount <= 0 || target.width <= 0 || target.height <= 0) return true;
  // The engine's quads index as 0 1 2 0 2 3, four vertices apart: the static buffer serves them.
  bool quads = vertexCount % 4 == 0 && indexCount == vertexCount / 4 * 6;
  for (int q = 0, i = 0; quads && i < indexCount; ++q, i += 6) {
    const int b = q * 4;
    quads = indices[i] == b && indices[i + 1] == b + 1 && indices[i + 2] == b + 2 && indices[i + 3] == b &&
            indices[i + 4] == b + 2 && indices[i + 5] == b + 3;
  }
  if (!quads && vertexCount > kVerticesPerChunk) return false;
  SDL_RenderFlush(renderer_);  // what SDL queued before draws first
  const GLuint name = texture ? TextureName(texture) : 0;
  if (texture && !name) return false;
  const Gl& gl = *gl_;

  GLint previousProgram = 0;
  gl.GetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  gl.PushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT | GL_TEXTURE_BIT);
  gl.PushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  // SDL draws from client-side arrays; none of them may be read by this draw.
  gl.DisableClientState(GL_VERTEX_ARRAY);
  gl.DisableClientState(GL_COLOR_ARRAY);
  gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.Viewport(target.x, target.y, target.width, target.height);
  if (clip) {
    const int cx = static_cast<int>(clip->x), cy = static_cast<int>(clip->y);
    const int cw = static_cast<int>(clip->w + 0.5f), ch = static_cast<int>(clip->h + 0.5f);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(target.x + cx, target.flipY ? target.y + target.height - cy - ch : target.y + cy, cw, ch);
  } else {
    gl.Disable(GL_SCISSOR_TEST);
  }
  // Target pixels (y down) to clip space.
  const float sx = 2.0f / static_cast<float>(target.width), sy = 2.0f / static_cast<float>(target.height);
  const auto place = [&](const Program& program) {
    gl.UseProgram(program.name);
    if (target.flipY)
      gl.Uniform4f(program.xform, sx, -sy, -1.0f, 1.0f);
    else
      gl.Uniform4f(program.xform, sx, sy, -1.0f, -1.0f);
  };
  const bool points = quads && texture && pointsOn_ && maxPointSize_ > 0 &&
                      FindPointRuns(vertices, vertexCount, target, clip);
  if (points) place(programs_[2]);
  place(programs_[texture ? 1 : 0]);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, name);

  gl.EnableVertexAttribArray(kPos);
  gl.EnableVertexAttribArray(kColor);
  gl.EnableVertexAttribArray(kUv);
  if (!points || runs_.size() > 1) {
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(vertexCount) * sizeof(Vertex)),
                  vertices, GL_STREAM_DRAW);
  }
  if (points)
    DrawRuns();
  else
    DrawChunks(0, vertexCount, indices, indexCount, quads);
  gl.DisableVertexAttribArray(kPos);
  gl.DisableVertexAttribArray(kColor);
  gl.DisableVertexAttribArray(kUv);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  gl.BindBuffer(GL_ARRAY_BUFFER, 0);

  gl.UseProgram(static_cast<GLuint>(previousProgram));
  gl.PopClientAttrib();
  gl.PopAttrib();
  return true;
}

bool GlQuads::FindPointRuns(const Vertex* vertices, int vertexCount, const Target& target,
                            const RectF* clip) {
  runs_.clear();
  points_.clear();
  RectF area{0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
  if (clip) {
    // The scissored pixels, as Draw sets them.
    const auto cx = static_cast<float>(static_cast<int>(clip->x)),
               cy = static_cast<float>(static_cast<int>(clip->y));
    const float x0 = std::max(0.0f, cx), y0 = std::max(0.0f, cy);
    const float x1 = std::min(area.w, cx + static_cast<float>(static_cast<int>(clip->w + 0.5f)));
    const float y1 = std::min(area.h, cy + static_cast<float>(static_cast<int>(clip->h + 0.5f)));
    area = {x0, y0, x1 - x0, y1 - y0};
  }
  const int quadCount = vertexCount / 4;
  for (int q = 0; q < quadCount; ++q) {
    const Vertex* v = vertices + q * 4;
    const bool point = IsPointQuad(v, area, maxPointSize_);
    if (runs_.empty() || runs_.back().points != point) runs_.push_back({point, q, 0});
    ++runs_.back().quads;
    if (!point) continue;
    const float size = v[1].x - v[0].x;
    PointSprite s;
    s.x = v[0].x + size / 2;
    s.y = v[0].y + size / 2;
    std::memcpy(&s.r, &v[0].r, 4);
    // A point's texture coordinates run from its top row down in GL's window space: on a target whose
    // rows run top-down that is the picture's bottom row.
    s.u = v[0].u;
    s.du = v[1].u - v[0].u;
    s.v = target.flipY ? v[0].v : v[3].v;
    s.dv = target.flipY ? v[3].v - v[0].v : v[0].v - v[3].v;
    s.size = size;
    points_.push_back(s);
  }
  return !points_.empty();
}

void GlQuads::DrawRuns() {
  const Gl& gl = *gl_;
  gl.Enable(kProgramPointSize);
  gl.Enable(kPointSprite);
  gl.BindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points_.size() * sizeof(PointSprite)),
                points_.data(), GL_STREAM_DRAW);
  int firstPoint = 0;
  for (const Run& run : runs_) {
    if (!run.points) {
      gl.UseProgram(programs_[1].name);
      gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
      DrawChunks(run.first * 4, run.quads * 4, nullptr, run.quads * 6, true);
      continue;
    }
    gl.UseProgram(programs_[2].name);
    gl.BindBuffer(GL_ARRAY_BUFFER, pointBuffer_);
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    const auto stride = static_cast<GLsizei>(sizeof(PointSprite));
    gl.VertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PointSprite, x)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(PointSprite, r)));
    gl.VertexAttribPointer(kUvRect, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(PointSprite, u)));
    gl.VertexAttribPointer(kSize, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(PointSprite, size)));
    gl.EnableVertexAttribArray(kSize);
    gl.DrawArrays(GL_POINTS, firstPoint, run.quads);
    gl.DisableVertexAttribArray(kSize);
    firstPoint += run.quads;
    ++draws_;
    ++pointDraws_;
  }
}

void GlQuads::DrawChunks(int firstVertex, int vertexCount, const int* indices, int indexCount, bool quads) {
  const Gl& gl = *gl_;
  auto point = [&](int firstVertex) {
    const auto base = static_cast<size_t>(firstVertex) * sizeof(Vertex);
    const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    gl.VertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
  };
  if (quads) {
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    for (int first = 0; first < vertexCount; first += kVerticesPerChunk) {
      const int count = std::min(kVerticesPerChunk, vertexCount - first);
      point(firstVertex + first);
      gl.DrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
      ++draws_;
    }
    return;
  }
  // Other triangles (nine-slice pictures, meshes) stream their own 16-bit indices.
  shortIndices_.resize(static_cast<size_t>(indexCount));
  for (int i = 0; i < indexCount; ++i) {
    const int v = indices[i];
    shortIndices_[static_cast<size_t>(i)] = static_cast<uint16_t>(v >= 0 && v < vertexCount ? v : 0);
  }
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(uint16_t)),
                shortIndices_.data(), GL_STREAM_DRAW);
  point(0);
  gl.DrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
  ++draws_;
}

}  // namespace lk::sdl
