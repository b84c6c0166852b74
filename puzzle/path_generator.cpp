#include "puzzle/path_generator_impl.h"

#include "puzzle/clock_random.h"

// The program draws from its clock-seeded source only. The members are
// instantiated one by one, so that the accessors only tests and the
// benchmark read are not compiled into the program.
template PathGenerator<ClockRandom>::PathGenerator(ClockRandom&, PuzzleRows&);
template bool PathGenerator<ClockRandom>::MakePuzzle(int32_t);
template void PathGenerator<ClockRandom>::InitGenerator(int32_t);
template void PathGenerator<ClockRandom>::InitGrid();
template bool PathGenerator<ClockRandom>::ExtendPath(int32_t, int32_t, int32_t);
template std::pair<int32_t, int32_t> PathGenerator<ClockRandom>::RandomStart();
template bool PathGenerator<ClockRandom>::ExtendCell<5>(int32_t, int32_t);
template bool PathGenerator<ClockRandom>::ExtendCell<6>(int32_t, int32_t);
template bool PathGenerator<ClockRandom>::ExtendCell<7>(int32_t, int32_t);
template bool PathGenerator<ClockRandom>::ExtendCell<8>(int32_t, int32_t);
template int64_t PathGenerator<ClockRandom>::Checkpoint(int64_t) const;
template bool PathGenerator<ClockRandom>::CheckpointCall(int64_t, uint64_t);
template void PathGenerator<ClockRandom>::Sync(int64_t, uint64_t);
template uint64_t PathGenerator<ClockRandom>::Vacate(uint64_t, int32_t);
