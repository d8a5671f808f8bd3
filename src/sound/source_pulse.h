#pragma once
// Capture from PulseAudio (or PipeWire's PulseAudio server), beside the output that plays there.

#include <memory>

#include "ecoute/source_micro.h"

// Opens in the background and captures on its own libpulse thread; the caller reads what
// arrived from its own thread and is never held by the server.
std::unique_ptr<TSourceMicro> CreerSourcePulse();
