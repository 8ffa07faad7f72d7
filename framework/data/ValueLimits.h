#pragma once

// The limits of a stored value, one set whatever the road: the dialog that edits the value
// and every other road that stores it (a file a program writes for the system, a change over
// many employees) read them here.
namespace ValueLimits {

// A pay row's pay.
constexpr double kPayLeast = 0;
constexpr double kPayMost = 9999999;

inline bool PayWithin(double pay)
{
    return pay >= kPayLeast && pay <= kPayMost;
}

} // namespace ValueLimits
