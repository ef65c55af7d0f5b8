// Shader sources. Vertex stages do as little as they can: the software rasteriser the game is
// measured on spends most of a frame transforming vertices.
#include "engine/render/gl/SceneShaders.h"

namespace sf::gl::shaders {

// The model matrix fills locations 2 to 5, one per column, which is why the colour sits at 6. With
// a scale of 2 along x, the normal's x is divided by 4 and multiplied by 2, so it is halved as it
// should be. The result is not unit length; the fragment stages normalise it. The 1e-8 floor
// avoids dividing by zero when an axis is scaled flat.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // For a rotation times a scale the inverse transpose is the same rotation over the squared
  // scale: three dot products instead of a matrix inverse per vertex.
  mat3 m = mat3(aModel);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, hence the minus sign. Faces turned away get
// the ambient colour alone.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// The waves use world x and z, so neighbouring water surfaces join without a seam. wave stays
// within -1.5 to 1.5, which keeps the mix between 0.1 (mostly deep colour) and 1.0 (all surface
// colour). The glint starts above 0.9 and reaches 0.35 at the highest crest.
const char* const kWaterFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uDeepColor;
uniform float uTime;
out vec4 fragColor;
void main() {
  vec2 p = vWorld.xz;
  float wave = sin(p.x * 0.35 + uTime * 1.3) * sin(p.y * 0.27 - uTime * 0.9)
             + 0.5 * sin((p.x + p.y) * 0.8 + uTime * 2.1);
  vec3 tint = mix(uDeepColor, vColor.rgb, 0.55 + 0.3 * wave);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  float glint = pow(max(wave - 0.9, 0.0) / 0.6, 2.0) * 0.35;
  fragColor = vec4(tint * (uAmbient + uLightColor * diffuse) + vec3(glint), vColor.a);
}
)";

// Corners come from gl_VertexID, so no vertex buffer is needed: ids 0, 1 and 2 give the three in
// turn. With z equal to w the depth lands on the far plane.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  // One triangle that covers the screen: corners (-1,-1), (3,-1), (-1,3).
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Each pixel is carried back to the far plane in world space, and the direction from the eye picks
// the colour. up is the sine of the elevation: the top colour is reached at 0.45, about 27
// degrees, and the ground colour at 0.12 below the horizon, about 7.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  float up = dir.y;
  vec3 sky = up >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.45, up))
                       : mix(uHorizon, uGround, smoothstep(0.0, 0.12, -up));
  fragColor = vec4(sky, 1.0);
}
)";

// The corner offset is added after the view transform, so the quad faces the camera whichever way
// it looks. vUv uses the unturned corner, running from 0 to 1.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  vec2 turned = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec4 centre = uView * vec4(aCentreSize.xyz, 1.0);
  centre.xy += turned * aCentreSize.w;
  vUv = aCorner + 0.5;
  vColor = aColor;
  gl_Position = uProjection * centre;
}
)";

// r is 0 at the centre and 1 at the middle of each edge. The sprite is solid up to 0.6, half faded
// at 0.8, and gone at 1, so the quad's corners are discarded.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  float r = length(vUv - vec2(0.5)) * 2.0;
  float alpha = 1.0 - smoothstep(0.6, 1.0, r);
  if (alpha <= 0.01) discard;
  fragColor = vec4(vColor.rgb * uTint.rgb, vColor.a * uTint.a * alpha);
}
)";

}  // namespace sf::gl::shaders
