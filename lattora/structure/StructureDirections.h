#pragma once

class WzChemicalAtom;

// A bond direction: a unit vector in mathematical orientation (y up). z is kept for directions
// derived from two known bonds.
struct WzDirection
{
    double x = 0;
    double y = 0;
    double z = 0;
    bool valid = false;
};

// What one direction request knows about an atom: the directions of its bonds placed so far
// (the first and the last valid one) and how many bonds and electron groups surround it.
struct WzNeighbourFrame
{
    WzDirection first;
    WzDirection second;
    int domainCount = 0;
};

// Angles are in degrees, clockwise on screen: the angle of (x, y) is -atan2(y, x), within 0 to
// 360, and the unit vector of an angle A is (cos A, -sin A).
double directionAngle(const WzDirection &direction);
WzDirection unitDirection(double degrees);
// Turns (x, y) by the angle in degrees the same way angles count; z stays.
WzDirection rotateDirection(const WzDirection &direction, double degrees);
// Scales a non-zero vector to the length; a zero vector stays zero.
WzDirection setDirectionLength(const WzDirection &direction, double length);
WzDirection normaliseDirection(const WzDirection &direction);

// The a-th direction around the atom, counted over its bonds other than the one to its parent:
// chosen from the arrangement table of the domain count by the atom's clicks, turned to the
// first known direction; between two known directions, the free places left by them.
WzDirection directionFor(const WzNeighbourFrame &frame, int a, const WzChemicalAtom *atom);
