#pragma once
// The player bot's errands at home for the collection, the calendar and the
// tips jar: waits out a kept piece's presentation, sometimes sells a piece,
// takes the day's gift, opens a full jar.
namespace spindle::bot {

void RegisterProgressionErrands();

}  // namespace spindle::bot
