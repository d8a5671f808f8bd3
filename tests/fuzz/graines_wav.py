#!/usr/bin/env python3
"""Writes the fuzz_wav seeds made from synthesised notes.

Usage: tests/fuzz/graines_wav.py SONS_DIR OUT_DIR
SONS_DIR is the output of velmora-sons (build/<dir>/sons). Run once; the small files it writes
are kept in the repository, so the seeds do not change when the synthesis does.
"""
import struct
import sys
from pathlib import Path

# Enough sound to be a real note's attack, small enough for the fuzzer to mutate quickly.
OCTETS_SON = 2048
FREQUENCE = 44100
WAVE_FORMAT_PCM = 1
WAVE_FORMAT_EXTENSIBLE = 0xFFFE
GUID_PCM = bytes.fromhex("0100000000001000800000aa00389b71")


def chunk(nom: bytes, contenu: bytes) -> bytes:
    """A RIFF chunk, padded to an even size; the size field holds the unpadded length."""
    assert len(nom) == 4
    return nom + struct.pack("<I", len(contenu)) + contenu + (b"\0" if len(contenu) % 2 else b"")


def riff(*chunks: bytes) -> bytes:
    corps = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(corps)) + corps


def fmt_pcm(canaux: int, bits: int) -> bytes:
    bloc = canaux * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", WAVE_FORMAT_PCM, canaux, FREQUENCE,
                                      FREQUENCE * bloc, bloc, bits))


def fmt_extensible(canaux: int, bits: int, masque: int) -> bytes:
    bloc = canaux * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHHHHI", WAVE_FORMAT_EXTENSIBLE, canaux, FREQUENCE,
                                      FREQUENCE * bloc, bloc, bits, 22, bits, masque) + GUID_PCM)


def echantillons(note: Path) -> bytes:
    """The first samples of a note written by velmora-sons (16-bit mono PCM, data at 44)."""
    octets = note.read_bytes()
    assert octets[36:40] == b"data", f"{note}: not the synthesiser's layout"
    return octets[44:44 + OCTETS_SON]


def info(*champs: tuple[bytes, bytes]) -> bytes:
    return chunk(b"LIST", b"INFO" + b"".join(chunk(nom, texte) for nom, texte in champs))


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    sons, sortie = Path(sys.argv[1]), Path(sys.argv[2])
    mi1 = echantillons(sons / "01_MI1.WAV")
    graines = {
        # Notes as the program ships them, cut short with their sizes mended.
        "note_01_mi1.wav": riff(fmt_pcm(1, 16), chunk(b"data", mi1)),
        "note_20_si2.wav": riff(fmt_pcm(1, 16), chunk(b"data", echantillons(sons / "20_SI2.WAV"))),
        "note_37_mi4.wav": riff(fmt_pcm(1, 16), chunk(b"data", echantillons(sons / "37_MI4.WAV"))),
        # Chunks a reader must step over: padding before the format, metadata and a cue list
        # between format and data.
        "chunks_avant_data.wav": riff(chunk(b"JUNK", bytes(28)), fmt_pcm(1, 16),
                                      info((b"INAM", b"mi1\0"), (b"ISFT", b"velmora\0")),
                                      chunk(b"cue ", struct.pack("<I", 0)),
                                      chunk(b"data", mi1[:512])),
        # An odd-sized chunk before data, followed by its pad byte: a list whose last entry
        # was left unpadded, as some writers do.
        "chunk_impair.wav": riff(fmt_pcm(1, 16),
                                 chunk(b"LIST", b"INFOINAM" + struct.pack("<I", 3) + b"mi1"),
                                 chunk(b"data", mi1[:512])),
        # Odd-sized 8-bit data, its pad byte, and a chunk after it.
        "data_impaire_8bits.wav": riff(fmt_pcm(1, 8),
                                       chunk(b"data", bytes((b >> 8) + 128 for b in
                                                            struct.unpack("<201h", mi1[:402]))),
                                       info((b"ICMT", b"after data\0"))),
        # The extended format header, as many editors write even for plain PCM.
        "extensible.wav": riff(fmt_extensible(1, 16, 0x4), chunk(b"data", mi1[:1024])),
        "extensible_stereo.wav": riff(fmt_extensible(2, 16, 0x3), chunk(b"data", mi1[:1024])),
    }
    sortie.mkdir(parents=True, exist_ok=True)
    for nom, octets in graines.items():
        (sortie / nom).write_bytes(octets)
    return 0


if __name__ == "__main__":
    sys.exit(main())
