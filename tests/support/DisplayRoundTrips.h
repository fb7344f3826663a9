#pragma once
// Counts the times this process waited for a reply from the display server.
// Every round trip of the X library (a sync, a query of the keyboard or the
// pointer, a property read) ends in its _XReply, which the test programs that
// use this count define over the library's own (they export the name, see
// tests/CMakeLists.txt, so that the library's internal calls reach it).
namespace vntest {

long displayRoundTrips();

}  // namespace vntest
