#pragma once
#include <deque>

namespace fendrel {

// A saved list of records. Owners keep references to the records they own for the whole run, and
// lists only ever grow at the back: a deque keeps every record where it is across appends.
template <class T>
using RecordList = std::deque<T>;

}  // namespace fendrel
