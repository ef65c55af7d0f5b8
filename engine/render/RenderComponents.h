// Makes the scene-drawing components and the particle effect known to prefabs by name: "Camera",
// "MeshRenderer", "Light", "WorldText", "RenderSettings" and "ParticleEffect". The runtime does it
// when it makes the asset store, as nothing else builds a render module object headless.
//
// Their prefab fields, by JSON name (the member of the same name unless shown; forms of the plain
// types are in engine/assets/PrefabFormat.md):
//   Camera          fieldOfView, nearClip, farClip, clearColor
//   MeshRenderer    primitive (a name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"),
//                   mesh (meshPath), meshBounds ({"center": [x, y, z], "size": [x, y, z]}),
//                   materials ([{"asset": "Materials/Road"}, ...]), colorOverride (a colour or null)
//   Light           kind ("Directional", "Point"), color, intensity, range
//   WorldText       text, color, size, alignment ("Left", "Center", "Right"), font (fontPath),
//                   faceCamera
//   RenderSettings  skyMaterial ({"asset": ...}), ambientColor
//   ParticleEffect  playOnShown, duration, looping, startDelay, burstCount, rate, maxParticles,
//                   shape ("Point", "Sphere", "Cone"), shapeRadius, coneAngle,
//                   startLifetime, startSpeed, startSize, startRotation, angularSpeed (a number or
//                   [min, max]), startColor (a colour or [colourA, colourB]), palette (colours),
//                   endSizeScale, endAlpha, gravityScale, drag, worldSpace, material ({"asset": ...}),
//                   destroyWhenFinished
// Every enum field also takes its value's number (Capsule is 2). An unknown name or number is a
// warning and makes the prefab load as nothing, like any value that does not fit its field.
#pragma once

namespace sf {

/// Registers the drawing components and the particle effect with the ComponentRegistry (once per
/// process; later calls do nothing). Main thread.
void RegisterRenderComponents();

}  // namespace sf
