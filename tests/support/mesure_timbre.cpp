/*
 * Turns 16-bit samples into the figures of a TTimbre: spectral balance, decay, stretch of the
 * partials and periodicity. MesurerTimbre converts the samples to doubles and finds the onset, and
 * the measurements then take their time windows from that index. The spectral ones go through
 * Puissances and Fft, and compare bins of the same spectrum or levels in dB, so its unnormalised
 * scale does not matter. The inharmonicity is worked out first, because its clamped value tells
 * DeclinsDesPartiels where to look for each partial. Nothing is kept between calls.
 */
#include "mesure_timbre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <utility>

#include "sons/sonie_integree.h"

namespace {
constexpr double Pi = std::numbers::pi;
using Complexe = std::complex<double>;

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<Complexe>& x) {
  const std::size_t n = x.size();
  // Bit-reversal ordering: j counts up with its carry running down from the top bit. For n = 8, i
  // = 1, 2, 3 give j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Butterflies over blocks of 2, 4, 8... up to n; they rely on the reordering above to work in
  // place.
  for (std::size_t longueur = 2; longueur <= n; longueur <<= 1) {
    const Complexe pas = std::polar(1.0, -2.0 * Pi / static_cast<double>(longueur));
    for (std::size_t debut = 0; debut < n; debut += longueur) {
      Complexe w = 1.0;
      for (std::size_t k = 0; k < longueur / 2; ++k) {
        const Complexe u = x[debut + k], v = w * x[debut + k + longueur / 2];
        x[debut + k] = u + v;
        x[debut + k + longueur / 2] = u - v;
        w *= pas;
      }
    }
  }
}

// Power spectrum (bins 0..taille/2) of samples [debut, fin) under a Hann window, zero-padded.
std::vector<double> Puissances(std::span<const double> x, std::size_t debut, std::size_t fin,
                               std::size_t taille) {
  // `taille` must be a power of two and at least fin - debut, since the loop below bounds its
  // reads of x but not its writes here.
  std::vector<Complexe> tampon(taille, 0.0);
  const std::size_t n = fin - debut;
  // The half-sample offset in the window keeps it symmetric over the n samples.
  for (std::size_t i = 0; i < n && debut + i < x.size(); ++i)
    tampon[i] =
        x[debut + i] *
        (0.5 - 0.5 * std::cos(2.0 * Pi * (static_cast<double>(i) + 0.5) / static_cast<double>(n)));
  Fft(tampon);
  std::vector<double> p(taille / 2 + 1);
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = std::norm(tampon[k]);
  return p;
}

double Centroide(std::span<const double> x, std::size_t centre, double fe) {
  constexpr std::size_t Largeur = 2048, Taille = 8192;
  // `centre` must be at least 1024, or the unsigned subtraction wraps round.
  const std::vector<double> p = Puissances(x, centre - Largeur / 2, centre + Largeur / 2, Taille);
  double somme = 0.0, ponderee = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    // Weighted by amplitude, not power, so weak high partials count for more than they would in a
    // power centroid.
    const double amplitude = std::sqrt(p[k]);
    somme += amplitude;
    ponderee += amplitude * static_cast<double>(k) * fe / Taille;
  }
  return ponderee / somme;
}

// Share of the power above 20 Hz that lies in (bas, haut) Hz, in dB, over samples [debut, fin)
// in a `taille`-point spectrum.
double Part(std::span<const double> x, std::size_t debut, std::size_t fin, std::size_t taille,
            double fe, double bas, double haut) {
  const std::vector<double> p = Puissances(x, debut, fin, taille);
  double bande = 0.0, total = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const double f = static_cast<double>(k) * fe / static_cast<double>(taille);
    if (f > 20.0) total += p[k];
    if (f > 20.0 && f > bas && f < haut) bande += p[k];
  }
  // The tiny term turns an empty band into -300 dB instead of minus infinity.
  return 10.0 * std::log10(bande / total + 1e-30);
}

double PartAigues(std::span<const double> x, std::size_t debut, std::size_t fin, double fe) {
  // An upper bound of fe lies beyond the last bin, at fe / 2, so everything above 4 kHz is
  // counted.
  return Part(x, debut, fin, 8192, fe, 4000.0, fe);
}

double T60(std::span<const double> x, std::size_t attaque, double fe) {
  const auto largeur = static_cast<std::size_t>(0.020 * fe);
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0, n = 0.0;
  for (std::size_t debut = attaque; debut + largeur <= x.size(); debut += largeur) {
    // Each level is dated at the middle of its window. At 44.1 kHz a window is 882 samples, so the
    // centres fall at 0.01, 0.03, 0.05 s and so on, and 0.11 to 0.99 s are kept.
    const double t = (static_cast<double>(debut - attaque) + largeur / 2.0) / fe;
    if (t < 0.1 || t > 1.0) continue;
    double energie = 0.0;
    for (std::size_t i = debut; i < debut + largeur; ++i) energie += x[i] * x[i];
    const double db = 10.0 * std::log10(energie / static_cast<double>(largeur) + 1e-20);
    sx += t, sy += db, sxx += t * t, sxy += t * db, n += 1.0;
  }
  // Least-squares slope in dB per second; a slope of -20 gives a T60 of 3 s.
  const double pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return -60.0 / pente;
}

struct TDroite {
  double Pente, Origine;
  double Ecart;  // RMS of the residuals
};

// Least-squares line through (x_i, y_i).
TDroite Droite(const std::vector<double>& x, const std::vector<double>& y) {
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  const auto n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i)
    sx += x[i], sy += y[i], sxx += x[i] * x[i], sxy += x[i] * y[i];
  // Needs at least two different x values, otherwise the denominator is zero.
  const double pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double origine = (sy - pente * sx) / n;
  double ecarts = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double e = y[i] - origine - pente * x[i];
    ecarts += e * e;
  }
  return {pente, origine, std::sqrt(ecarts / n)};
}

// Partials are followed one by one from the fundamental, each looked for where the fit of the
// ones found so far predicts it, so that a stretched series is not mistaken for a harmonic one.
double Inharmonicite(std::span<const double> x, std::size_t attaque, double fe, double frequence) {
  constexpr std::size_t Taille = 1 << 17;
  // Skips the first 50 ms, where the pluck itself blurs the partials.
  const std::size_t debut = attaque + static_cast<std::size_t>(0.05 * fe);
  const std::size_t fin = std::min(x.size(), attaque + static_cast<std::size_t>(0.8 * fe));
  const std::vector<double> p = Puissances(x, debut, fin, Taille);
  // At 44.1 kHz a bin is about 0.34 Hz wide; the zero-padding makes the peaks finely sampled.
  const double parCase = fe / Taille;
  const double plusFort = *std::max_element(p.begin(), p.end());

  std::vector<double> k2, carres;  // k^2 and (f_k / k)^2
  double f0 = frequence, b = 0.0;
  for (int k = 1;; ++k) {
    // With f0 = 100 and b = 1e-4, partial 10 is expected at 1000 * sqrt(1.01), about 1005 Hz.
    // Until three partials are found, b is 0 and the guess is purely harmonic.
    const double prevue = k * f0 * std::sqrt(1.0 + b * k * k);
    if (prevue > 8000.0) break;
    // A search range of 0.3 fundamental either side stays clear of the neighbouring partials. A
    // maximum on its edge is a slope rather than a peak and is rejected, which also guarantees
    // that pic - 1 and pic + 1 lie within the range.
    const auto bas = static_cast<std::size_t>((prevue - 0.3 * frequence) / parCase);
    const auto haut = static_cast<std::size_t>((prevue + 0.3 * frequence) / parCase);
    std::size_t pic = bas;
    for (std::size_t i = bas; i <= haut; ++i)
      if (p[i] > p[pic]) pic = i;
    // Partials near a node of the pick position, or lost in the noise, are left out.
    if (pic == bas || pic == haut || p[pic] < plusFort * 1e-7) continue;
    // A parabola through the log powers of three bins places the peak between them: values 1, 3, 2
    // put it 1/6 of a bin above the middle one.
    const double a = std::log(p[pic - 1]), c = std::log(p[pic]), d = std::log(p[pic + 1]);
    const double fk = (static_cast<double>(pic) + 0.5 * (a - d) / (a - 2.0 * c + d)) * parCase;
    k2.push_back(static_cast<double>(k) * k);
    carres.push_back((fk / k) * (fk / k));
    // (f_k / k)^2 is a line in k^2 with intercept f0^2 and slope f0^2 B, so B is slope over
    // intercept. Two points would always fit exactly, hence the wait for a third; with fewer, the
    // function returns 0.
    if (k2.size() >= 3) {
      const TDroite droite = Droite(k2, carres);
      f0 = std::sqrt(droite.Origine);
      b = droite.Pente / droite.Origine;
    }
  }
  return b;
}

// Levels (dB) of partials 1..10, each the highest bin within min(3 %, 30 % / k) of where a stiff
// string puts it, in 4096-sample Hann frames centred every 50 ms over 0.15..0.95 s; then how far
// each track strays from a line (median over the partials) and how far the ten slopes stray from
// a line in k.
std::pair<double, double> DeclinsDesPartiels(std::span<const double> x, std::size_t attaque,
                                             double fe, double frequence, double b) {
  constexpr int Partiels = 10;
  constexpr std::size_t Largeur = 4096, Taille = 32768;  // zero-padded: low partials lie close
  std::vector<double> temps;
  std::array<std::vector<double>, Partiels> pistes;
  for (int trame = 0; trame <= 16; ++trame) {
    const double t = 0.15 + 0.05 * trame;
    const std::size_t centre = attaque + static_cast<std::size_t>(t * fe);
    const std::vector<double> p = Puissances(x, centre - Largeur / 2, centre + Largeur / 2, Taille);
    temps.push_back(t);
    for (int k = 1; k <= Partiels; ++k) {
      // Dividing by 1 + b makes partial 1 fall exactly on `frequence`, which is the sounding
      // fundamental and not the ideal string's.
      const double prevue = k * frequence * std::sqrt((1.0 + b * k * k) / (1.0 + b));
      // Up to partial 10 the 3 % bound decides, and the two meet there; the other would take over
      // beyond, holding the margin near 0.3 fundamental.
      const double marge = std::min(0.03, 0.30 / k) * prevue;
      const double parCase = fe / static_cast<double>(Taille);
      const auto bas = static_cast<std::size_t>(std::ceil((prevue - marge) / parCase));
      // Stops at the last bin. A partial expected beyond it has an empty range, so its peak stays
      // 0 and is recorded as -300 dB.
      const auto haut =
          std::min(p.size() - 1, static_cast<std::size_t>((prevue + marge) / parCase));
      double pic = 0.0;
      for (std::size_t i = bas; i <= haut; ++i) pic = std::max(pic, p[i]);
      pistes[static_cast<std::size_t>(k - 1)].push_back(10.0 * std::log10(pic + 1e-30));
    }
  }
  std::vector<double> rangs, pentes, ecarts;
  for (int k = 1; k <= Partiels; ++k) {
    // An exponential decay is a straight line in dB, so the residual measures beating and uneven
    // fading, and the slope is the decay rate.
    const TDroite droite = Droite(temps, pistes[static_cast<std::size_t>(k - 1)]);
    rangs.push_back(k);
    pentes.push_back(droite.Pente);
    ecarts.push_back(droite.Ecart);
  }
  return {Mediane(ecarts), Droite(rangs, pentes).Ecart};
}

// x delayed by a fractional number of samples, through a Hann-windowed sinc of 64 taps.
double Retarde(std::span<const double> x, double position) {
  constexpr int DemiLargeur = 32;
  // Floor, not truncation, keeps the fraction in [0, 1) for negative positions too; signed indices
  // let the loop skip taps that fall before the start, counting them as zero.
  const auto entier = static_cast<long>(std::floor(position));
  const double fraction = position - static_cast<double>(entier);
  double somme = 0.0;
  for (int j = -DemiLargeur + 1; j <= DemiLargeur; ++j) {
    const long i = entier + j;
    if (i < 0 || i >= static_cast<long>(x.size())) continue;
    // Distance from the wanted position to this tap. At position 2.25, j = 0 reads sample 2 at u =
    // -0.25. It stays within -32..32, where the window falls to zero.
    const double u = j - fraction;
    const double sinc = u == 0.0 ? 1.0 : std::sin(Pi * u) / (Pi * u);
    const double fenetre = 0.5 + 0.5 * std::cos(Pi * u / DemiLargeur);
    somme += x[static_cast<std::size_t>(i)] * sinc * fenetre;
  }
  return somme;
}

double Aperiodicite(std::span<const double> x, std::size_t attaque, double fe, double frequence) {
  // Rarely a whole number of samples: 440 Hz at 44.1 kHz gives about 100.23, and rounding it would
  // pass for aperiodicity. Hence the interpolation in Retarde.
  const double periode = fe / frequence;
  const std::size_t debut = attaque + static_cast<std::size_t>(0.300 * fe);
  const std::size_t fin = attaque + static_cast<std::size_t>(0.330 * fe);
  double xx = 0.0, xy = 0.0, yy = 0.0;
  for (std::size_t n = debut; n < fin; ++n) {
    const double y = Retarde(x, static_cast<double>(n) - periode);
    xx += x[n] * x[n], xy += x[n] * y, yy += y * y;
  }
  // With the best g = xy / yy, the residual is xx - xy^2 / yy.
  return 10.0 * std::log10((xx - xy * xy / yy) / xx);
}

std::vector<double> EnReels(std::span<const std::int16_t> echantillons) {
  std::vector<double> x(echantillons.size());
  // Full scale maps to -1.0 up to just under 1.0.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = echantillons[i] / 32768.0;
  return x;
}
}  // namespace

TTimbre MesurerTimbre(std::span<const std::int16_t> echantillons, double fe, double frequence) {
  const std::vector<double> x = EnReels(echantillons);
  double crete = 0.0;
  for (const double e : x) crete = std::max(crete, std::abs(e));
  std::size_t attaque = 0;
  while (attaque < x.size() && std::abs(x[attaque]) <= crete * 0.01) ++attaque;
  const auto ms = [&](double t) { return attaque + static_cast<std::size_t>(t * fe / 1000.0); };
  // The latest frames are centred at 0.95 s and reach 2048 samples further, so this length covers
  // every window. A shorter or silent recording gives a TTimbre of zeros, not NaN; in silence the
  // onset search runs to the end.
  if (ms(1000.0) + 2048 > x.size()) return {};
  const double b = Inharmonicite(x, attaque, fe, frequence);
  // The clamp keeps a poor fit from sending the partial search astray: at 1e-3, partial 10 moves
  // up by under 5 %. The unclamped value is still the one reported.
  const auto [irregularite, inegalite] =
      DeclinsDesPartiels(x, attaque, fe, frequence, std::clamp(b, 0.0, 1e-3));
  // The 0.8 factor leaves the fundamental's own peak out of the share below it. At 250 Hz and
  // under, the fundamental would lie in or near the 60..180 Hz band, so that share is NaN. The
  // centroid ratio exceeds 1 when the note darkens as it rings.
  return {
      .Centroide = Centroide(x, ms(300.0), fe),
      .AiguesTenue = PartAigues(x, ms(300.0), ms(320.0), fe),
      .AiguesAttaque = PartAigues(x, ms(0.0), ms(20.0), fe),
      .T60 = T60(x, attaque, fe),
      .Inharmonicite = b,
      .Aperiodicite = Aperiodicite(x, attaque, fe, frequence),
      .SousFondamental = Part(x, ms(0.0), ms(500.0), 32768, fe, 0.0, 0.8 * frequence),
      .GravesCaisse = frequence > 250.0 ? Part(x, ms(0.0), ms(150.0), 65536, fe, 60.0, 180.0)
                                        : std::numeric_limits<double>::quiet_NaN(),
      .IrregulariteDeclins = irregularite,
      .InegaliteDeclins = inegalite,
      .RapportCentroides = Centroide(x, ms(50.0), fe) / Centroide(x, ms(600.0), fe),
  };
}

double SonieIntegree(std::span<const std::int16_t> echantillons, double fe) {
  // The explicit span of doubles selects the overload from sonie_integree.h; the temporary vector
  // lives until that call returns.
  return SonieIntegree(std::span<const double>(EnReels(echantillons)), fe);
}

// Taken by value because it is sorted here. For 1, 2, 4, 10 the result is 3.
double Mediane(std::vector<double> valeurs) {
  std::sort(valeurs.begin(), valeurs.end());
  const std::size_t n = valeurs.size();
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  return n % 2 ? valeurs[n / 2] : 0.5 * (valeurs[n / 2 - 1] + valeurs[n / 2]);
}
