// Makes the audio module's component types known to prefabs by name: "AudioSource".
#pragma once

namespace sf {

/// Registers the audio components with the ComponentRegistry (once per process; later calls do
/// nothing). The AudioSystem calls it when it is made. Main thread.
void RegisterAudioComponents();

}  // namespace sf
