/*
 * Checks the lifetime of objects that a registry makes on demand: one per type, destroyed on reset
 * in the reverse order of making, even when constructors and destructors ask for further objects.
 * The helper types write their making and destruction to a shared event list, which the tests
 * compare as a whole. The fixture resets the registry before and after each test, since its state
 * outlives a single test.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Registry.h"

namespace {

// An empty tag: as a template argument it gives these tests a registry type of their own.
struct TestOwner {};
using TestRegistry = Registry<TestOwner>;

QStringList& events() {
    static QStringList list;
    return list;
}

// Atomic because a constructor may run on any of the threads in the last test.
std::atomic<int>& made() {
    static std::atomic<int> count{0};
    return count;
}

// Each object notes when it is made and destroyed.
template <char Name>
struct Noted {
    Noted() {
        ++made();
        events().append(QString("+") + Name);
    }
    virtual ~Noted() { events().append(QString("-") + Name); }
};

using A = Noted<'a'>;
using C = Noted<'c'>;

// Asks for A while it is being made, as a service asks for another.
struct B : Noted<'b'> {
    B() {
        TestRegistry::get<A>([] { return std::make_unique<A>(); });
    }
};

// Asks for C as it goes, as a destructor that disconnects from a service.
struct D : Noted<'d'> {
    // This body runs before the base destructor, so "+c" is noted before "-d".
    ~D() override {
        TestRegistry::get<C>([] { return std::make_unique<C>(); });
    }
};

template <class T>
T& get() {
    return TestRegistry::get<T>([] { return std::make_unique<T>(); });
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because destroying leftover objects adds events, which the
        // clearing then removes.
        TestRegistry::reset();
        events().clear();
        made() = 0;
    }
    void TearDown() override { TestRegistry::reset(); }
};

TEST_F(RegistryTest, ObjectsGoInTheReverseOrderOfMakingAfterWhatTheyUse) {
    get<B>();
    get<C>();
    EXPECT_EQ(&get<A>(), &get<A>());
    // B notes itself before its constructor asks for A.
    EXPECT_EQ(events(), QStringList({"+b", "+a", "+c"}));

    TestRegistry::reset();
    // A was completed inside B's constructor, so the order of completion is a, b, c. Its reverse
    // destroys B before the A it asked for.
    EXPECT_EQ(events(), QStringList({"+b", "+a", "+c", "-c", "-b", "-a"}));
    EXPECT_FALSE(TestRegistry::has<A>());
}

TEST_F(RegistryTest, WhatADestructorAsksForAnewIsGoneAfterReset) {
    get<D>();
    TestRegistry::reset();
    // C is made while the reset is already under way, and the same reset has to destroy it too.
    EXPECT_EQ(events(), QStringList({"+d", "+c", "-d", "-c"}));
    EXPECT_FALSE(TestRegistry::has<C>());
}

TEST_F(RegistryTest, AResetOrAnInstallReplacesTheObject) {
    A* first = &get<A>();
    TestRegistry::install(std::make_unique<A>());
    A* installed = &get<A>();
    EXPECT_NE(installed, first);
    // The replacement exists before install is called, hence two "+a" before the "-a" of the old
    // object. Both are alive at once, so their addresses differ.
    EXPECT_EQ(events(), QStringList({"+a", "+a", "-a"}));

    TestRegistry::reset();
    get<A>();
    EXPECT_EQ(made(), 3);
}

TEST_F(RegistryTest, ThreadsAskingAtOnceShareOneObject) {
    std::vector<std::thread> threads;
    // Each thread writes its own slot and all are joined before the slots are read, so the vector
    // needs no lock.
    std::vector<A*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &get<A>(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made(), 1);
    for (A* object : seen) EXPECT_EQ(object, &get<A>());
}

}  // namespace
