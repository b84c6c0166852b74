#include "puzzle/path_generator_impl.h"

#include "puzzle/clock_random.h"

// The program draws from its clock-seeded source only.
template class PathGenerator<ClockRandom>;
