// The GLSL sources of the 3D pass: lit surfaces, water, the sky gradient and particles. All are
// GLSL 330 core. Instanced programs read the model matrix from attributes 2..5 and the colour from
// attribute 6, one per instance. Constant data; any thread may read it.
#pragma once

namespace sf::gl::shaders {

/// Vertex stage shared by the lit and the water surfaces (per-instance model and colour).
extern const char* const kSurfaceVertex;
/// Directional light + ambient on the instance colour.
extern const char* const kLitFragment;
/// The lit surface with a slowly moving tint between the shallow and the deep colour.
extern const char* const kWaterFragment;
/// A full-screen triangle behind everything.
extern const char* const kSkyVertex;
/// Sky colour at the top, horizon colour at eye level, ground colour below.
extern const char* const kSkyFragment;
/// Camera-facing quads, one per particle instance.
extern const char* const kParticleVertex;
/// A soft round sprite tinted by the particle and material colours.
extern const char* const kParticleFragment;

}  // namespace sf::gl::shaders
