#pragma once
// The parameters of the last plate, lens and spherical mirror created or opened for editing:
// every new element of a kind is built from its buffer. Set at start, never reset.

#include "foundation/records.h"

extern P4Angle BufPlate;
extern PLensBuf BufLens;
extern PHSferMirror BufSferMirror;

P4Angle StartBufPlate();
PLensBuf StartBufLens();
PHSferMirror StartBufSferMirror();
