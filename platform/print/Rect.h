#pragma once

// A rectangle as the drawing code of the platform gives it: four edges, right and bottom
// exclusive. In a mapping mode whose y grows upward, bottom is below top and so smaller.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CRect&) const = default;
};
