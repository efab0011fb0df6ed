#pragma once

class Quenra;

// Rewrites the composition shortcuts in an equation's stored text into the ring operator
// U+2218: a chain of the function letters f, g and h (each may carry "^(-1)") joined by a plain
// "o", as in fog(x), g^(-1)of or fofof, and every "_o". A chain that stands inside a longer
// word of letters (hedgehog, foggy) and anything inside quoted text stays as typed.
void expandFunctionComposition(Quenra &equation);
