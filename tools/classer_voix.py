#!/usr/bin/python3
"""How well a classifier tells the generated voice from sampled guitars.

    build/<dir>/bench/exporter_voix DIR
    tools/classer_voix.py DIR [--temoin PROGRAM | --declins | --resume]

Reads DIR/velmora/NN.wav (the generated notes) and DIR/fluidr3-PROGRAM-VELOCITY/NN.wav (the
SoundFont's guitars, programs 24 to 27 at three velocities), measures level-free features of the
first second after each pluck, and trains classifiers to tell the generated notes from the
sampled ones. Each sampled guitar is held out in turn: the classifier learns the generated notes
against the other guitars and is tested on the generated notes against the held-out guitar, and
the notes are grouped in folds, so that a note is never in both training and testing. Prints the
balanced accuracy per held-out guitar and classifier. Then, trained on the generated notes
against all of FluidR3's guitars, the classifiers are tested on guitars from SoundFonts nothing
was tuned on (DIR/inconnu-NAME-PROGRAM, when exported), and their best figure is printed. The
tool exits 0 when no classifier does better than 80 % on any of FluidR3's guitars held out, and 3
otherwise; the unseen guitars' figure is reported, not held (see docs/voice.md).

--declins prints, for a low, a middle and a high note (1, 13 and 25: 82, 165, 330 Hz), the decay
rates of partials 1 to 8 of the generated note beside the steel-string guitar's (velocity 90).

--resume prints, register by register, the median of the figures the voice is held to (the
decay-rate slope over the partials, partial 8's rate less partial 1's, onset to envelope peak,
frequency and level wobble of partials 1-4) for the generated notes and the range of the sampled
guitars' medians, and the notes whose slope is not negative or whose partial 8 less partial 1
falls outside the sampled guitars' notes of their register.

--temoin PROGRAM puts one velocity of a sampled guitar in the generated notes' place (and leaves
that guitar out of the sampled side): a check that the features and the folds do not tell any
set of notes from the others. Sampled sets score 60-100 % there, and 82-100 % against the unseen
SoundFonts' guitars.

Needs python3-numpy, python3-scipy and python3-sklearn (Debian packages).
"""

import argparse
import os
import sys

import numpy as np
from scipy.io import wavfile
from sklearn.ensemble import GradientBoostingClassifier, RandomForestClassifier
from sklearn.linear_model import LogisticRegression
from sklearn.metrics import balanced_accuracy_score
from sklearn.pipeline import make_pipeline
from sklearn.preprocessing import StandardScaler

FE = 44100
NOTES = range(1, 38)
PROGRAMMES = {24: "nylon", 25: "acier", 26: "jazz", 27: "electrique"}
VELOCITES = (60, 90, 120)
PARTIELS = 8
FENETRE = 4096
PAS = 512
PLIS = 5  # note folds


def frequence(note):
    """Note 1 is the low E string, MIDI key 40."""
    return 440.0 * 2.0 ** ((note + 39 - 69) / 12.0)


def lire(chemin):
    fe, son = wavfile.read(chemin)
    if fe != FE:
        raise ValueError(f"{chemin}: {fe} Hz, {FE} expected")
    son = son.astype(np.float64)
    if son.ndim > 1:
        son = son.mean(axis=1)
    crete = np.max(np.abs(son))
    if crete <= 0:
        raise ValueError(f"{chemin}: silent")
    # From the first sample above -40 dB of the peak, as the project's timbre measures do.
    debut = int(np.argmax(np.abs(son) >= 0.01 * crete))
    son = son[debut:debut + int(1.2 * FE)]
    return np.pad(son, (0, max(0, int(1.2 * FE) - len(son)))) / crete


def db(x):
    return 20.0 * np.log10(np.maximum(x, 1e-12))


def pente(t, y):
    """Slope and residuals of a straight-line fit."""
    a, b = np.polyfit(t, y, 1)
    return a, y - (a * t + b)


def mesurer(son, note):
    """The features of one note, none of which depends on its level."""
    f0 = frequence(note)
    fenetre = np.hanning(FENETRE)
    trames = 1 + (len(son) - FENETRE) // PAS
    spectres = np.abs(np.array([np.fft.rfft(son[i * PAS:i * PAS + FENETRE] * fenetre)
                                for i in range(trames)]))
    temps = (np.arange(trames) * PAS + FENETRE / 2) / FE
    frequences = np.fft.rfftfreq(FENETRE, 1.0 / FE)
    largeur = frequences[1]

    # Each partial's level and frequency, frame by frame: the peak within a fifth of f0 of k f0.
    niveaux = np.zeros((PARTIELS, trames))
    hauteurs = np.zeros((PARTIELS, trames))
    for k in range(1, PARTIELS + 1):
        bas = int(max(1, (k * f0 - 0.2 * f0) / largeur))
        haut = int(min(len(frequences) - 2, (k * f0 + 0.2 * f0) / largeur)) + 1
        for i in range(trames):
            bande = spectres[i, bas:haut]
            j = int(np.argmax(bande)) + bas
            a, b, c = db(spectres[i, j - 1:j + 2])
            decalage = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c < 0 else 0.0
            niveaux[k - 1, i] = b - 0.25 * (a - c) * decalage
            hauteurs[k - 1, i] = (j + decalage) * largeur

    tenue = (temps >= 0.1) & (temps <= 1.0)
    caracteres = []
    declins = []
    for k in range(PARTIELS):
        taux, _ = pente(temps[tenue], niveaux[k, tenue])
        declins.append(taux)
    caracteres += declins
    caracteres.append(np.polyfit(np.arange(1, PARTIELS + 1), declins, 1)[0])
    caracteres.append(declins[-1] - declins[0])
    for instant in (0.05, 0.5):
        i = int(np.argmin(np.abs(temps - instant)))
        caracteres += list(niveaux[1:, i] - niveaux[0, i])
    # Onset to the peak of the envelope (2 ms RMS every 1 ms).
    pas = FE // 1000
    enveloppe = np.array([np.sqrt(np.mean(son[i:i + 2 * pas] ** 2))
                          for i in range(0, int(0.1 * FE), pas)])
    caracteres.append(float(np.argmax(enveloppe)))
    # Wobble of partials 1-4: frequency in cents and level in dB off their straight lines.
    for k in range(4):
        _, reste = pente(temps[tenue], 1200.0 * np.log2(np.maximum(hauteurs[k, tenue], 1.0)))
        caracteres.append(float(np.std(reste)))
    for k in range(4):
        _, reste = pente(temps[tenue], niveaux[k, tenue])
        caracteres.append(float(np.std(reste)))
    # Noise between the partials at 50 and 300 ms, against the partials.
    for instant in (0.05, 0.3):
        i = int(np.argmin(np.abs(temps - instant)))
        entre = [db(spectres[i, int((k + 0.5) * f0 / largeur)]) for k in range(1, PARTIELS)]
        caracteres.append(float(np.median(entre) - np.mean(niveaux[:, i])))
    # The body: the share of the first 150 ms below 0.8 f0, and in 60-180 Hz.
    debut = son[:int(0.15 * FE)]
    puissance = np.abs(np.fft.rfft(debut * np.hanning(len(debut)))) ** 2
    f = np.fft.rfftfreq(len(debut), 1.0 / FE)
    total = puissance[f > 20].sum()
    caracteres.append(10 * np.log10(max(puissance[(f > 20) & (f < 0.8 * f0)].sum(), 1e-20) / total))
    caracteres.append(10 * np.log10(max(puissance[(f >= 60) & (f <= 180)].sum(), 1e-20) / total))
    return np.array(caracteres)


NOMS = ([f"declin {k}" for k in range(1, PARTIELS + 1)] + ["pente des declins", "declin 8 - 1"] +
        [f"partiel {k} a 50 ms" for k in range(2, PARTIELS + 1)] +
        [f"partiel {k} a 500 ms" for k in range(2, PARTIELS + 1)] + ["attaque"] +
        [f"vibration {k}" for k in range(1, 5)] + [f"battement {k}" for k in range(1, 5)] +
        ["bruit 50 ms", "bruit 300 ms", "sous le fondamental", "caisse 60-180 Hz"])


def jeu(dossier, nom):
    return np.array([mesurer(lire(os.path.join(dossier, nom, f"{n:02d}.wav")), n) for n in NOTES])


def classifieurs():
    return {
        "foret aleatoire": lambda: RandomForestClassifier(n_estimators=300, random_state=0,
                                                          class_weight="balanced"),
        "gradient boosting": lambda: GradientBoostingClassifier(random_state=0),
        "regression logistique": lambda: make_pipeline(
            StandardScaler(), LogisticRegression(max_iter=2000, class_weight="balanced")),
    }


def evaluer(notres, echantillonnes, tenu, fabrique):
    """Balanced accuracy on the held-out guitar, the notes in PLIS folds."""
    vrais, predits = [], []
    for pli in range(PLIS):
        essai = np.array([(n - 1) % PLIS == pli for n in NOTES])
        x = [notres[~essai]] + [v[~essai] for g, v in echantillonnes if g != tenu]
        y = [np.ones((~essai).sum())] + [np.zeros((~essai).sum()) for g, _ in echantillonnes
                                          if g != tenu]
        modele = fabrique()
        modele.fit(np.vstack(x), np.concatenate(y))
        xe = [notres[essai]] + [v[essai] for g, v in echantillonnes if g == tenu]
        ye = [np.ones(essai.sum())] + [np.zeros(essai.sum()) for g, _ in echantillonnes if g == tenu]
        vrais.append(np.concatenate(ye))
        predits.append(modele.predict(np.vstack(xe)))
    return balanced_accuracy_score(np.concatenate(vrais), np.concatenate(predits))


def evaluer_inconnu(notres, echantillonnes, inconnu, fabrique):
    """Balanced accuracy on an unseen guitar, trained on every FluidR3 guitar, notes in folds."""
    vrais, predits = [], []
    for pli in range(PLIS):
        essai = np.array([(n - 1) % PLIS == pli for n in NOTES])
        x = [notres[~essai]] + [v[~essai] for _, v in echantillonnes]
        y = [np.ones((~essai).sum())] + [np.zeros((~essai).sum()) for _ in echantillonnes]
        modele = fabrique()
        modele.fit(np.vstack(x), np.concatenate(y))
        vrais.append(np.concatenate([np.ones(essai.sum()), np.zeros(essai.sum())]))
        predits.append(modele.predict(np.vstack([notres[essai], inconnu[essai]])))
    return balanced_accuracy_score(np.concatenate(vrais), np.concatenate(predits))


REGISTRES = (("low", 1, 12), ("middle", 13, 24), ("high", 25, 37))
RESUME = ["pente des declins", "declin 8 - 1", "attaque"] + \
    [f"vibration {k}" for k in range(1, 5)] + [f"battement {k}" for k in range(1, 5)]


def resume(notres, echantillonnes):
    """The third pass's figures, register by register; the number of notes out of range."""
    indice = {nom: i for i, nom in enumerate(NOMS)}
    print("figure | " + " | ".join(f"{r}: ours [sampled medians]" for r, _, _ in REGISTRES))
    for nom in RESUME:
        i = indice[nom]
        cases = []
        for _, a, b in REGISTRES:
            medianes = [np.median(x[a - 1:b, i]) for _, x in echantillonnes]
            cases.append(f"{np.median(notres[a - 1:b, i]):.2f} [{min(medianes):.2f}, "
                         f"{max(medianes):.2f}]")
        print(f"{nom} | " + " | ".join(cases))
    hors = [n for n in NOTES if notres[n - 1, indice["pente des declins"]] >= 0]
    for _, a, b in REGISTRES:
        valeurs = np.concatenate([x[a - 1:b, indice["declin 8 - 1"]] for _, x in echantillonnes])
        hors += [n for n in range(a, b + 1)
                 if not valeurs.min() <= notres[n - 1, indice["declin 8 - 1"]] <= valeurs.max()]
    print("notes out of range: " + (", ".join(map(str, sorted(set(hors)))) or "none"))
    return len(set(hors))


def main():
    lecteur = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    lecteur.add_argument("dossier")
    lecteur.add_argument("--temoin", type=int, choices=sorted(PROGRAMMES))
    lecteur.add_argument("--declins", action="store_true")
    lecteur.add_argument("--resume", action="store_true")
    args = lecteur.parse_args()
    if args.declins:
        print("note | partials 1-8, dB/s over 0.1-1.0 s")
        for n in (1, 13, 25):
            for nom in ("velmora", "fluidr3-25-90"):
                taux = mesurer(lire(os.path.join(args.dossier, nom, f"{n:02d}.wav")), n)[:PARTIELS]
                print(f"{n:2d} {nom:14s} " + " ".join(f"{t:6.1f}" for t in taux))
        return 0
    echantillonnes = [(p, jeu(args.dossier, f"fluidr3-{p}-{v}"))
                      for p in PROGRAMMES for v in VELOCITES]
    if args.temoin:
        notres = jeu(args.dossier, f"fluidr3-{args.temoin}-90")
        echantillonnes = [(p, x) for p, x in echantillonnes if p != args.temoin]
        print(f"in the generated notes' place: FluidR3 {PROGRAMMES[args.temoin]}, velocity 90")
    else:
        notres = jeu(args.dossier, "velmora")
    inconnus = [(nom, jeu(args.dossier, nom)) for nom in sorted(os.listdir(args.dossier))
                if nom.startswith("inconnu-")]
    if not (np.isfinite(notres).all() and
            all(np.isfinite(x).all() for _, x in echantillonnes + inconnus)):
        print("classer_voix: a feature could not be measured", file=sys.stderr)
        return 1
    if args.resume:
        return 3 if resume(notres, echantillonnes) else 0
    print(f"{len(NOMS)} features, {len(notres)} generated notes against "
          f"{sum(len(x) for _, x in echantillonnes)} sampled ones, {PLIS} note folds")
    pire, pireInconnus = 0.0, 0.0
    for nom, fabrique in classifieurs().items():
        scores = {g: evaluer(notres, echantillonnes, g, fabrique)
                  for g in sorted({g for g, _ in echantillonnes})}
        pire = max(pire, max(scores.values()))
        detail = ", ".join(f"{PROGRAMMES[g]} {100 * s:.0f} %" for g, s in scores.items())
        print(f"  {nom:22s} held out: {detail}; mean {100 * np.mean(list(scores.values())):.0f} %")
        if inconnus:
            autres = {n: evaluer_inconnu(notres, echantillonnes, x, fabrique) for n, x in inconnus}
            pireInconnus = max(pireInconnus, max(autres.values()))
            print(f"  {'':22s} unseen: " + ", ".join(
                f"{n.removeprefix('inconnu-')} {100 * v:.0f} %" for n, v in autres.items()))
    # What weighs most in telling them apart, for the forest trained on everything.
    foret = classifieurs()["foret aleatoire"]()
    foret.fit(np.vstack([notres] + [x for _, x in echantillonnes]),
              np.concatenate([np.ones(len(notres))] + [np.zeros(len(x)) for _, x in echantillonnes]))
    ordre = np.argsort(foret.feature_importances_)[::-1][:6]
    print("  what gives it away most: " + ", ".join(
        f"{NOMS[i]} ({notres[:, i].mean():.1f} against {np.mean([x[:, i].mean() for _, x in echantillonnes]):.1f})"
        for i in ordre))
    print(f"best balanced accuracy: {100 * pire:.0f} % (the voice passes at 80 % or less)")
    if inconnus:
        print(f"best on the unseen guitars: {100 * pireInconnus:.0f} % (target 80 % or less)")
    return 0 if pire <= 0.80 else 3


if __name__ == "__main__":
    sys.exit(main())
