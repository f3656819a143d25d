#pragma once
// Rows of the plane made on demand: a forward row pass given a maker has it make each block of
// rows just before transforming them, while they are in cache, instead of a pass of their own.
// make(state, firstRow, rowCount) runs on the workers, for blocks that never overlap.
struct RowMaker {
    using Make = void (*)(const void* state, int firstRow, int rowCount);
    Make make;
    const void* state;
};
