#include "engine/render/GlRenderBackend.h"

#include "engine/render/GlApi.h"

#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

// --- shaders ------------------------------------------------------------------------------

// A build of the lit programs: for the frame's set of lights (their kinds in order:
// 'D'irectional, 'S'pot, 'P'oint), for lit or unlit materials, for lit surfaces that receive
// the occlusion map's shade, and for flat meshes, whose every triangle has one normal. On a
// flat triangle ambient and directional light are the same at every pixel, so its build sums
// them once per vertex and the software renderer does not do it again for each pixel; spot
// and point lights, which change across a face, stay per pixel.
struct LitBuild {
    std::string kinds;
    bool lit = true;
    bool occluded = false;
    bool flat = false;

    bool hasNear() const { return kinds.find_first_of("SP") != std::string::npos; }
    bool needsWorld() const { return lit && (occluded || hasNear()); }
    bool needsNormal() const { return lit && (!flat || hasNear()); }
    bool vertexLight() const { return lit && flat; }
    std::string key() const {
        if (!lit) return "U";
        return std::string(occluded ? "O" : "L") + (flat ? "f" : "") + kinds;
    }
};

// The lights' uniforms, as both stages declare them.
const char* kLightUniforms = R"(uniform vec3 uAmbient;
uniform vec4 uLightPos[8];    // xyz position, w kind: 0 directional, 1 spot, 2 point
uniform vec4 uLightDir[8];    // xyz direction the light shines to, w range
uniform vec3 uLightColor[8];  // colour times intensity
uniform vec2 uLightCone[8];   // spot: cosines of the outer and the inner half-angle
)";

// The light of the directional lights, summed into `light` for the normal `n`.
std::string directionalTerms(const std::string& kinds) {
    std::string s;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != 'D') continue;
        const std::string k = "[" + std::to_string(i) + "]";
        s += "    light += uLightColor" + k + " * max(dot(n, -uLightDir" + k + ".xyz), 0.0) * 1.0;\n";
    }
    return s;
}

std::string litVertex(const LitBuild& b) {
    std::string s = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // one per instance, locations 3 to 6
uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // xy scale, zw offset
out vec2 vUv;
)";
    if (b.needsWorld()) s += "out vec3 vWorld;\n";
    if (b.needsNormal()) s += "out vec3 vNormal;\n";
    if (b.vertexLight()) s += std::string(kLightUniforms) + "out vec3 vLight;\n";
    s += "void main() {\n    vec4 world = aModel * vec4(aPos, 1.0);\n";
    if (b.needsWorld()) s += "    vWorld = world.xyz;\n";
    if (b.lit) s += "    vec3 normal = transpose(inverse(mat3(aModel))) * aNormal;\n";
    if (b.needsNormal()) s += "    vNormal = normal;\n";
    if (b.vertexLight()) {
        s += "    vec3 n = normalize(normal);\n    vec3 light = uAmbient;\n" + directionalTerms(b.kinds) +
             "    vLight = light;\n";
    }
    s += "    vUv = aUv * uUvTransform.xy + uUvTransform.zw;\n    gl_Position = uViewProj * world;\n}\n";
    return s;
}

// The share of its light a surface keeps by the occlusion map's cover where it stands (see
// OcclusionMap): the map is read smoothly between its texels, and the shade grows from the
// fade start to the fade end of cover.
std::string occlusionShade() {
    return "    float cover = texture(uOcclusion, (vWorld.xy - uOcclusionRect.xy) * uOcclusionRect.zw).r;\n"
           "    c *= 1.0 - uOcclusionShade.x * smoothstep(uOcclusionShade.y, uOcclusionShade.z, cover);\n";
}

// The lit fragment shader is written for its build, so the software renderer runs no loop and
// no branch per pixel: the sums are the same, term by term, as a loop over the lights would
// make. Only surfaces that receive occlusion read the occlusion map, so every other surface
// pays nothing for it.
std::string litFragment(const LitBuild& b) {
    std::string s = "#version 330 core\n";
    s += "in vec2 vUv;\n";
    if (b.needsWorld()) s += "in vec3 vWorld;\n";
    if (b.needsNormal()) s += "in vec3 vNormal;\n";
    if (b.vertexLight()) s += "in vec3 vLight;\n";
    s += std::string(kLightUniforms) + R"(uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uOcclusion;
uniform vec4 uOcclusionRect;  // xy the map's lower-left corner, zw one over its size
uniform vec3 uOcclusionShade; // depth, fade start, fade end
out vec4 oColor;
void main() {
    vec4 base = texture(uTex, vUv) * uColor;
    vec3 c = base.rgb;
)";
    if (b.lit) {
        if (b.needsNormal()) s += "    vec3 n = normalize(vNormal);\n";
        s += b.vertexLight() ? "    vec3 light = vLight;\n" : "    vec3 light = uAmbient;\n";
        for (size_t i = 0; i < b.kinds.size(); ++i) {
            const std::string k = "[" + std::to_string(i) + "]";
            if (b.kinds[i] == 'D') {
                if (!b.vertexLight()) {
                    s += "    light += uLightColor" + k + " * max(dot(n, -uLightDir" + k + ".xyz), 0.0) * 1.0;\n";
                }
                continue;
            }
            s += "    {\n        vec3 d = uLightPos" + k + ".xyz - vWorld;\n        float dist = length(d);\n"
                 "        vec3 toLight = d / max(dist, 1e-4);\n"
                 "        float fall = clamp(1.0 - dist / max(uLightDir" + k + ".w, 1e-4), 0.0, 1.0);\n"
                 "        float att = fall * fall;\n";
            if (b.kinds[i] == 'S') {
                s += "        att *= smoothstep(uLightCone" + k + ".x, uLightCone" + k + ".y, dot(-toLight, uLightDir" + k +
                     ".xyz));\n";
            }
            s += "        light += uLightColor" + k + " * max(dot(n, toLight), 0.0) * att;\n    }\n";
        }
        s += "    c *= light;\n";
        if (b.occluded) s += occlusionShade();
    }
    s += "    oColor = vec4(c + uEmission, base.a);\n}\n";
    return s;
}

// Positions arrive in world space, since drawBillboards turns the quads towards the camera itself;
// there is no model matrix.
const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

// Pixels map to the clip range -1 to 1: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 =
// -0.5.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;  // screen pixels, origin lower left
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * uColor; }
)";

GLuint compile(GLenum kind, const char* glsl, std::string* error) {
    const std::string text = gl::shaderSource(glsl);
    const char* src = text.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds both stages and links them. Each failing path deletes what was made before it and returns
// 0, so the caller has nothing to clean up.
GLuint program(const char* vs, const char* fs, std::string* error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader marked for deletion lives on while it is attached, so the program becomes the only
    // owner and deleting it frees both stages.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        *error = std::string("shader program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// --- GPU-side resources -------------------------------------------------------------------

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    bool flat = false;  // every triangle has one normal at its three corners
    // Of each sub-mesh, the number of indices that come first in the uploaded index buffer:
    // its triangles that face the camera's way (-z), in their order; the rest follow in theirs.
    std::vector<uint32_t> facing;
    // Of each sub-mesh's facing triangles, the most texture lengths one unit of the mesh spans
    // in any direction (how densely their texture lies on them).
    std::vector<float> facingDensity;
    uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint tex = 0;
    uint64_t version = 0;
    // Tells whether the smaller levels belong to the current picture; an upload resets it.
    bool mipmapped = false;
    uint64_t lastUsed = 0;
};

struct TextEntry {
    // Only the CPU-side picture lives here. Its GPU copy is an ordinary entry in textures, with a
    // use time of its own.
    std::shared_ptr<Texture> texture;
    uint64_t lastUsed = 0;
};

// An off-screen image to draw into: colour, and depth for the 3D pass.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    bool withDepth = false;

    // Makes the image match the request, and does nothing when it already does, so it can be
    // called each frame. A rebuild leaves this framebuffer bound, so the caller must bind the one
    // it wants afterwards.
    void ensure(int w, int h, int s, bool depthToo) {
        if (fbo && w == width && h == height && s == samples && depthToo == withDepth) return;
        release();
        width = w;
        height = h;
        samples = s;
        withDepth = depthToo;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // A sample count of 0 gives plain single-sampled storage, so one path serves both kinds of
        // image.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (depthToo) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::log("GlRenderBackend: an off-screen image of " + std::to_string(w) + "x" +
                       std::to_string(h) + " is incomplete");
        }
    }
    // Zeroing the names makes a second call harmless and makes the next ensure rebuild, even at
    // the same size. There is no destructor doing this: the owner has to call it while the context
    // exists.
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

void blit(GLuint from, int fw, int fh, GLuint to, int tw, int th) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // OpenGL resolves a multisampled image only between rectangles of equal size. Resolving and
    // scaling therefore take two blits, and linear filtering is used only when the size changes.
    glBlitFramebuffer(0, 0, fw, fh, 0, 0, tw, th, GL_COLOR_BUFFER_BIT,
                      (fw == tw && fh == th) ? GL_NEAREST : GL_LINEAR);
}

constexpr uint64_t kEvictAfterFrames = 300;

// A rectangle in screen pixels: lower-left and upper-right corners.
struct ScreenRect {
    float x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    ScreenRect clip(const ScreenRect& r) const {
        return {std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
    }
};

// The most opaque interface pictures a frame looks behind (a few cover the screen at most).
constexpr size_t kMaxCovers = 16;

// Whether `r` lies wholly inside the union of `cover`, from its `from`th rectangle on: what of
// `r` the first rectangle it meets leaves over (up to four pieces) must lie inside the rest.
bool coveredBy(const ScreenRect& r, const std::vector<ScreenRect>& cover, size_t from = 0) {
    if (r.empty()) return true;
    for (size_t i = from; i < cover.size(); ++i) {
        const ScreenRect& c = cover[i];
        if (c.x0 >= r.x1 || c.x1 <= r.x0 || c.y0 >= r.y1 || c.y1 <= r.y0) continue;
        const float mx0 = std::max(r.x0, c.x0), mx1 = std::min(r.x1, c.x1);
        const ScreenRect rest[4] = {{r.x0, r.y0, c.x0, r.y1}, {c.x1, r.y0, r.x1, r.y1}, {mx0, r.y0, mx1, c.y0},
                                    {mx0, c.y1, mx1, r.y1}};
        for (const ScreenRect& piece : rest) {
            if (!coveredBy(piece, cover, i + 1)) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

struct GlRenderBackend::Impl {
    // A build of the lit program for one set of lights (and lit or unlit materials).
    struct LitProgram {
        GLuint id = 0;
        GLint uViewProj = -1, uUvTransform = -1, uColor = -1, uEmission = -1, uAmbient = -1, uTex = -1,
              uLightPos = -1, uLightDir = -1, uLightColor = -1, uLightCone = -1;
        GLint uOcclusion = -1, uOcclusionRect = -1, uOcclusionShade = -1;  // the occluded build's
        // render raises frameNo to 1 before the first draw, so a program that still has 0 here
        // gets its uniforms on first use.
        uint64_t setUpFrame = 0;  // the frame whose camera and lights it has
    };
    // A run of instances drawn in one call: one material, mesh and sub-mesh.
    struct Run {
        const Material* material;
        const Mesh* mesh;
        uint32_t subMesh;
        GLuint vbo;
        size_t first, count;
    };
    // An interface item as drawn: its texture, how it is sampled, its tint; its quad is the one
    // at the same place in the frame's interface buffer.
    struct OverlayDraw {
        GLuint texture;
        bool picture;
        const Vec4* color;
    };

    // What of a run's sub-mesh a call draws (see facingFirst).
    enum class MeshPart { Whole, Facing, Rest };
    // A solid draw and its distance along the view.
    struct Keyed {
        float along;
        const DrawItem* draw;
    };
    GLuint billboardProgram = 0, overlayProgram = 0;
    GLuint instanceVbo = 0, staticVbo = 0, blendedVbo = 0;
    std::unordered_map<std::string, LitProgram> litPrograms;
    std::string lightKinds;
    // The frame's resting draws, kept while their version stays (see FrameData).
    uint64_t staticVersion = 0;
    size_t staticCount = 0;
    std::vector<Run> staticRuns;
    // The solid ones among them in drawing order: distance along the view, place in the frame's
    // draws.
    std::vector<std::pair<float, size_t>> staticSolid;
    std::vector<size_t> staticBlended;  // the transparent ones among them, by place in the frame's draws
    std::vector<Run> runs;
    GLuint billboardVao = 0, billboardVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    GLuint samplerSmooth = 0, samplerSharp = 0, samplerFlat = 0, samplerPicture = 0;
    // Smooth without mipmaps, for faces whose texture the frame shows magnified everywhere: it
    // samples them as samplerSmooth does (a magnified texture is read from its largest level
    // alone), but a software renderer does less for each pixel.
    GLuint samplerMagnified = 0;
    // Takes the place of a missing texture: multiplying by white leaves the plain colour.
    std::shared_ptr<Texture> white = Texture::solid({255, 255, 255, 255});
    std::shared_ptr<Texture> dot = Texture::softDot(32);
    // scene is the 3D image when it is scaled or multisampled, resolved its single-sampled copy at
    // the same size, and final the window-sized image that gets the interface. render releases the
    // ones a frame has no use for.
    Target scene, resolved, final;
    // The window's own image has a depth buffer: a frame at full size without multisampling
    // is drawn straight into it, with no window-sized copy.
    bool windowHasDepth = false;
    bool drawnInWindow = false;  // the last frame was
    bool intoWindow = true;      // allowed to
    std::vector<int> sampleCounts;  // those the driver offers for the scene's colour image, largest first
    uint64_t frameNo = 0;
    int width = 0, height = 0;
    GlRenderBackend::Stats stats;

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<std::string, TextEntry> texts;

    std::vector<float> instanceData;
    std::vector<float> blendedData;
    std::vector<float> billboardData;
    std::vector<float> overlayData;
    std::vector<OverlayDraw> overlayDraws;
    GLint overlayScreen = -1, overlayTex = -1, overlayColor = -1;

    ~Impl() {
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.tex);
        scene.release();
        resolved.release();
        final.release();
        GLuint buffers[] = {instanceVbo, staticVbo, blendedVbo, billboardVbo, overlayVbo};
        glDeleteBuffers(5, buffers);
        GLuint vaos[] = {billboardVao, overlayVao};
        glDeleteVertexArrays(2, vaos);
        GLuint samplers[] = {samplerSmooth, samplerSharp, samplerFlat, samplerPicture, samplerMagnified};
        glDeleteSamplers(5, samplers);
        for (auto& [kinds, p] : litPrograms) glDeleteProgram(p.id);
        glDeleteProgram(billboardProgram);
        glDeleteProgram(overlayProgram);
    }

    bool init(std::string* error) {
        // The builds of the lit program are made as frames first need them (each scene's lights
        // give their own); only the unlit one, which every set of lights shares, is made here,
        // so a context that cannot build them says so now.
        const bool litBuilds = litFor({"", false, false, false}, error) != nullptr;
        billboardProgram = litBuilds ? program(kBillboardVertex, kBillboardFragment, error) : 0;
        overlayProgram = billboardProgram ? program(kOverlayVertex, kOverlayFragment, error) : 0;
        if (!overlayProgram) return false;
        overlayScreen = glGetUniformLocation(overlayProgram, "uScreen");
        overlayTex = glGetUniformLocation(overlayProgram, "uTex");
        overlayColor = glGetUniformLocation(overlayProgram, "uColor");
        readSampleCounts();
        GLint depthBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        // Only as deep as the off-screen images, so a frame looks the same either way.
        windowHasDepth = glGetError() == GL_NO_ERROR && depthBits == 24;

        glGenBuffers(1, &instanceVbo);
        glGenBuffers(1, &staticVbo);
        glGenBuffers(1, &blendedVbo);

        glGenVertexArrays(1, &billboardVao);
        glGenBuffers(1, &billboardVbo);
        glBindVertexArray(billboardVao);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
        const GLsizei bs = 9 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bs, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(5 * sizeof(float)));

        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVbo);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glBindVertexArray(0);

        auto sampler = [](GLint minF, GLint magF, GLint wrap) {
            GLuint s = 0;
            glGenSamplers(1, &s);
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minF);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magF);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
            return s;
        };
        samplerSmooth = sampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
        samplerMagnified = sampler(GL_LINEAR, GL_LINEAR, GL_REPEAT);
        samplerSharp = sampler(GL_NEAREST, GL_NEAREST, GL_REPEAT);
        samplerFlat = sampler(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        // Interface pictures are painted larger than they show; mipmaps scale them down smoothly.
        samplerPicture = sampler(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        return true;
    }

    void readSampleCounts() {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        if (gl::canListSampleCounts()) {
            GLint n = 0;
            glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &n);
            if (n > 0) {
                sampleCounts.resize(static_cast<size_t>(n));
                glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, n, sampleCounts.data());
            }
        }
        if (sampleCounts.empty()) {
            // Without the query every power of two up to the maximum is taken as offered.
            for (int s = maxSamples; s >= 2; s /= 2) sampleCounts.push_back(s);
        }
        std::sort(sampleCounts.begin(), sampleCounts.end(), std::greater<>());
    }

    // The largest offered count that does not exceed the request, or 0 for no multisampling. With
    // 8, 4 and 2 on offer, 6 gives 4 and 1 gives 0.
    int samplesFor(int asked) const {
        for (int s : sampleCounts) {
            if (s <= asked && s >= 2) return s;
        }
        return 0;
    }

    // The lit program of a build, built on first use; null (with the reason in *error) if it
    // does not build.
    LitProgram* litFor(LitBuild build, std::string* error) {
        build.occluded = build.occluded && build.lit;
        build.flat = build.flat && build.lit;
        if (!build.lit) build.kinds.clear();
        const std::string key = build.key();
        auto it = litPrograms.find(key);
        if (it != litPrograms.end()) return &it->second;
        std::string problem;
        const std::string vertex = litVertex(build), fragment = litFragment(build);
        GLuint id = program(vertex.c_str(), fragment.c_str(), error ? error : &problem);
        if (!id) {
            if (!error) Debug::log("GlRenderBackend: " + problem);
            return nullptr;
        }
        LitProgram p;
        p.id = id;
        auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
        p.uViewProj = loc("uViewProj");
        p.uUvTransform = loc("uUvTransform");
        p.uColor = loc("uColor");
        p.uEmission = loc("uEmission");
        p.uAmbient = loc("uAmbient");
        p.uTex = loc("uTex");
        p.uLightPos = loc("uLightPos");
        p.uLightDir = loc("uLightDir");
        p.uLightColor = loc("uLightColor");
        p.uLightCone = loc("uLightCone");
        if (build.occluded) {
            p.uOcclusion = loc("uOcclusion");
            p.uOcclusionRect = loc("uOcclusionRect");
            p.uOcclusionShade = loc("uOcclusionShade");
        }
        return &litPrograms.emplace(key, p).first->second;
    }

    // --- resources ---

    GpuMesh& mesh(const Mesh& m) {
        GpuMesh& g = meshes[m.id()];
        g.lastUsed = frameNo;
        if (g.version == m.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.version = m.version();
        g.flat = isFlat(m);
        const size_t n = m.positions.size();
        std::vector<float> v;
        v.reserve(n * 8);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = m.positions[i];
            Vec3 nn = i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1);
            Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.f);
            v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        const std::vector<uint32_t> indices = facingFirst(m, &g.facing);
        g.facingDensity = facingDensity(m, indices, g.facing);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        for (int i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribDivisor(3 + i, 1);
        }
        glBindVertexArray(0);
        return g;
    }

    // The smaller levels of the bound texture, each the average of 2 x 2 pixels of the one
    // above, made here rather than by the driver: a software renderer makes them by drawing,
    // and the first time it draws that way it first builds the program to draw with.
    static void uploadMipmaps(std::vector<uint8_t> level, int w, int h) {
        std::vector<uint8_t> next;
        for (int n = 1; w > 1 || h > 1; ++n) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            next.assign(static_cast<size_t>(nw) * nh * 4, 0);
            for (int y = 0; y < nh; ++y) {
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int x = 0; x < nw; ++x) {
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    for (int c = 0; c < 4; ++c) {
                        auto at = [&](int px, int py) { return level[(static_cast<size_t>(py) * w + px) * 4 + c]; };
                        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                        next[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                    }
                }
            }
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
            level.swap(next);
            w = nw;
            h = nh;
        }
    }

    // Whether every triangle of the mesh has the same normal at its three corners.
    static bool isFlat(const Mesh& m) {
        auto normal = [&](uint32_t i) { return i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1); };
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vec3 a = normal(m.indices[t]);
            if (normal(m.indices[t + 1]) != a || normal(m.indices[t + 2]) != a) return false;
        }
        return true;
    }

    // The mesh's indices with each sub-mesh's triangles that face -z (the way the camera looks
    // at the scene from) first, and how many indices of each those are.
    static std::vector<uint32_t> facingFirst(const Mesh& m, std::vector<uint32_t>* facing) {
        auto normal = [&](uint32_t i) { return i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1); };
        std::vector<uint32_t> out(m.indices.begin(), m.indices.end());
        facing->assign(m.subMeshes.size(), 0);
        std::vector<uint32_t> rest;
        for (size_t s = 0; s < m.subMeshes.size(); ++s) {
            const SubMesh& sm = m.subMeshes[s];
            const size_t first = sm.firstIndex, end = std::min<size_t>(first + sm.indexCount, m.indices.size());
            size_t put = first;
            rest.clear();
            for (size_t t = first; t + 2 < end; t += 3) {
                const Vec3 n = normal(m.indices[t]) + normal(m.indices[t + 1]) + normal(m.indices[t + 2]);
                const bool faces = glm::length(n) > 0.f && glm::normalize(n).z < -0.999f;
                for (size_t k = t; k < t + 3; ++k) (faces ? out[put++] : rest.emplace_back()) = m.indices[k];
            }
            (*facing)[s] = static_cast<uint32_t>(put - first);
            std::copy(rest.begin(), rest.end(), out.begin() + static_cast<long>(put));
        }
        return out;
    }

    // A picture's rows bottom first: pictures are kept top row first, and OpenGL's first row
    // is the bottom one (v = 0).
    static std::vector<uint8_t> bottomUp(const Bitmap& img) {
        const size_t stride = static_cast<size_t>(img.width()) * 4;
        std::vector<uint8_t> rows(img.bytes().size());
        for (int y = 0; y < img.height(); ++y) {
            std::copy_n(img.bytes().begin() + static_cast<size_t>(img.height() - 1 - y) * stride, stride,
                        rows.begin() + static_cast<size_t>(y) * stride);
        }
        return rows;
    }

    // Of each sub-mesh, the most texture lengths a unit of its facing triangles spans in any
    // direction: the largest stretch of the map from the triangle's plane to its texture.
    static std::vector<float> facingDensity(const Mesh& m, const std::vector<uint32_t>& indices,
                                            const std::vector<uint32_t>& facing) {
        std::vector<float> out(m.subMeshes.size(), 0.f);
        auto uv = [&](uint32_t i) { return i < m.uvs.size() ? m.uvs[i] : Vec2(0.f); };
        for (size_t s = 0; s < m.subMeshes.size(); ++s) {
            const size_t first = m.subMeshes[s].firstIndex, end = std::min<size_t>(first + facing[s], indices.size());
            for (size_t t = first; t + 2 < end; t += 3) {
                const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
                if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
                const Vec3 e1 = m.positions[b] - m.positions[a], e2 = m.positions[c] - m.positions[a];
                const Vec3 n = glm::cross(e1, e2);
                if (glm::length(e1) <= 0.f || glm::length(n) <= 0.f) continue;
                // The triangle in a frame of its own plane, and the texture's map on it.
                const Vec3 across = glm::normalize(e1), up = glm::normalize(glm::cross(n, e1));
                const glm::mat2 plane(glm::dot(e1, across), glm::dot(e1, up), glm::dot(e2, across), glm::dot(e2, up));
                const Vec2 d1 = uv(b) - uv(a), d2 = uv(c) - uv(a);
                const glm::mat2 map = glm::mat2(d1, d2) * glm::inverse(plane);
                const glm::mat2 square = glm::transpose(map) * map;
                const float trace = square[0][0] + square[1][1], det = glm::determinant(square);
                const float largest = 0.5f * (trace + std::sqrt(std::max(0.f, trace * trace - 4.f * det)));
                out[s] = std::max(out[s], std::sqrt(std::max(0.f, largest)));
            }
        }
        return out;
    }

    GLuint texture(const Texture& t, bool mipmaps) {
        GpuTexture& g = textures[t.id()];
        g.lastUsed = frameNo;
        const bool upload = g.version != t.version();
        if (!upload && (g.mipmapped || !mipmaps)) return g.tex;
        if (!g.tex) glGenTextures(1, &g.tex);
        const Bitmap& img = t.bitmap();
        std::vector<uint8_t> rows = bottomUp(img);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (upload) {
            g.version = t.version();
            g.mipmapped = false;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rows.data());
        }
        if (mipmaps) {
            uploadMipmaps(std::move(rows), img.width(), img.height());
            g.mipmapped = true;
        }
        return g.tex;
    }

    const Texture* text(const OverlayItem& item) {
        const int size = std::max(1, static_cast<int>(std::lround(item.fontSize)));
        // At least 1, because Font::render takes 0 to mean no wrapping.
        const int wrap = item.wrap ? std::max(1, static_cast<int>(item.max.x - item.min.x)) : 0;
        std::string key = item.text;
        // The key covers what shapes the pixels: "Hi" at size 24, wrapped to 200 and centred,
        // becomes "Hi", the separator, then "24:200:1". Colour is left out because it is applied
        // when drawing, so one picture serves each tint.
        key += '\x1f' + std::to_string(size) + ':' + std::to_string(wrap) + ':' +
               std::to_string(static_cast<int>(item.align));
        TextEntry& e = texts[key];
        e.lastUsed = frameNo;
        if (!e.texture) {
            std::shared_ptr<Font> font = Font::shared();
            Bitmap img = font ? font->render(item.text, size, wrap, item.align) : Bitmap();
            // Without a font or a result the entry still gets a one-pixel picture, so callers have
            // a texture to work with and the rendering is not tried again each frame.
            if (img.empty()) img = Bitmap(1, 1);
            e.texture = std::make_shared<Texture>(std::move(img));
        }
        return e.texture.get();
    }

    void evict() {
        // The maps are walked only in every 60th frame. An entry last used in frame 100 is old
        // from frame 401 on and goes in frame 420; one that is needed again later is simply built
        // anew.
        if (frameNo % 60 != 0) return;
        auto old = [&](uint64_t last) { return last + kEvictAfterFrames < frameNo; };
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (old(it->second.lastUsed)) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (old(it->second.lastUsed)) {
                glDeleteTextures(1, &it->second.tex);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = texts.begin(); it != texts.end();) {
            it = old(it->second.lastUsed) ? texts.erase(it) : std::next(it);
        }
    }

    // --- passes ---

    // Puts the frame's camera and lights into a lit program (once a frame for each).
    void setUpProgram(LitProgram& p, const FrameData& f) {
        glUseProgram(p.id);
        if (p.setUpFrame == frameNo) return;
        p.setUpFrame = frameNo;
        const Mat4 vp = f.projection * f.view;
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &vp[0][0]);
        glUniform1i(p.uTex, 0);
        glUniform3fv(p.uAmbient, 1, &f.ambient[0]);
        if (p.uOcclusion >= 0) setUpOcclusion(p, f);
        Vec4 pos[GlRenderBackend::kMaxLights], dir[GlRenderBackend::kMaxLights];
        Vec3 col[GlRenderBackend::kMaxLights];
        Vec2 cone[GlRenderBackend::kMaxLights];
        int n = 0;
        for (const LightItem& l : f.lights) {
            if (n == GlRenderBackend::kMaxLights) break;
            float kind = l.type == Light::Type::Directional ? 0.f : l.type == Light::Type::Spot ? 1.f : 2.f;
            pos[n] = Vec4(l.position, kind);
            dir[n] = Vec4(l.direction, l.range);
            col[n] = l.color;
            cone[n] = Vec2(l.cosOuter, l.cosInner);
            ++n;
        }
        if (n == 0) return;
        glUniform4fv(p.uLightPos, n, &pos[0][0]);
        glUniform4fv(p.uLightDir, n, &dir[0][0]);
        glUniform3fv(p.uLightColor, n, &col[0][0]);
        glUniform2fv(p.uLightCone, n, &cone[0][0]);
    }

    // The occlusion map on texture unit 1, always read smoothly (whatever the quality), clamped
    // at its edges.
    void setUpOcclusion(const LitProgram& p, const FrameData& f) {
        const Texture& map = f.occlusion ? *f.occlusion : *white;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture(map, false));
        glBindSampler(1, samplerFlat);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(p.uOcclusion, 1);
        const Vec2 size = glm::max(f.occlusionSize, Vec2(1e-6f));
        glUniform4f(p.uOcclusionRect, f.occlusionLowerLeft.x, f.occlusionLowerLeft.y, 1.f / size.x, 1.f / size.y);
        // Without a map nothing is shaded.
        glUniform3f(p.uOcclusionShade, f.occlusion ? f.occlusionShade.x : 0.f, f.occlusionShade.y, f.occlusionShade.z);
    }

    // Whether every pixel of the run's facing triangles shows their texture magnified (a texel
    // at least a pixel across), so that sampling them without mipmaps gives the very same
    // colours: they must lie square to the view, where a perspective shows a plane at one
    // scale all over, and even their farthest point must show its texels large enough.
    bool facingMagnified(const Run& r, const FrameData& f) {
        const GpuMesh& g = mesh(*r.mesh);
        const float density = r.subMesh < g.facingDensity.size() ? g.facingDensity[r.subMesh] : 0.f;
        const Texture& t = r.material->mainTexture ? *r.material->mainTexture : *white;
        const float uvScale = std::max(std::abs(r.material->mainTextureScale.x), std::abs(r.material->mainTextureScale.y));
        // Texels a unit of the mesh spans, and pixels a world unit at distance 1 spans.
        const float texels = density * uvScale * static_cast<float>(std::max(t.width(), t.height()));
        const float pixels = std::min(f.projection[0][0] * 0.5f * static_cast<float>(stats.sceneWidth),
                                      f.projection[1][1] * 0.5f * static_cast<float>(stats.sceneHeight));
        if (f.projection[3][3] != 0.f || texels <= 0.f || pixels <= 0.f) return false;  // perspective only
        const Vec3 ahead = glm::normalize(Vec3(glm::row(f.view, 2)));
        for (size_t i = 0; i < r.count; ++i) {
            const Mat4& model = runModel(r, i, f);
            const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
            if (sx <= 0.f || sy <= 0.f || sz <= 0.f) return false;
            // The facing triangles lie in the mesh's x-y plane: square to the view when its z
            // axis points along the view.
            if (std::abs(glm::dot(Vec3(model[2]) / sz, ahead)) < 0.99999f) return false;
            const float farthest =
                glm::dot(Vec3(model[3]) - f.cameraPosition, ahead) + std::max({sx, sy, sz}) * r.mesh->boundsRadius();
            if (farthest <= 0.f) return false;
            // Texels per pixel at the farthest point, with a margin for the driver's rounding.
            if (texels / std::min(sx, sy) > 0.95f * pixels / farthest) return false;
        }
        return true;
    }

    // The model matrix of a run's `i`th instance.
    const Mat4& runModel(const Run& r, size_t i, const FrameData& f) const {
        if (r.vbo == staticVbo) return f.draws[staticSolid[r.first + i].second].model;
        return *reinterpret_cast<const Mat4*>(&instanceData[(r.first + i) * 16]);
    }

    // Uniforms go to the program in use, so setUpProgram has to run before this.
    void setMaterial(const LitProgram& p, const Material& m, bool smooth) {
        const Texture& t = m.mainTexture ? *m.mainTexture : *white;
        glActiveTexture(GL_TEXTURE0);
        // The same flag chooses the sampler and asks for mipmaps. Were they to differ, the smooth
        // sampler would meet a texture without its smaller levels.
        glBindTexture(GL_TEXTURE_2D, texture(t, smooth));
        glBindSampler(0, smooth ? samplerSmooth : samplerSharp);
        glUniform4f(p.uUvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        glUniform4fv(p.uColor, 1, &m.color[0]);
        glUniform3fv(p.uEmission, 1, &m.emission[0]);
    }

    // Compares the translation columns, x first, then y, then z. Draws at one place are not before
    // each other in either direction, which the sorts require of their comparison.
    static bool placeBefore(const DrawItem& a, const DrawItem& b) {
        const Vec3 p(a.model[3]), q(b.model[3]);
        if (p.x != q.x) return p.x < q.x;
        if (p.y != q.y) return p.y < q.y;
        return p.z < q.z;
    }

    // The order of the runs: by the material's render order, then material, mesh and sub-mesh,
    // each by a number of its own (never by where it lies in memory). Below 0: `a` first.
    static int compareRuns(const Material* am, const Mesh* amesh, uint32_t asub, const Material* bm,
                           const Mesh* bmesh, uint32_t bsub) {
        auto cmp = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
        if (int c = cmp(am->renderOrder, bm->renderOrder)) return c;
        if (int c = cmp(am->serial(), bm->serial())) return c;
        if (int c = cmp(amesh->id(), bmesh->id())) return c;
        return cmp(asub, bsub);
    }
    static int compareRuns(const DrawItem& a, const DrawItem& b) {
        return compareRuns(a.material, a.mesh, a.subMesh, b.material, b.mesh, b.subMesh);
    }
    static int compareRuns(const Run& a, const DrawItem& b) {
        return compareRuns(a.material, a.mesh, a.subMesh, b.material, b.mesh, b.subMesh);
    }

    // The order solid draws are drawn in: by run, then along the view, then by place. Where
    // faces meet at one depth (the shared edges of neighbouring cells, the overlapping grass
    // caps of two neighbours) the one drawn last shows, so this order depends on the two draws
    // alone: a frame that leaves out what the camera cannot see, or that keeps its resting draws
    // apart from the moving ones, draws the rest in the very order of the whole scene.
    static bool drawnBefore(const Keyed& x, const Keyed& y) {
        if (int c = compareRuns(*x.draw, *y.draw)) return c < 0;
        if (x.along != y.along) return x.along < y.along;
        return placeBefore(*x.draw, *y.draw);
    }

    static float along(const DrawItem& d, const FrameData& f) {
        const Vec3 ahead = glm::normalize(Vec3(glm::row(f.view, 2)));
        return glm::dot(Vec3(d.model[3]) - f.cameraPosition, ahead);
    }

    void upload(GLuint vbo, const std::vector<float>& data) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
    }
    void appendInstance(const DrawItem& d) {
        instanceData.insert(instanceData.end(), &d.model[0][0], &d.model[0][0] + 16);
    }

    // Sorts the resting solid draws into runs in `staticVbo`, kept while they stay the same.
    void buildStaticRuns(const FrameData& f, const std::vector<size_t>& solid) {
        staticSolid.clear();
        for (size_t i : solid) staticSolid.emplace_back(along(f.draws[i], f), i);
        std::sort(staticSolid.begin(), staticSolid.end(), [&](const auto& x, const auto& y) {
            return drawnBefore({x.first, &f.draws[x.second]}, {y.first, &f.draws[y.second]});
        });
        instanceData.clear();
        for (size_t k = 0; k < staticSolid.size();) {
            const DrawItem& d = f.draws[staticSolid[k].second];
            size_t end = k;
            while (end < staticSolid.size() && compareRuns(f.draws[staticSolid[end].second], d) == 0) {
                appendInstance(f.draws[staticSolid[end].second]);
                ++end;
            }
            staticRuns.push_back({d.material, d.mesh, d.subMesh, staticVbo, k, end - k});
            k = end;
        }
        upload(staticVbo, instanceData);
    }

    // The frame's solid runs in drawing order: the kept resting runs, and the moving draws in
    // `instanceVbo`. A run that has both is drawn once, its instances merged in drawing order.
    void buildRuns(const FrameData& f, std::vector<const DrawItem*>& moving) {
        std::vector<Keyed> keyed;
        keyed.reserve(moving.size());
        for (const DrawItem* d : moving) keyed.push_back({along(*d, f), d});
        std::sort(keyed.begin(), keyed.end(), drawnBefore);
        runs.clear();
        instanceData.clear();
        size_t s = 0, m = 0;
        while (s < staticRuns.size() || m < keyed.size()) {
            const int order = m == keyed.size()        ? -1
                              : s == staticRuns.size() ? 1
                                                       : compareRuns(staticRuns[s], *keyed[m].draw);
            if (order < 0) {
                runs.push_back(staticRuns[s++]);
                continue;
            }
            const DrawItem& d = *keyed[m].draw;
            const size_t first = instanceData.size() / 16;
            size_t end = m;
            while (end < keyed.size() && compareRuns(*keyed[end].draw, d) == 0) ++end;
            if (order == 0) {
                const Run& kept = staticRuns[s++];
                size_t k = kept.first;
                const size_t keptEnd = kept.first + kept.count;
                while (k < keptEnd || m < end) {
                    bool resting = m == end;
                    if (!resting && k < keptEnd) {
                        resting = drawnBefore({staticSolid[k].first, &f.draws[staticSolid[k].second]}, keyed[m]);
                    }
                    appendInstance(resting ? f.draws[staticSolid[k++].second] : *keyed[m++].draw);
                }
            } else {
                for (; m < end; ++m) appendInstance(*keyed[m].draw);
            }
            runs.push_back({d.material, d.mesh, d.subMesh, instanceVbo, first, instanceData.size() / 16 - first});
        }
        upload(instanceVbo, instanceData);
    }

    void drawRun(const Run& r, MeshPart part) {
        GpuMesh& g = mesh(*r.mesh);
        const SubMesh& sm = r.mesh->subMeshes[r.subMesh];
        const uint32_t facing = r.subMesh < g.facing.size() ? g.facing[r.subMesh] : 0;
        const uint32_t first = sm.firstIndex + (part == MeshPart::Rest ? facing : 0);
        const uint32_t count = part == MeshPart::Whole    ? sm.indexCount
                               : part == MeshPart::Facing ? facing
                                                          : sm.indexCount - facing;
        if (count == 0) return;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
        for (int c = 0; c < 4; ++c) {
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<void*>((r.first * 16 + c * 4) * sizeof(float)));
        }
        ++stats.drawCalls;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(first * sizeof(uint32_t)), static_cast<GLsizei>(r.count));
    }

    // Solid meshes in runs (one call each) in the order of drawnBefore, their materials' render
    // order first (a backdrop behind everything draws late, so the depth test turns away what
    // nearer surfaces already cover); then transparent meshes back to front.
    void drawMeshes(const FrameData& f) {
        lightKinds.clear();
        for (const LightItem& l : f.lights) {
            if (lightKinds.size() == GlRenderBackend::kMaxLights) break;
            lightKinds += l.type == Light::Type::Directional ? 'D' : l.type == Light::Type::Spot ? 'S' : 'P';
        }
        // The frame's builds, looked up on first use: unlit; lit, occluded (while the frame has
        // a map), each for flat meshes or not.
        LitProgram* builds[2][2][2] = {};
        bool tried[2][2][2] = {};
        auto programFor = [&](const Material& m, const Mesh& mesh) {
            const bool lit = m.lit, occluded = lit && m.receivesOcclusion && f.occlusion, flat = lit && this->mesh(mesh).flat;
            if (!tried[lit][occluded][flat]) {
                tried[lit][occluded][flat] = true;
                builds[lit][occluded][flat] = litFor({lightKinds, lit, occluded, flat}, nullptr);
            }
            return builds[lit][occluded][flat];
        };

        // The resting draws are sorted and uploaded again only when they changed.
        const size_t nStatic = std::min(f.staticDraws, f.draws.size());
        if (nStatic == 0 || f.staticVersion != staticVersion || nStatic != staticCount) {
            staticVersion = f.staticVersion;
            staticCount = nStatic;
            staticRuns.clear();
            staticBlended.clear();
            std::vector<size_t> solid;
            solid.reserve(nStatic);
            for (size_t i = 0; i < nStatic; ++i) {
                (f.draws[i].material->transparent ? staticBlended : solid).push_back(i);
            }
            buildStaticRuns(f, solid);
        }
        // Same resting draws as when they were sorted, in the same places of the frame's list.
        std::vector<const DrawItem*> solid, blended;
        for (size_t i : staticBlended) blended.push_back(&f.draws[i]);
        for (size_t i = nStatic; i < f.draws.size(); ++i) {
            const DrawItem& d = f.draws[i];
            (d.material->transparent ? blended : solid).push_back(&d);
        }
        buildRuns(f, solid);

        // Back to front; equally far, by place, then as the runs go, so that the order depends
        // on the two draws alone.
        auto distance = [&](const DrawItem* d) {
            Vec3 p(d->model[3]);
            Vec3 e = p - f.cameraPosition;
            return glm::dot(e, e);
        };
        std::sort(blended.begin(), blended.end(), [&](const DrawItem* a, const DrawItem* b) {
            const float da = distance(a), db = distance(b);
            if (da != db) return da > db;
            if (placeBefore(*a, *b)) return true;
            if (placeBefore(*b, *a)) return false;
            return compareRuns(*a, *b) < 0;
        });

        const bool smooth = f.quality.smoothTextures;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view mirrors z (see Camera), so outward faces arrive clockwise on screen.
        glFrontFace(GL_CW);

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        // Within each render order, the faces that look at the camera go first, for every run,
        // then the rest: a cell's side faces mostly stand behind its neighbours' fronts, and
        // drawn after them the depth test turns them away before they are shaded.
        const Material* current = nullptr;
        LitProgram* program = nullptr;
        auto drawPart = [&](const Run& r, MeshPart part) {
            LitProgram* want = programFor(*r.material, *r.mesh);
            if (!want) return;
            if (want != program) {
                program = want;
                setUpProgram(*program, f);
                current = nullptr;
            }
            if (r.material != current) {
                current = r.material;
                setMaterial(*program, *current, smooth);
            }
            const bool magnified = smooth && part == MeshPart::Facing && facingMagnified(r, f);
            if (magnified) glBindSampler(0, samplerMagnified);
            drawRun(r, part);
            if (magnified) glBindSampler(0, samplerSmooth);
        };
        for (size_t i = 0; i < runs.size();) {
            size_t end = i;
            while (end < runs.size() && runs[end].material->renderOrder == runs[i].material->renderOrder) ++end;
            for (size_t k = i; k < end; ++k) drawPart(runs[k], MeshPart::Facing);
            for (size_t k = i; k < end; ++k) drawPart(runs[k], MeshPart::Rest);
            i = end;
        }
        if (!blended.empty()) {
            // Transparent instances go one by one, from a buffer of their own.
            blendedData.resize(blended.size() * 16);
            for (size_t i = 0; i < blended.size(); ++i) {
                std::copy_n(&blended[i]->model[0][0], 16, blendedData.begin() + static_cast<long>(i * 16));
            }
            glBindBuffer(GL_ARRAY_BUFFER, blendedVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blendedData.size() * sizeof(float)),
                         blendedData.data(), GL_STREAM_DRAW);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (size_t i = 0; i < blended.size(); ++i) {
                const DrawItem* d = blended[i];
                program = programFor(*d->material, *d->mesh);
                if (!program) continue;
                setUpProgram(*program, f);
                setMaterial(*program, *d->material, smooth);
                drawRun({d->material, d->mesh, d->subMesh, blendedVbo, i, 1}, MeshPart::Whole);
            }
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
        glDisable(GL_CULL_FACE);
    }

    void drawBillboards(const FrameData& f) {
        if (f.billboards.empty()) return;
        // Effect density: an evenly spread share of the quads is drawn (a quarter: every
        // fourth one).
        const double density = f.quality.effectDensity;
        std::vector<const BillboardItem*> items;
        for (size_t i = 0; i < f.billboards.size(); ++i) {
            const uint32_t o = f.billboards[i].order;
            const double k = o == BillboardItem::kNoOrder ? static_cast<double>(i) : static_cast<double>(o);
            if (std::floor((k + 1) * density) != std::floor(k * density)) items.push_back(&f.billboards[i]);
        }
        auto depth = [&](const BillboardItem* b) {
            Vec3 e = b->position - f.cameraPosition;
            return glm::dot(e, e);
        };
        std::stable_sort(items.begin(), items.end(),
                         [&](const BillboardItem* a, const BillboardItem* b) { return depth(a) > depth(b); });
        // Quads drawn on top come last, without the depth test, so nothing solid hides them
        // and the quads drawn in the scene do not cover them.
        std::stable_partition(items.begin(), items.end(), [](const BillboardItem* b) { return !b->onTop; });

        const Vec3 right(glm::row(f.view, 0)), up(glm::row(f.view, 1));
        glUseProgram(billboardProgram);
        Mat4 vp = f.projection * f.view;
        glUniformMatrix4fv(glGetUniformLocation(billboardProgram, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glUniform1i(glGetUniformLocation(billboardProgram, "uTex"), 0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBindVertexArray(billboardVao);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, samplerFlat);

        // Every batch's quads go to the driver in one buffer, then each batch is drawn from
        // its part of it (writing a buffer again while the frame draws from it would make the
        // driver finish the frame so far first).
        struct Batch {
            const Texture* texture;
            bool additive, onTop;
            size_t first, count;  // vertices
        };
        std::vector<Batch> batches;
        billboardData.clear();
        for (size_t i = 0; i < items.size();) {
            const Texture* tex = items[i]->texture ? items[i]->texture : dot.get();
            const bool additive = items[i]->additive;
            const bool onTop = items[i]->onTop;
            const size_t first = billboardData.size() / 9;
            size_t j = i;
            for (; j < items.size(); ++j) {
                const BillboardItem& b = *items[j];
                if ((b.texture ? b.texture : dot.get()) != tex || b.additive != additive || b.onTop != onTop) break;
                float c = std::cos(b.rotation), s = std::sin(b.rotation);
                Vec3 rx = (right * c + up * s) * (b.size.x * 0.5f);
                Vec3 ry = (up * c - right * s) * (b.size.y * 0.5f);
                const Vec3 corner[4] = {b.position - rx - ry, b.position + rx - ry, b.position + rx + ry,
                                        b.position - rx + ry};
                const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int q : {0, 1, 2, 0, 2, 3}) {
                    billboardData.insert(billboardData.end(), {corner[q].x, corner[q].y, corner[q].z, uv[q].x,
                                                               uv[q].y, b.color.r, b.color.g, b.color.b, b.color.a});
                }
            }
            batches.push_back({tex, additive, onTop, first, billboardData.size() / 9 - first});
            i = j;
        }
        for (const Batch& b : batches) texture(*b.texture, false);
        upload(billboardVbo, billboardData);
        for (const Batch& b : batches) {
            glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            if (b.onTop) {
                glDisable(GL_DEPTH_TEST);
            } else {
                glEnable(GL_DEPTH_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, texture(*b.texture, false));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++stats.drawCalls;
            stats.billboards += static_cast<int>(b.count / 6);
        }
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The six corners (position, texture coordinate) of an interface quad.
    void overlayQuad(Vec2 lo, Vec2 hi, const Vec4& uv) {
        overlayData.insert(overlayData.end(), {lo.x, lo.y, uv.x, uv.y, hi.x, lo.y, uv.z, uv.y, hi.x, hi.y, uv.z, uv.w,
                                               lo.x, lo.y, uv.x, uv.y, hi.x, hi.y, uv.z, uv.w, lo.x, hi.y, uv.x, uv.w});
    }

    // The interface's items as they will be drawn: the quads of those that show, in order, in
    // one buffer (see drawOverlay), leaving out every item that opaque pictures drawn after it
    // wholly cover, so a picture no one sees is neither painted nor drawn. True when such
    // pictures cover the whole screen, so nothing of the 3D scene would show either.
    bool planOverlay(const FrameData& f) {
        overlayData.clear();
        overlayDraws.clear();
        const Vec2 screen(static_cast<float>(f.width), static_cast<float>(f.height));
        const ScreenRect whole{0.f, 0.f, screen.x, screen.y};
        std::vector<ScreenRect> cover;  // the opaque pictures after the item, clipped to the screen
        std::vector<size_t> shown;      // the items that show, last first
        std::vector<Vec2> textAt;       // where each item's text goes
        textAt.resize(f.overlay.size());
        for (size_t i = f.overlay.size(); i-- > 0;) {
            const OverlayItem& item = f.overlay[i];
            // Nothing of an invisible item would show.
            if (item.color.a <= 0.f) continue;
            if (item.kind == OverlayItem::Kind::Text && item.text.empty()) continue;
            Vec2 lo = item.min, hi = item.max;
            if (item.kind == OverlayItem::Kind::Text) {
                const Texture* t = text(item);
                lo = textAt[i] = textPlace(item, *t);
                hi = lo + Vec2(static_cast<float>(t->width()), static_cast<float>(t->height()));
            }
            const ScreenRect r = whole.clip({lo.x, lo.y, hi.x, hi.y});
            if (coveredBy(r, cover)) continue;
            shown.push_back(i);
            const bool opaque = item.kind == OverlayItem::Kind::Picture && item.color.a >= 1.f &&
                                (!item.texture || item.texture->opaque());
            if (opaque && cover.size() < kMaxCovers) cover.push_back(r);
        }
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            const OverlayItem& item = f.overlay[*it];
            if (item.kind == OverlayItem::Kind::Picture) {
                const Texture& t = item.texture ? *item.texture : *white;
                overlayDraws.push_back({texture(t, true), true, &item.color});
                overlayQuad(item.min, item.max, item.uv);
                continue;
            }
            const Texture* t = text(item);
            const Vec2 lo = textAt[*it];
            overlayDraws.push_back({texture(*t, false), false, &item.color});
            overlayQuad(lo, lo + Vec2(static_cast<float>(t->width()), static_cast<float>(t->height())), {0.f, 0.f, 1.f, 1.f});
        }
        return coveredBy(whole, cover);
    }

    // Where a text's picture goes in its item's rectangle (lower-left corner), in whole pixels,
    // which keep the glyphs sharp.
    static Vec2 textPlace(const OverlayItem& item, const Texture& t) {
        const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
        const float x = item.align == TextAlign::Left     ? item.min.x
                        : item.align == TextAlign::Center ? (item.min.x + item.max.x - w) * 0.5f
                                                          : item.max.x - w;
        const float y = item.valign == TextVAlign::Top      ? item.max.y - h
                        : item.valign == TextVAlign::Middle ? (item.min.y + item.max.y - h) * 0.5f
                                                            : item.min.y;
        return {std::round(x), std::round(y)};
    }

    // Draws the planned interface (planOverlay). Its quads reach the driver in one buffer and
    // are drawn one by one from it: a buffer written again while the frame still draws from it
    // would make the driver finish the frame so far first, at every item.
    void drawOverlay(const FrameData& f) {
        if (overlayDraws.empty()) return;
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(overlayProgram);
        glUniform2f(overlayScreen, static_cast<float>(f.width), static_cast<float>(f.height));
        glUniform1i(overlayTex, 0);
        glBindVertexArray(overlayVao);
        upload(overlayVbo, overlayData);
        glActiveTexture(GL_TEXTURE0);
        for (size_t i = 0; i < overlayDraws.size(); ++i) {
            const OverlayDraw& d = overlayDraws[i];
            glUniform4fv(overlayColor, 1, &(*d.color)[0]);
            glBindSampler(0, d.picture ? samplerPicture : samplerFlat);
            glBindTexture(GL_TEXTURE_2D, d.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), 6);
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
    }

    void render(const FrameData& f) {
        ++frameNo;
        width = std::max(1, f.width);
        height = std::max(1, f.height);
        const QualityProfile& q = f.quality;
        const int sw = std::max(1, static_cast<int>(std::lround(width * q.renderScale)));
        const int sh = std::max(1, static_cast<int>(std::lround(height * q.renderScale)));
        const int samples = samplesFor(q.msaaSamples);
        stats = {sw, sh, samples, 0, 0, false};

        // At full size without multisampling the scene needs no image of its own: it is drawn
        // into the window's (or, when that has no depth buffer, into a window-sized one).
        // Multisampled at full size, it resolves straight into the window-sized image.
        const bool fullSize = sw == width && sh == height;
        drawnInWindow = fullSize && samples == 0 && windowHasDepth && intoWindow;
        Target window;  // the window's own image: framebuffer 0
        window.width = width;
        window.height = height;
        if (drawnInWindow) {
            final.release();
        } else {
            final.ensure(width, height, 0, fullSize && samples == 0);
        }
        Target* target = drawnInWindow ? &window : &final;
        stats.inWindow = drawnInWindow;
        if (!fullSize || samples > 0) {
            scene.ensure(sw, sh, samples, true);
            target = &scene;
        } else {
            scene.release();
        }
        if (samples > 0 && !fullSize) {
            resolved.ensure(sw, sh, 0, false);
        } else {
            resolved.release();
        }

        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, sw, sh);
        glDepthMask(GL_TRUE);
        glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The interface is planned first: where its opaque pictures cover the whole screen
        // (a closed curtain), the 3D scene behind is not drawn.
        const bool hidden = planOverlay(f);
        stats.sceneHidden = hidden;
        if (f.hasCamera && !hidden) {
            drawMeshes(f);
            drawBillboards(f);
        }
        if (target == &scene) {
            GLuint source = scene.fbo;
            if (samples > 0 && !fullSize) {
                blit(scene.fbo, sw, sh, resolved.fbo, sw, sh);
                source = resolved.fbo;
            }
            blit(source, sw, sh, final.fbo, width, height);
        }

        glBindFramebuffer(GL_FRAMEBUFFER, drawnInWindow ? 0 : final.fbo);
        glViewport(0, 0, width, height);
        drawOverlay(f);

        if (!drawnInWindow) blit(final.fbo, width, height, 0, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        evict();
    }

    Bitmap read() {
        // Before the first frame there is neither an image nor a drawn window, and the result is
        // empty.
        if (!final.fbo && !drawnInWindow) return {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawnInWindow ? 0 : final.fbo);
        // A frame drawn in the window lies in the back buffer, whose content is undefined after a
        // swap, so it has to be read before that.
        if (drawnInWindow) glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        Bitmap img(width, height);
        const size_t stride = static_cast<size_t>(width) * 4;
        // glReadPixels delivers the bottom row first, while a Bitmap starts with the top one.
        for (int y = 0; y < height; ++y) {
            std::copy_n(rows.begin() + static_cast<size_t>(height - 1 - y) * stride, stride,
                        img.bytes().begin() + static_cast<size_t>(y) * stride);
        }
        for (size_t i = 3; i < img.bytes().size(); i += 4) img.bytes()[i] = 255;  // the window is opaque
        return img;
    }
};

std::unique_ptr<GlRenderBackend> GlRenderBackend::create(std::string* error) {
    std::string dummy;
    if (!error) error = &dummy;
    if (!gl::contextSuitable(error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    if (!impl->init(error)) return nullptr;
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Stands here because destroying the unique_ptr needs the complete Impl, which is defined above.
GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::render(const FrameData& frame) { impl_->render(frame); }
Bitmap GlRenderBackend::readFrame() { return impl_->read(); }
const GlRenderBackend::Stats& GlRenderBackend::lastFrame() const { return impl_->stats; }
// Blocks until the GPU has carried out the commands given so far, for callers that measure time or
// need the drawing done.
void GlRenderBackend::finish() { glFinish(); }
// Takes effect at the next render; the frame already drawn can still be read.
void GlRenderBackend::setDrawIntoWindow(bool on) { impl_->intoWindow = on; }
int GlRenderBackend::samplesFor(int asked) const { return impl_->samplesFor(asked); }

std::string GlRenderBackend::driverName() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString returns null when it fails, for instance without a current context, and a
        // std::string must not be built from null.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VENDOR) + ", " + str(GL_RENDERER) + ", " + str(GL_VERSION);
}

}  // namespace engine
