#pragma once
// What lies between a guitar and the detector in a real room: the room's reverberation, a
// microphone's band, the noises of a home and the input's level, laid on a dry recording.

#include <cstdint>
#include <string>
#include <vector>

#include "enregistrements_guitare.h"

// A synthetic room: the direct sound, a few early reflections off walls and furniture within
// 40 ms, then a diffuse tail dying by 60 dB in Rt60, its highs sooner (air and soft furnishing).
struct TSalle {
  double Rt60 = 0.0;                // s; 0 is a dry recording
  double DirectSurReverbereDb = 0;  // the direct sound's energy against all the reflections'
  std::uint32_t Graine = 0;
};

enum class TMicro {
  Plat,      // a USB audio interface: flat from 20 Hz
  Portable,  // a laptop's built-in microphone: 250 Hz to 7 kHz, a resonance of its casing
  Webcam,    // a webcam's: 150 Hz to 5.5 kHz, a little harsh
};

enum class TBruit {
  Aucun,
  Rose,         // a room's broadband noise
  Ventilateur,  // a fan: low rumble and its blades' tone
  Secteur,      // 50 Hz mains hum with its harmonics (60 Hz with Graine odd)
};

struct TConditions {
  TSalle Salle;
  TMicro Micro = TMicro::Plat;
  TBruit Bruit = TBruit::Aucun;
  double BruitSousNotesDb = 40.0;  // the noise's power below the notes'
  // Someone talking quietly in the room, their voice this far below the notes while it sounds.
  bool Parle = false;
  double ParoleSousNotesDb = 30.0;
  // The recording's peak (dBFS); above 0 the input clips there.
  double CreteDb = -6.0;
  std::uint32_t Graine = 0;  // the noise's

  std::string Nom() const;
};

// Their names in the recordings' names and the benchmark's tables.
const char* NomMicro(TMicro micro);
const char* NomBruit(TBruit bruit);

// The room's impulse response at `frequence` Hz, the direct sound first.
std::vector<float> ReponseSalle(const TSalle& salle, int frequence);

// `e` heard through `conditions`; the plucks keep their times (the direct sound arrives at 0).
TEnregistrement Entendre(const TEnregistrement& e, const TConditions& conditions);

// Formant speech, quiet and steady: a voice gliding in pitch through changing vowels, syllable by
// syllable, with pauses, `duree` seconds.
std::vector<float> Parole(double duree, std::uint32_t graine, int frequence);
