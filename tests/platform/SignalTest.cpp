/*
 * Checks that handlers can connect and disconnect others while a signal is emitting, and that a
 * scoped connection removes its handler at scope end.
 */
#include <gtest/gtest.h>

#include "platform/util/Signal.h"

namespace tavix {
namespace {

TEST(Signal, HandlersRunInOrderAndMayDisconnectDuringEmit) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Captured by reference, so the first handler sees the id assigned after it was connected.
    ConnectionId second = 0;
    signal.Connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.Disconnect(second);  // removed before its turn: not called
        signal.Connect([&](int) { calls.push_back("late"); });  // joins from the next emit
    });
    second = signal.Connect([&](int) { calls.push_back("second"); });
    signal.Emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    EXPECT_FALSE(signal.IsConnected(second));
    calls.clear();
    signal.Emit(2);
    // This emit connects another late handler, which also has to wait, hence one "late".
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST(Signal, ScopedConnectionDisconnectsWhenItGoes) {
    Signal<> signal;
    int count = 0;
    {
        ScopedConnection c(signal, signal.Connect([&] { ++count; }));
        signal.Emit();
        // The move must neither drop nor double the handler: count goes from 1 to 2.
        ScopedConnection moved = std::move(c);
        signal.Emit();
    }
    signal.Emit();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(signal.HandlerCount(), 0u);
}

}  // namespace
}  // namespace tavix
