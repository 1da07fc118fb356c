#pragma once

namespace engine {

/// Whether this machine can have sound output at all: in a browser always; on the desktop when
/// a sound server (PulseAudio, PipeWire) is reachable, the system lists a sound card, or
/// SDL_AUDIODRIVER names a driver to use. Asked
/// before the audio device is opened, so that a machine without a sound card stays quiet
/// instead of printing the sound library's complaints.
bool SoundOutputPossible();

}  // namespace engine
