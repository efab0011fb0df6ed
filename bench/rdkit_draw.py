#!/usr/bin/python3
"""RDKit's side of bench/compare.js: each molecule of bench/corpus/structures.tsv from its SMILES
to 2D coordinates and a drawing, as bench_structureset draws the typed formulas.

    /usr/bin/python3 bench/rdkit_draw.py [seconds]

Prints one JSON object: CPU microseconds per molecule for each way of drawing, each timed over
whole passes through the molecules for at least `seconds` of CPU time (0.2 if not given):
  image  MolDraw2DCairo, drawn onto its image surface (the image is not encoded)
  png    the same, then encoded as PNG (GetDrawingText)
  svg    MolDraw2DSVG, the SVG document's text (GetDrawingText)
Each drawing is 800 x 400, the area bench_structureset draws into.
"""

import json
import os
import sys
import time

from rdkit import Chem, RDLogger
from rdkit.Chem import rdDepictor
from rdkit.Chem.Draw import rdMolDraw2D

WIDTH, HEIGHT = 800, 400


def smiles():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "structures.tsv")
    with open(path, encoding="utf-8") as corpus:
        rows = [row.rstrip("\n") for row in corpus if row.strip() and not row.startswith("#")]
    return [row.split("\t")[1] for row in rows]


def draw(text, drawer, encode):
    molecule = Chem.MolFromSmiles(text)
    rdDepictor.Compute2DCoords(molecule)
    drawer.DrawMolecule(molecule)
    drawer.FinishDrawing()
    return drawer.GetDrawingText() if encode else None


WAYS = {
    "image": lambda text: draw(text, rdMolDraw2D.MolDraw2DCairo(WIDTH, HEIGHT), False),
    "png": lambda text: draw(text, rdMolDraw2D.MolDraw2DCairo(WIDTH, HEIGHT), True),
    "svg": lambda text: draw(text, rdMolDraw2D.MolDraw2DSVG(WIDTH, HEIGHT), True),
}


def per_molecule(texts, run, seconds):
    for text in texts:
        run(text)
    passes = 0
    start = time.process_time()
    while time.process_time() - start < seconds:
        for text in texts:
            run(text)
        passes += 1
    return (time.process_time() - start) * 1e6 / (passes * len(texts))


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 0.2
    RDLogger.DisableLog("rdApp.*")
    texts = smiles()
    if any(Chem.MolFromSmiles(text) is None for text in texts):
        sys.exit("rdkit_draw.py: a SMILES of the corpus does not parse")
    print(json.dumps({name: per_molecule(texts, run, seconds) for name, run in WAYS.items()}))


if __name__ == "__main__":
    main()
