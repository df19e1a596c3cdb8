#pragma once

namespace logfile::RecordEvent {

// The event numbers of a measurement file's records that the import tells apart.
constexpr int Id = 4;          // the logger's identification number
constexpr int Measurement = 5; // the channels' values
constexpr int Information = 6; // a note of the logger's, such as "LVBAT" (low battery)

} // namespace logfile::RecordEvent
