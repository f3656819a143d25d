#pragma once
// Gives a plane's memory back to the system as its rows are rendered, for a run that renders
// the plane once and has no more use for it: the rendered copy then takes the pages the plane
// gave back, and the run's peak holds one of the two, not both. A huge page goes once every
// row on it has been rendered; what it held then reads as zeros.
#include <cstddef>
#include <cstdint>
#include <vector>

class PlaneRelease {
public:
    PlaneRelease(float* plane, int32_t n);
    void RowRendered(int32_t row);

private:
    struct Pages {
        int32_t first, last; // the whole huge pages a row lies on, first > last for none
    };
    Pages PagesOfRow(int32_t row) const;

    uintptr_t rowsStart = 0;
    size_t rowBytes = 0;
    uintptr_t firstPage = 0; // the first whole huge page within the plane
    std::vector<int32_t> rowsLeft; // per whole huge page, its rows not yet rendered
};
