#pragma once

// Ids the schema reserves below every sequence (which start at 10000): the
// kinds of hour-paid work and the operations the position dialog fills in
// itself. They are rows of the operation and kind tables like any other,
// but the price list never changes, deletes or hands them out.
namespace reserved {

constexpr int kMaintenance = 7777;      // maintenance work, paid by the hour
constexpr int kAveragePiecework = 7778; // average piecework, paid by the hour
constexpr int kHelperWork = 7779;       // work of a helper
constexpr int kOperatorWork = 7780;     // work of the painting operator

// The two kinds of hour-paid work. The id is taken whole: a 64-bit key
// must not reach 7777 by losing its high bits.
constexpr bool isHourlyKind(long long id)
{
    return id == kMaintenance || id == kAveragePiecework;
}

} // namespace reserved
